#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The points a probe cycle walks back along; the cycles add fewer, and a
// push beyond them is refused.
constexpr int ProbePathSize = 26;

// What a probe cycle keeps while it runs, and the probe panel's step, which
// a cycle sets to 0 for its duration. Kept here, below the machine core, so
// that the run state's reset reaches it.
struct TProbeRunState {
    long double ProbeStepMm = 0;  // the probe panel's step (0 one motor step, 9999 continuous)
    int32_t ProbeJogDir = 0;      // the probe panel's pending button touch, 0 +X .. 7 -A
    bool ProbeKeyHeld = false;    // a jog key is down: its repeats start nothing
    bool closeWaiting = false;    // the probe dialog was closed while its move ran
    int32_t PathCount = 0;
    std::array<AxisPos4, ProbePathSize> Path{};
    AxisPos4 ResultPoint;  // starts as the reference point, takes the measured axes
    AxisPos4 TouchPoint;   // the last touch's point
    // The probe panels' and the cycles' working values.
    int32_t ProbeType = 0;            // -1 off, 0 simple probing, 1 corner, 3 hole, 4 boss
    uint8_t ProbeTransferMode = 0;    // cycles' transfers: 0 safe (probing), 1 rapid
    uint8_t ProbeContact = 0;         // from a contact to the end of its probing move
    std::array<uint8_t, 3> ProbeAxes{};  // a cycle's first..third axis: 1 X, 2 Y, 3 Z, 0 none
};
extern TProbeRunState ProbeRun;

// What the probe dialog (probe/ProbePanel.h) shows beside the panel's grid.
enum class LampColour { Grey, Green, Red };

struct TProbeDialogView {
    int pressedType = 0;      // ImgProbe (0), ImgProbe1, ImgProbe3, ImgProbe4 in its "_down" picture
    bool startEnabled = false;
    long double pressedStep = 1;  // the step button shown pressed
    std::string coordCaption = "MCS";
    std::array<std::string, 4> positions;  // ProbePosX .. ProbePosA
    bool workColours = false;  // AxisValText1LocCol rather than AxisValText1GlobCol
    bool axisA = true;         // the A buttons, value and letter enabled
    bool irEnabled = false;    // "IR " label
    LampColour probeLamp = LampColour::Green;
    LampColour irLamp = LampColour::Grey;
    bool lampTimer = false;
};
extern TProbeDialogView ProbeDialogView;

}  // namespace tolvex
