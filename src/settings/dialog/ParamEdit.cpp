#include "settings/dialog/ParamEdit.h"

#include "base/AppState.h"
#include "base/MsgTable.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "settings/SettingPages.h"
#include "settings/SettingPagesMachine.h"
#include "settings/SettingPagesTools.h"
#include "settings/RestartNotice.h"
#include "settings/UnitPollView.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// A check box turned over by the filling runs its click handler.
void FillCheckWithClick(const TSettingRows& rows, const char* box, void (*click)(), TConfigControls& controls) {
    const bool before = controls[box].checked;
    FillRows(rows, controls);
    if (controls[box].checked != before) click();
}

// The position mark: 0 the point, 1 the cross; another value changes neither.
void FillPosType(TConfigControls& controls) {
    if (Glob.GLPosType != 0 && Glob.GLPosType != 1) return;
    controls["RbtnGLPoint"].checked = Glob.GLPosType == 0;
    controls["RBtnGLCross"].checked = Glob.GLPosType == 1;
}

void TakePosType(const TConfigControls& controls) {
    const auto it = controls.find("RbtnGLPoint");
    if (it != controls.end()) Glob.GLPosType = it->second.checked ? 0 : 1;
}

// Each unit's shape: silver when its box shows the not-used item, else red
// until the unit answers the identification poll.
void FillUnitShapes(TConfigControls& controls) {
    for (const TAddressBox& a : AddressBoxes())
        controls[a.shape].color = controls[a.box].index == NotUsedItem ? ShapeSilver : ShapeRed;
}

}  // namespace

void FillPageItems(TConfigControls& controls) {
    for (const auto& [box, items] : FixedItems()) {
        TControlValue& c = controls[box];
        if (c.items != items) c.items = items, c.index = -1;
    }
    std::vector<std::string> units;
    for (char d = '0'; d <= '7'; ++d) units.emplace_back(1, d);
    std::vector<std::string> optional = units;
    optional.push_back(StrCBoxUnused);
    for (const TAddressBox& a : AddressBoxes()) {
        TControlValue& c = controls[a.box];
        const std::vector<std::string>& items = a.optional ? optional : units;
        if (c.items != items) c.items = items, c.index = -1;
    }
    FillMachinePageItems(controls);
    FillToolPageItems(controls);
    FillSystemPageItems(controls);
}

void ParamToEdit(TConfigControls& controls) {
    // 1. The note, the view's colours, the general page, the 3D view, the
    //    position mark, the GUI type and the panels.
    FillRows(NoteRows(), controls);
    FillRows(ViewColourRows(), controls);
    FillRows(GeneralRows(), controls);
    FillCheckWithClick(View3DRows(), "ChBoxUseGL", NeedRestart, controls);
    FillRows(OtherEarlyRows(), controls);
    FillPosType(controls);
    FillRows(PanelRows(), controls);
    // 2. The link and the unit addresses with their shapes.
    FillRows(LinkRows(), controls);
    FillUnitShapes(controls);
    // 3. The units' identities and versions; Ip1's speed values as its
    //    model may have capped them.
    const bool ip1Answered = PollAndShowUnits(controls);
    FillRows(SpeedValueRows(), controls);
    // 4. The link's timing and the position monitor.
    FillRows(TimingRows(), controls);
    FillRows(PmonRows(), controls);
    // 6. The link's switches and the packet length.
    FillRows(PacketRows(), controls);
    // 7. The inputs, the control inputs, the hand wheel (as the poll left
    //    it), the spindles, the outputs, the override steps, the mechanics
    //    with the jerk controls Ip1's model allows, and the A axis.
    FillInputGrids(controls);
    FillInterruptReturn(controls);
    FillRows(ControlInputRows(), controls);
    FillRows(MpgRows(), controls);
    for (int unit = 0; unit < 3; ++unit) FillRows(SpindleRows(unit), controls);
    for (int unit = 0; unit < 3; ++unit) FillRows(OutputRows(unit), controls);
    FillRows(OverrideRows(), controls);
    for (int unit = 0; unit < 3; ++unit) FillRows(MechanicsRows(unit), controls);
    FillJerk(controls, ip1Answered);
    FillRows(AxisARows(), controls);
    FillRows(MachineKindRows(), controls);
    // 8. The independent Z axis, the precision, the tool change, the
    //    sensors, the probe and the automatics.
    FillToolPages(controls);
    FillRows(OtherToolRows(), controls);
    // 9., 10. The digital I/O units, then set up again once the start-up is done.
    FillDioPages(controls);
    // 11. The drivers, the PLC settings, "Ostatní", the log sizes and the
    //     autodetection, last of all.
    FillLaterPages(controls);
    FillRows(LogRows(), controls);
    FillRows(DetectRows(), controls);
}

