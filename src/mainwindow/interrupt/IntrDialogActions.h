#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tolvex {

// The job-interruption dialog's own side (its form: TYarvilIntrDialog). The
// interrupt handler asks the dialog (machine/interrupt/InterruptDialog.h) and
// carries out the choice the dialog leaves in IntrDialogChoice; the dialog
// only records the choice, runs the PLC event that belongs to it and closes.

// The seven buttons in keyboard order.
enum IntrButton : uint8_t {
    IntrBtnExit = 1,
    IntrBtnPark,
    IntrBtnReference,
    IntrBtnCont,
    IntrBtnDiag,
    IntrBtnNewGlobZ,
    IntrBtnMerPevnySens,
};
constexpr int IntrButtonCount = 7;

// The label through which the question enables a button ("LabExit" ...,
// "LabDiag"); empty for a number outside 1..7.
std::string IntrButtonLabel(int button);

// The button highlighted for the keyboard, and the one before; they carry
// over from one showing to the next.
extern uint8_t IntrHighlighted;
extern uint8_t IntrPrevHighlighted;
// Set while the hardware-button tick reads a unit or awaits a release.
extern bool IntrSwitchBusy;
// TimSwitchIntr: the hardware-button tick acts only while this is set.
extern bool IntrSwitchTimerOn;

// Creation: Continue highlighted, Reference before it.
void IntrDialogCreate();

// Opening, after the form placed itself: the spindle's switch-off time
// stamped, the choice Park, the stuck stop button awaited (the warning window
// with message 110 until it is released), the main window's stop button on,
// start and reference on when Continue and Reference are offered, the timer
// on. False when a failed reading ended the wait: the rest of the opening is
// left out.
bool IntrDialogFormShow(bool contEnabled, bool referenceEnabled);

// What a button's procedure leaves the form to do.
enum class IntrClickResult : uint8_t { StaysOpen, Closes };

// The shared procedure of the seven buttons: the choice (Diag keeps it), the
// button's PLC event with the retry choice, then the highlight, the main
// window's buttons off and the timer off. A failed event, or the halt, keeps
// the dialog open with its timer on again; Diag visits the settings and
// stays open.
IntrClickResult IntrButtonClick(int button);

// Diag's visit: what the configuration dialog disables for it (its pages
// TabSheetView, TabSheetKomunikace, TabSheetControl, TabSheetMechanika,
// TabSheetPresnost, TabSheetChange, the button BtnCteniCfg and the box
// GrBoxSensUse) and the page it opens on.
const std::vector<std::string>& IntrDiagDisabled();
constexpr int IntrDiagPage = 2;
// The configuration dialog for the visit; the wiring installs it (without
// one the visit shows nothing).
using IntrSettingsVisit = std::function<void(int page, const std::vector<std::string>& disabled)>;
void InstallIntrSettingsVisit(IntrSettingsVisit visit);

// One tick of TimSwitchIntr (50 ms): the cycle-start button answers
// Continue, the stop button Park, the run-reference button Reference, each
// on its release. Returns the button whose action the form runs as clicked,
// or 0 (nothing pressed, the timer off, a tick already busy, or a failed reading).
int IntrSwitchTick();

// Keyboard: Down (+1) and Up (-1) move the highlight with wrap-around; any
// key makes the old highlight the previous one.
void IntrKeyDown(int step);
// Enter: the highlighted button when its label is offered, else 0.
int IntrEnterButton(const std::vector<std::string>& enabledLabels);

// Positions of the movable and the fixed sensor (X, Y, Z): a sensor's
// stored coordinate on the axes it uses, the measured position on the
// others, three decimals right-aligned in at least 8 characters.
struct IntrSensorTexts {
    std::array<std::string, 3> movable;
    std::array<std::string, 3> fixed;
};
IntrSensorTexts IntrSensorPositions();

}  // namespace tolvex
