#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvex::sim {

class UnitSim;

// A workpiece on the table, placed in Ip1's step counts at power-on: X and Y
// as the unit counts them, heights as its Z counts them (downwards: the top
// at a smaller count than the bottom). It stands where the axes physically
// are (InterpolatorState::Place): a counter set anew, as homing does, moves
// the machine's coordinates of the workpiece, not the workpiece.
struct Workpiece {
    enum Kind { Box, Hole, Boss } kind = Box;
    // Box and Hole: the block; Boss: the X, Y extents are unused.
    int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int64_t top = 0, bottom = 0;
    // Hole: a round hole down from the top to `holeBottom` (the block's
    // bottom: through); Boss: a round pin from `top` to `bottom`.
    int64_t cx = 0, cy = 0;
    long double radiusMm = 0;
    int64_t holeBottom = 0;
};

// A touch probe in Ip1's spindle: a ball of `ballDiaMm` whose lowest point
// is where the axes stand (the machine's Z is the ball's bottom). Its
// contact (input `input`, at `activeLevel` while deflected) closes while the
// ball meets a workpiece, looked at every millisecond while the axes move,
// so an armed input stops them where the ball met the surface. A wireless
// probe's receiver reports on input `receiverInput` (at `activeLevel`) while
// the probe is off or out of its range.
struct TouchProbe {
    int input = 15;
    int receiverInput = 14;
    bool activeLevel = true;
    std::array<long double, 3> stepsPerMm{100, 100, 100};
    long double ballDiaMm = 0;
    std::vector<Workpiece> pieces;
    bool outOfRange = false;  // the receiver does not see the probe at power-on
};

// What a test changes while the probe is mounted, and what the probe met.
struct TouchProbeState {
    bool outOfRange = false;  // the receiver does not see the probe
    // The deepest the ball went into a workpiece, in mm (looked at while the
    // axes move): a touch stops within the stylus's deflection, a probe
    // driven on meets the part with its shank, which bends or breaks (the
    // depth then counts up to the ball's radius, its centre inside).
    long double deepestMm = 0;
};

// Mounts the probe on the unit at `address` (Ip1).
std::shared_ptr<TouchProbeState> MountTouchProbe(UnitSim& sim, char address, const TouchProbe& probe);

// Whether the ball at the given counts (Z counted downwards) meets a workpiece.
bool BallMeets(const TouchProbe& probe, int64_t x, int64_t y, int64_t z);
// How deep (mm) the ball at those counts lies in the workpieces; 0 when it
// meets none.
long double BallDepth(const TouchProbe& probe, int64_t x, int64_t y, int64_t z);

// tolvex-unitsim's forms: "--probe BALL_MM:SX,SY,SZ[:low]" and
// "--workpiece box:X0,X1,Y0,Y1,TOP,BOTTOM", "hole:...,CX,CY,R_MM,HOLEBOTTOM",
// "boss:CX,CY,R_MM,TOP,BOTTOM" (the rest of the hole's text as the box's); false when the text is not of that form.
bool ParseTouchProbe(const std::string& text, TouchProbe& out);
bool ParseWorkpiece(const std::string& text, Workpiece& out);

}  // namespace tolvex::sim