namespace {

std::vector<std::string> TakeBack(const TConfigControls& controls, bool dry) {
    std::vector<std::string> refused;
    // 1. The view's colours and numbers, the general page, the 3D view, the
    //    GUI type and the panels.
    TakeRows(ViewColourRows(), controls, refused, dry);
    TakeRows(GeneralRows(), controls, refused, dry);
    TakeRows(View3DRows(), controls, refused, dry);
    TakeRows(OtherEarlyRows(), controls, refused, dry);
    if (!dry) TakePosType(controls);
    TakeRows(PanelRows(), controls, refused, dry);
    // 2. The link, the unit addresses, the speed values and the packets,
    //    then the link's timing.
    TakeRows(LinkRows(), controls, refused, dry);
    TakeRows(SpeedValueRows(), controls, refused, dry);
    TakeRows(PacketRows(), controls, refused, dry);
    TakeRows(TimingRows(), controls, refused, dry);
    // 3. The position monitor.
    TakeRows(PmonRows(), controls, refused, dry);
    // 4. The control page, the input grids (the interrupt return between
    //    Ip1's and Ip2's), the hand wheel, the spindles, the outputs and the
    //    override steps. The grids refuse nothing: a dry pass skips them.
    TakeRows(ControlInputRows(), controls, refused, dry);
    if (!dry) TakeInputGrid(0, controls);
    TakeRows(InterruptRows(), controls, refused, dry);
    if (!dry) TakeInputGrid(1, controls), TakeInputGrid(2, controls);
    TakeRows(MpgRows(), controls, refused, dry);
    for (int unit = 0; unit < 3; ++unit) TakeRows(SpindleRows(unit), controls, refused, dry);
    for (int unit = 0; unit < 3; ++unit) TakeRows(OutputRows(unit), controls, refused, dry);
    TakeRows(OverrideRows(), controls, refused, dry);
    // 5. The mechanics of the three units and what derives from them (the
    //    link's speed values of step 2 among the inputs), then the A axis.
    for (int unit = 0; unit < 3; ++unit) TakeRows(MechanicsRows(unit), controls, refused, dry);
    if (!dry) DeriveMechanics();
    TakeRows(MachineKindRows(), controls, refused, dry);
    TakeRows(AxisARows(), controls, refused, dry);
    if (!dry) DeriveAxisA(controls);
    // 6. The independent Z axis, the precision, the tool change, the
    //    sensors, the probe and the automatics, with what they set off.
    TakeToolPages(controls, refused, dry);
    TakeRows(OtherToolRows(), controls, refused, dry);
    // 7. The digital I/O units (set up again from what came back), the
    //    drivers, the PLC settings and the main window's menus.
    TakeDioDriverPlcPages(controls, refused, dry);
    // 8. The rest of "Ostatní", the autodetection and the note, the last value.
    TakeRows(LogRows(), controls, refused, dry);
    TakeRows(OtherRows(), controls, refused, dry);
    TakeRows(DetectRows(), controls, refused, dry);
    TakeRows(NoteRows(), controls, refused, dry);
    return refused;
}

}  // namespace

std::vector<std::string> EditToParam(const TConfigControls& controls) { return TakeBack(controls, false); }

std::vector<std::string> RefusedEntries(const TConfigControls& controls) { return TakeBack(controls, true); }

}  // namespace tolvex
