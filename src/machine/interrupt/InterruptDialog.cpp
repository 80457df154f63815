/*
 * Turns the state of an interrupted job into a question for the operator and the answer into one
 * IntrChoice. One shared record, IntrDialogView, carries everything between the steps: a fill
 * function sets its texts and enable flags, AskInterruptDialog offers the items those flags allow,
 * and IntrChoiceFromAnswer checks the answer against the same flags. The view must therefore be
 * filled before it is asked. ShowInterruptCause runs that sequence for an interrupt, with a PLC
 * event between filling and asking; the handler's loop then acts on IntrDialogChoice.
 */
#include "machine/interrupt/InterruptDialog.h"

#include "base/Operator.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/InterruptCause.h"
#include "machine/ProgramState.h"
#include "machine/MachineFlags.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/moves/UnitSetup.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex {

uint8_t IntrDialogChoice = IntrStop;
TIntrDialogView IntrDialogView;

namespace {

constexpr int kIntrDialogEvent = 166;
// Red is the lowest byte, so 0x00FFFF is red plus green, yellow.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kYellow = 0x00FFFF;
// Inputs 0 to 2 of Ip1 are the switches of X, Y and Z: once one of them has
// stopped the machine, only ending or homing are offered.
constexpr uint16_t kHardCauses = 0x0007;

}  // namespace

void AskInterruptDialog() {
    Question q{IntrDialogName, IntrDialogView.cause};
    q.value = IntrDialogView.caption;
    q.items = IntrDialogView.EnabledItems();
    q.safeResult = IntrStop;
    IntrDialogChoice = IntrChoiceFromAnswer(Op().Ask(q).result, IntrDialogView);
}

// The order here is only that of the list: answers are matched by IntrChoice value, so
// LabReference, second here, is still answered by 2.
std::vector<std::string> TIntrDialogView::EnabledItems() const {
    std::vector<std::string> items{"LabExit", "LabReference"};
    if (parkEnabled) items.push_back("LabPark");
    if (contEnabled) items.push_back("LabCont");
    if (newGlobZEnabled) items.push_back("LabNewGlobZ");
    if (measureFixedEnabled) items.push_back("LabMerpevnySens");
    return items;
}

void FillInterruptDialogView(TIntrDialogView& v) {
    v.toolChange = false;
    v.caption = StrIntrCaption + "  (" + std::to_string(IntrDepth) + ". " + StrIntrLevel + ")";
    // The tool number indexes Glob.Layer and Glob.RTool directly, so it is checked before either
    // is read; tool 0 fails the check.
    const bool toolLayer = ProgTool > 0 && ProgTool <= ToolLayerCount;
    if (toolLayer) v.colour = Glob.Layer[static_cast<size_t>(ProgTool)].Color;
    v.parkEnabled = true;
    v.contEnabled = JobContinuable && ToolMeasured;
    v.measureFixedEnabled = false;
    v.measureFixedWarnShown = false;
    v.newGlobZEnabled = UnitFeatures.NewGlobZAvailable != 0;
    std::string name;
    if (!IntrBySoftware) InputNameIp1(IntrCauseIp1, name);
    const std::string& software = HaltCause.empty() ? StrIntrSoftware : HaltCause;
    v.cause = StrIntrCause + " " + (IntrBySoftware ? software : name.empty() ? StrIntrUnknown : name);
    // Must follow the single flags, since it overrides them. Cause 0x0004 gives 0x0004 & 0x0007 =
    // 4, which leaves only LabExit and LabReference; cause 0x0008 gives 0 and changes nothing.
    if (IntrCauseIp1 & kHardCauses) v.parkEnabled = v.contEnabled = v.newGlobZEnabled = v.measureFixedEnabled = false;
    if (PlcEventRunning) {
        v.note = "PLC";
        v.colourShown = false;
    } else if (toolLayer) {
        v.note = Glob.RTool[static_cast<size_t>(ProgTool)].Poznamka;
        v.colourShown = true;
    }
    const bool alarm = PlcEventRunning || !IntrBySoftware;
    v.warnColour = alarm ? kRed : kYellow;
    v.warnBlinking = alarm;
}

void FillToolChangeDialogView(TIntrDialogView& v, int tool, bool measured) {
    const TRSens& fixed = Glob.RSens[SensFixed];
    const bool toolLayer = tool > 0 && tool <= ToolLayerCount;
    v.toolChange = true;
    v.caption = "Výměna nástroje, měření";
    v.cause = "T" + std::to_string(tool);
    v.colourShown = toolLayer;
    v.colour = toolLayer ? Glob.Layer[static_cast<size_t>(tool)].Color : 0;
    v.note = toolLayer ? Glob.Layer[static_cast<size_t>(tool)].Name + "\r\n" + Glob.RTool[static_cast<size_t>(tool)].Poznamka
                       : std::string();
    v.parkEnabled = true;
    v.contEnabled = measured;
    v.newGlobZEnabled = true;
    v.measureFixedEnabled = fixed.Use != 0;
    v.measureFixedWarnShown = fixed.Use != 0 && fixed.Warn != 0;
    v.warnColour = kYellow;
    v.warnBlinking = false;
}

// The flags are tested again here, so an answer cannot select what was not offered: 3 with
// contEnabled false becomes Stop. Reference has no flag because EnabledItems always lists it.
uint8_t IntrChoiceFromAnswer(int result, const TIntrDialogView& v) {
    switch (result) {
        case IntrReference: return IntrReference;
        case IntrPark: return v.parkEnabled ? IntrPark : IntrStop;
        case IntrContinue: return v.contEnabled ? IntrContinue : IntrStop;
        case IntrNewGlobZ: return v.newGlobZEnabled ? IntrNewGlobZ : IntrStop;
        case IntrMeasureFixed: return v.measureFixedEnabled ? IntrMeasureFixed : IntrStop;
        default: return IntrStop;
    }
}

void ShowInterruptCause() {
    // Whatever the operator chose before does not carry over to a dialog
    // that is not shown.
    IntrDialogChoice = IntrStop;
    FillInterruptDialogView(IntrDialogView);
    for (;;) {
        // A failed event holds the dialog back only while PlcErrStopMach is set.
        if (RunPlcEvent(kIntrDialogEvent) || !RPlc.PlcErrStopMach) return AskInterruptDialog();
        if (!PlcCfgOk || RPlc.PlcCfgName.empty()) return;
        if (!PlcEventProps(kIntrDialogEvent).Retry) return RaiseHalt(kIntrDialogEvent);
        switch (ChoiceAfterFailedEvent(kIntrDialogEvent, StrOutIntCycleIntrStart)) {
            case OutRetryChoice::End: return RaiseHalt(kIntrDialogEvent);
            case OutRetryChoice::Ignore: return AskInterruptDialog();
            // Leaves only the switch, so the loop runs the event again; the view is not refilled.
            case OutRetryChoice::Retry: break;
        }
    }
}

}  // namespace tolvex
