#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/AxisTypes.h"

namespace tolvex {

// The service dialog ("Použít akt. polohu"): each interpolator jogged on its
// own through the service moves, its position captured into the machine's
// stored positions. Its I/O page is machine/sequences/ServiceIo.h.
constexpr const char* ServiceDialogName = "TUsePosDialog";

// One panel per interpolator (0 Ip1, 1 Ip2, 2 Ip3), kept while the program runs.
struct TServicePanel {
    long double Step = 1;         // mm; 0 one motor step, 9999 continuous
    long double MaxSpeed = 0;     // mm/s, the fastest axis of the interpolator
    long double SpeedFactor = 1;  // 0.01 .. 1, carried over between openings
    std::array<bool, 4> SoftLimit{true, true, true, true};
};
struct TServiceDialogState {
    std::array<TServicePanel, 3> Panels;
    uint8_t Dir = 0;  // 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z, 6 +A, 7 -A
    int movingPanel = -1;       // the panel whose move runs
    bool closeWaiting = false;  // the dialog was closed while that move ran
};
extern TServiceDialogState ServiceDialogState;
void ResetServiceDialogState();

// Shift+P: the dialog, modally, while no motion sequence runs; the activity
// mode is the one before once it closes.
void OpenServiceDialog();

// The opening: log, UiMode 24, every step back at 1 mm (halting a move as
// the step buttons do), the speeds from the configuration.
void ServiceDialogOpen();
void ServiceDialogClose();
// Whether the dialog may close now. While a service move runs the close
// must wait for it: the release that would end a continuous move is lost
// with the window, so the move is halted as the release halts it, and the
// form closes once the panel's timer handler returns (closeWaiting).
bool ServiceDialogMayClose();

// Units 0..2 Ip1..Ip3, 3..5 DIO1..DIO3.
char ServiceUnitAddress(int unit);
bool ServiceUnitPresent(int unit);
// " IP1 (Adr:0 <version>)", " IP3 ((nepřipojeno))" ...
std::string ServiceUnitTitle(int unit, const std::string& version);

// Step button 0..5 of a panel: one motor step, 0.01, 0.1, 1, 10, continuous.
void ServiceSelectStep(int panel, int button);
extern const std::array<long double, 6> ServiceSteps;

// A jog button went down (direction as Dir): the move is left to the
// panel's timer, so the press returns at once.
void ServiceJogPress(int direction);
// The panel's timer fired: one service move in the pending direction.
void ServiceJogTick(int panel);
// The button went up: a continuous move is halted.
void ServiceJogRelease(int panel);

void ServiceSetSpeed(int panel, int sliderPosition);
std::string ServiceSpeedText(int panel);

// The position refresh: polls the present interpolators when the link is
// up. `refreshed` is false when it did nothing.
struct ServicePositionTexts {
    bool present = false;
    std::array<std::string, 4> labels;  // "X  12.345" or "X  ---.---"
    std::array<std::string, 4> edits;   // "  12.345" (present units only)
};
std::array<ServicePositionTexts, 3> ServicePositions(bool& refreshed);
// The stored machine position of a panel's interpolator, four decimals.
std::array<std::string, 4> ServiceStoredPositionEdits(int panel);

// The 71 capture targets.
std::vector<std::string> ServiceTargetItems();

enum class CaptureResult { Stored, NoTarget, BadNumber, OutOfTravel, Declined };
// The capture button of a panel: every edit must read as a number; the
// ticked axes go into the target chosen (item 0..70, anything else none).
CaptureResult ServiceCapture(int panel, int item, const std::array<bool, 4>& use,
                             const std::array<std::string, 4>& edits);

}  // namespace tolvex
