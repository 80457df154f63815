/*
 * Carries out what the buttons of the interruption dialog do, whether they are clicked, chosen by
 * keyboard or pressed on the machine. Opening presets the choice to Park, waits for a held stop
 * button and then lets the hardware tick work. A tick or the Enter key only yields a button
 * number; IntrButtonClick then records the choice, runs the PLC event and tells the form whether
 * to close. IntrSwitchTimerOn is the shared gate: it goes off whenever a press is being handled or
 * another window is open, and on again when the dialog has to go on listening.
 */
#include "mainwindow/interrupt/IntrDialogActions.h"

#include <cstdio>
#include <utility>

#include "base/AppState.h"
#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "dialogs/SmallDialogs.h"
#include "lang/NamedTexts.h"
#include "machine/ButtonPress.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/io/MachineButtons.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/io/SpindleControl.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "mainwindow/panel/MachineButtonSet.h"

namespace tolvex {

uint8_t IntrHighlighted = IntrBtnCont;
uint8_t IntrPrevHighlighted = IntrBtnReference;
bool IntrSwitchBusy = false;
bool IntrSwitchTimerOn = false;

namespace {

// Tested before the cast to uint8_t in IntrButtonClick, because -1 would be stored there as 255.
constexpr int kKeepChoice = -1;

struct ButtonRow {
    const char* label;
    int choice;  // kKeepChoice: Diag leaves the choice as it is
    int event;
    const std::string* heading;
    bool stopOff;  // the main window's stop button goes off too
};

// The rows stand in the order of IntrButton and are found by number minus one, so a new button
// must be put in both at the same place. The number has to pass ValidButton first; nothing is
// checked here.
const ButtonRow& RowOf(int button) {
    static const ButtonRow rows[IntrButtonCount] = {
        {"LabExit", IntrStop, 167, &StrOutIntCycleIntrStop, true},
        {"LabPark", IntrPark, 168, &StrOutIntCycleIntrPark, false},
        {"LabReference", IntrReference, 169, &StrOutIntCycleIntrRef, false},
        {"LabCont", IntrContinue, 170, &StrOutIntCycleIntrCont, false},
        {"LabDiag", kKeepChoice, 171, &StrOutIntCycleIntrDiag, true},
        {"LabNewGlobZ", IntrNewGlobZ, 172, &StrOutIntCycleIntrNewGlobZ, false},
        {"LabMerpevnySens", IntrMeasureFixed, 173, &StrOutIntCycleIntrSnsMea, false},
    };
    return rows[button - 1];
}

bool ValidButton(int button) { return button >= 1 && button <= IntrButtonCount; }

// A static inside the function exists from the first call on, so the visit can be installed during
// start-up whatever the order in which globals are built.
IntrSettingsVisit& SettingsVisit() {
    static IntrSettingsVisit visit;
    return visit;
}

// The button's event with the retry choice; false when the dialog has to
// stay open (the operator ended, the halt was raised, or no PLC
// configuration lets the failure be retried).
bool RunButtonEvent(const ButtonRow& row) {
    for (;;) {
        // A failed event counts as done when the configuration does not stop the machine on PLC
        // errors.
        if (RunPlcEvent(row.event) || !RPlc.PlcErrStopMach) return true;
        // Without a configuration there are no event properties to ask for a retry, so the dialog
        // stays open and no halt is raised.
        if (!PlcCfgOk || RPlc.PlcCfgName.empty()) return false;
        if (!PlcEventProps(row.event).Retry) {
            RaiseHalt(row.event);
            return false;
        }
        switch (ChoiceAfterFailedEvent(row.event, *row.heading)) {
            case OutRetryChoice::End: RaiseHalt(row.event); return false;
            case OutRetryChoice::Ignore: return true;
            // This break leaves only the switch; the endless loop then runs the same event again.
            case OutRetryChoice::Retry: break;
        }
    }
}

void DiagVisit() {
    // The states are taken before the buttons go off, since afterwards it could no longer be told
    // which of them to switch on again.
    const ButtonStates before = AllButtonStates();
    const auto wasOn = [&before](MachineButton b) {
        // The state table begins at FirstButtonState, so the button's number is shifted down by it
        // to get the index.
        return before[static_cast<size_t>(static_cast<int>(b) - FirstButtonState)] != 0;
    };
    StartBtnDisab();
    StopBtnDisab();
    RefBtnDisab();
    TClampBtnDisab();
    // Otherwise a press on the machine during the visit would be answered as a choice in the
    // dialog behind it.
    IntrSwitchTimerOn = false;
    // Put back after the visit, so that a mode set by the settings does not remain in the
    // interruption.
    const int mode = UiMode;
    if (SettingsVisit()) SettingsVisit()(IntrDiagPage, IntrDiagDisabled());
    UiMode = mode;
    IntrSwitchTimerOn = true;
    if (wasOn(MachineButton::Start)) StartBtnEnab();
    if (wasOn(MachineButton::Stop)) StopBtnEnab();
    if (wasOn(MachineButton::Reference)) RefBtnEnab();
    if (wasOn(MachineButton::ToolClamp)) TClampBtnEnab();
}

std::string SensorText(long double mm) {
    char text[48];
    // The text "12.500" gets two leading blanks; a longer one is kept whole, which the buffer has
    // ample room for.
    std::snprintf(text, sizeof text, "%8s", FormatFixed3(mm).c_str());
    return text;
}

std::array<std::string, 3> SensorAxes(const TRSens& s) {
    return {SensorText(s.UseAxis.X ? s.Start.X : CurPosMm.X), SensorText(s.UseAxis.Y ? s.Start.Y : CurPosMm.Y),
            SensorText(s.UseAxis.Z ? s.Start.Z : CurPosMm.Z)};
}

// A button of the machine wired to an input the configuration names.
bool Configured(uint8_t use, int32_t unit) { return use != 0 && unit != -1; }

// The stop button held while the dialog opens blocks it behind a warning
// until released; false when a reading failed.
bool AwaitStopRelease() {
    // With no stop button wired there is nothing to wait for, and the opening goes on.
    if (!Configured(Glob.InputStop, Glob.InStopAdr)) return true;
    bool busy = false;
    bool shown = false;
    // The callback notes in `shown` that the warning was opened, so the window is closed below
    // only if it is really there.
    const ButtonPress press = ServeButtonPress(Glob.InStopAdr, Glob.InStopNum, busy, [&shown] {
        IntrSwitchTimerOn = false;
        MessageWindowSetup box;
        box.caption = StrWarning;
        box.memo = {Msg(110)};
        box.okVisible = false;
        box.height = 50;
        OpenMessageWindow(box);
        shown = true;
        Log.AddSysLog("Err:StopBtnStuck", 6021);
    });
    if (shown) CloseMessageWindow();
    // A released button lets the opening continue. A button found not pressed does so too, except
    // under a halt.
    return press != ButtonPress::Failed && !(press == ButtonPress::NotPressed && Halted);
}

}  // namespace

std::string IntrButtonLabel(int button) { return ValidButton(button) ? RowOf(button).label : std::string(); }

void IntrDialogCreate() {
    IntrHighlighted = IntrBtnCont;
    IntrPrevHighlighted = IntrBtnReference;
    IntrSwitchBusy = false;
    IntrSwitchTimerOn = false;
}

bool IntrDialogFormShow(bool contEnabled, bool referenceEnabled) {
    IntrSwitchBusy = false;
    // The run-down wait of the handler counts from here.
    SpindleOffTime = static_cast<double>(NowStamp());
    // Set before the wait, so Park is the choice even when the opening is cut short below.
    IntrDialogChoice = IntrPark;
    if (!AwaitStopRelease()) return false;
    StopBtnEnab();
    if (contEnabled) StartBtnEnab();
    if (referenceEnabled) RefBtnEnab();
    // Switched on last, once the stop button is known to be released; a tick before that could
    // take the held button for a Park.
    IntrSwitchTimerOn = true;
    Log.AddSysLog("Sys:IntrDg Open");
    return true;
}

IntrClickResult IntrButtonClick(int button) {
    if (!ValidButton(button)) return IntrClickResult::StaysOpen;
    const ButtonRow& row = RowOf(button);
    // Recorded before the event runs, so after a failed event the new choice stands until another
    // button is clicked.
    if (row.choice != kKeepChoice) IntrDialogChoice = static_cast<uint8_t>(row.choice);
    if (!RunButtonEvent(row)) {
        // The operator chooses again, with the machine's buttons too.
        IntrSwitchTimerOn = true;
        return IntrClickResult::StaysOpen;
    }
    // Reached only after the event went through, so a failed button does not take the highlight.
    IntrHighlighted = static_cast<uint8_t>(button);
    if (button == IntrBtnDiag) {
        DiagVisit();
        return IntrClickResult::StaysOpen;
    }
    StartBtnDisab();
    if (row.stopOff) StopBtnDisab();
    RefBtnDisab();
    TClampBtnDisab();
    IntrSwitchTimerOn = false;
    return IntrClickResult::Closes;
}

const std::vector<std::string>& IntrDiagDisabled() {
    static const std::vector<std::string> names{"TabSheetView",     "TabSheetKomunikace", "TabSheetControl",
                                                "TabSheetMechanika", "TabSheetPresnost",   "TabSheetChange",
                                                "BtnCteniCfg",       "GrBoxSensUse"};
    return names;
}

void InstallIntrSettingsVisit(IntrSettingsVisit visit) { SettingsVisit() = std::move(visit); }

int IntrSwitchTick() {
    // A tick arriving while an earlier one still waits for a release returns at once instead of
    // reading the same inputs again.
    if (!IntrSwitchTimerOn || IntrSwitchBusy) return 0;
    IntrSwitchBusy = true;
    struct HardButton {
        uint8_t use;
        int32_t unit;
        int input;
        int button;
    };
    const HardButton buttons[] = {
        {Glob.InputStart, Glob.InStartAdr, Glob.InStartNum, IntrBtnCont},
        {Glob.InputStop, Glob.InStopAdr, Glob.InStopNum, IntrBtnPark},
        {Glob.InputRunRef, Glob.InRunRefAdr, Glob.InRunRefNum, IntrBtnReference},
    };
    int answer = 0;
    for (const HardButton& b : buttons) {
        if (!Configured(b.use, b.unit)) continue;
        bool busy = false;
        // The callback closes the gate, and this function does not reopen it. IntrButtonClick does
        // so if the event fails or after a Diag visit.
        const ButtonPress press = ServeButtonPress(b.unit, b.input, busy, [] { IntrSwitchTimerOn = false; });
        if (press == ButtonPress::Released) answer = b.button;
        // The first button with any result other than not pressed ends the scan, so start goes
        // before stop and stop before reference.
        if (press != ButtonPress::NotPressed || Halted) break;
    }
    IntrSwitchBusy = false;
    return answer;
}

void IntrKeyDown(int step) {
    // With seven buttons 3 goes to 4, and 7 % 7 + 1 gives 1. Upwards, 1 wraps to 7.
    if (step > 0) IntrHighlighted = static_cast<uint8_t>(IntrHighlighted % IntrButtonCount + 1);
    if (step < 0) IntrHighlighted = static_cast<uint8_t>(IntrHighlighted <= 1 ? IntrButtonCount : IntrHighlighted - 1);
    IntrPrevHighlighted = IntrHighlighted;
}

int IntrEnterButton(const std::vector<std::string>& enabledLabels) {
    const std::string label = IntrButtonLabel(IntrHighlighted);
    for (const std::string& l : enabledLabels)
        if (l == label) return IntrHighlighted;
    return 0;
}

IntrSensorTexts IntrSensorPositions() {
    return {SensorAxes(Glob.RSens[SensMovable]), SensorAxes(Glob.RSens[SensFixed])};
}

}  // namespace tolvex
