// The per-unit sub-pages grey out what an absent unit cannot do each time
// they are shown; the MPG and independent-Z pages follow their check box.
#include <QAbstractButton>
#include <QEvent>
#include <map>

#include "gui/kit/StyleAppliers.h"
#include "settings/actions/SubPageRules.h"
#include "gui/settings/ConfigDialogActions.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "settings/SettingPagesMachine.h"
#include "settings/SettingPagesTools.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

using Names = std::vector<std::string>;

// An empty suffix returns the names unchanged, which is how the first unit is addressed; "2" turns
// EditMinOtacky into EditMinOtacky2.
Names WithSuffix(const Names& names, const std::string& suffix) {
    Names out;
    for (const std::string& n : names) out.push_back(n + suffix);
    return out;
}

// The controls of each thing a rule switches, without the unit's suffix. A
// control's caption follows it (the page builder's rows); the captions and
// groups named here that this dialog does not build are left for when it
// does.
const std::map<Ruled, Names>& PlainNames() {
    // Built at the first call and kept, so every call returns the same map. RuledControls depends
    // on that when it compares an iterator from one call with the end() of another.
    static const std::map<Ruled, Names> names = {
        {Ruled::SpindleSpeedRange, {"EditMinOtacky", "EditMaxOtacky", "LabMinSpindleRpm", "LabMaxSpindleRpm"}},
        {Ruled::SpindleInvert, {"ChBoxInvertRpm"}},
        {Ruled::SpindleRamp, {"ChBoxSpindleRamp"}},
        {Ruled::SpindleIgnoreNcDwell, {"ChBoxIgnoreNCSpinDwell"}},
        {Ruled::SpindleDwells,
         {"GrBoxSpinDwell", "EditSpinStartDefDwell", "EditSpinStopDefDwell", "CboxSpinStartDwellType",
          "CboxSpinStopDwellType", "ChboxSpinStartDwellAdapt", "ChboxSpinStopDwellAdapt", "LabSpindleStart",
          "LabDefSpinStartDwell", "LabSpinStartDwellType", "LabSpindleStop", "LabDefSpinStopDwell",
          "LabSpinStopDwellType"}},
        {Ruled::SpindleTestGroup, {"GrBoxSpinTest"}},
        {Ruled::SpindleTestSwitch, {"ChBoxVreteno"}},
        {Ruled::SpindleRpmCaption, {"LabRpm"}},
        {Ruled::Coolant,
         {"GrBoxChlaz", "EditChlazStartDefDwell", "CboxChlazStartDwellType", "ChBoxIgnoreNCChlazDwell",
          "LabDefChlazDwell", "LabChlazDwellType"}},
        {Ruled::AirBlow,
         {"GrBoxOfuk", "EditAirBlowStartDefDwell", "CboxAirblowStartDwellType", "ChBoxIgnoreNCAirblowDwell",
          "LabDefAirblowStartDwell", "LabAirblowStartDwellType"}},
        {Ruled::Laser, {"GrBoxLaser", "EditLaserStartDefDwell", "ChBoxIgnoreNCLaserDwell", "LabDefLaserStartDwell"}},
        {Ruled::OutputTests,
         {"GrBoxOutTest", "ChBoxChlazeni", "ChBoxLaser", "ChBoxOfuk", "ChBoxKrytStroje", "ChBoxUvolniNastroj",
          "ChBoxKrytNastroju"}},
        {Ruled::InterruptReturn, {"ChBoxZvedatVreteno", "EditIntrAproachDist", "LabIntrAproachDist"}},
        {Ruled::Acceleration, {"GrBoxAcc", "EditAkcelerace", "EditAkceleraceG0", "LabAkcelerace", "LabAkceleraceG0"}},
        {Ruled::Dynamics,
         {"GrBoxDynam", "EditVmaxR1", "EditDelay", "EditMezniUhel", "EditShortVector", "LabVR1", "LabVectorDelay",
          "LabVectorAngle", "LabShortVect"}},
        {Ruled::JerkCaption, {"LabJerk"}},
        {Ruled::MechanicsGrid, {"StrGridMech"}},
        {Ruled::MpgSettings,
         {"GrBoxMpgUse", "GrBoxMpgType", "RbtnMpgOff1", "RbtnMpgoff2", "RbtnMpg6", "RbtnMpg4", "EditMpgMul",
          "EditMpgAcc", "EditMpgVMax", "EditMpgTimeOut", "EditMpgDefSpindle", "EditMpgOffTime", "LabMpgMul",
          "LabMpgAcc", "LabMpgMaxV", "LabMpgTimeout", "LabMpgDefSpinSpd", "LabMpgOffTime"}},
        {Ruled::IndepZSettings,
         {"EditIndepZLimity", "EditIndepZKrNaMm", "EditIndepZInperiod", "CboxIndepZControl", "RGrIndepZMulCmd",
          "GrBoxIndepZTest", "ChBoxIndepZRefAxis", "CboxindepZPort", "CboxIndepZCalAdr", "CboxIndepZOkAdr",
          "SbtnIndepZTest", "LabIndepZLim", "LabIndepZKrmm", "LabindepZPort", "LabIndepZPeriod", "LabIndepZPos",
          "LbIndepZPos", "LabIndepZScatter", "LbIndepZScatter", "GrBoxindepZAxisCfg", "GrBoxHeightCtrl",
          "GrBoxindepZCal", "GrBoxIndepZStop", "GrBoxIndepZIntr", "EditIndepZAccTrans", "EditIndepZVmax",
          "EditIndepZVref", "EditIndepZVcal", "LabIndepZAccTrans", "LabIndepZVmax", "LabIndepZVref", "LabIndepZVcal",
          "EditIndepZAccReg", "EditIndepZRegStart", "EditIndepZRegMax", "EditIndepZVmult", "LabIndepZAcc",
          "LabIndepZRegStart", "LabIndepZRegMax", "LabIndepZVmult", "ChBoxIndepZUseMult", "RbtnCalOnStart",
          "ChBoxIndepZCalAfterRef", "ChBoxIndepZContWait", "ChBoxIndepZSetAnalog", "RbtnCalOnTouch",
          "EditIndepZCalRetract", "EditIndepZAnalogValue", "LabIndepZCalRetract", "LabIndepZAnaHeightUnits",
          "ChBoxIndepZUseRapidHeight", "EditIndepZRapidHeight", "LabIndepZRapidHeight", "ChBoxIndepZIntrLimUp",
          "ChBoxIndepZIntrLimDn", "ChBoxIndepZPark", "EditIndepZCutHeightEmul"}},
    };
    return names;
}


// Applies one sheet's rules to the widgets. The rules work on what the controls show at this
// moment, including edits not yet confirmed, and a false answer from SubPageShow leaves the sheet
// as it stands. Enabling comes first, then the grids' text colours.
void ShowSubPage(TYarvilConfigDialog* dialog, const std::string& sheet) {
    TSubPageView view;
    if (!SubPageShow(sheet, dialog->ReadControls(), view)) return;
    for (const auto& [part, on] : view.enabled)
        for (const std::string& name : RuledControls(part)) SetEnabled(dialog, name, on);
    for (const auto& [part, colour] : view.gridColours)
        for (const std::string& name : RuledControls(part))
            if (auto* grid = FindAs<QTableWidget>(dialog, name)) {
                // The palette is copied, changed in its text colour alone and set back, so the
                // grid keeps its other colours.
                QPalette p = grid->palette();
                p.setColor(QPalette::Text, QtColour(static_cast<int32_t>(colour)));
                grid->setPalette(p);
            }
}

// Runs a sheet's rules each time that sheet is shown. The dialog is the filter's parent, so the
// filter is deleted with it and dialog_ stays valid for the filter's whole life; the sheet's name
// is held by value.
class TShowFilter : public QObject {
public:
    TShowFilter(TYarvilConfigDialog* dialog, std::string sheet) : QObject(dialog), dialog_(dialog), sheet_(std::move(sheet)) {}
    // Returning false lets the Show event go on to the sheet itself. The rules run before the
    // sheet handles the event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ShowSubPage(dialog_, sheet_);
        return false;
    }

private:
    TYarvilConfigDialog* dialog_;
    std::string sheet_;
};

}  // namespace

// Turns a ruled part into the object names of its controls. Parts whose names do not follow the
// plain pattern are answered in the switch; the others take their list from PlainNames with the
// unit's suffix. An unknown part gives an empty list, so the callers' loops do nothing.
std::vector<std::string> RuledControls(const TRuledPart& part) {
    // Units count from 0 but the names count from 1, and the first unit has no digit: unit 0 gives
    // "", unit 1 gives "2", unit 2 gives "3". A negative unit, for parts without one, also gives
    // "".
    const std::string suffix = part.unit <= 0 ? "" : std::to_string(part.unit + 1);
    switch (part.what) {
        case Ruled::SpindleBox: return {part.unit == 0 ? "GrBoxSpinMain" : "GrBoxSpinAux" + suffix};
        case Ruled::AxisOrigins: {
            // Written out because the spelling differs between units (CboxRefOrigX, CboxReforigX2,
            // CBoxreforigA2) and object names are compared with their case. The first unit has no
            // A entry. A unit outside 0 to 2 gets an empty list.
            static const Names origins[3] = {{"CboxRefOrigX", "CboxRefOrigY", "CboxRefOrigZ"},
                                             {"CboxReforigX2", "CboxReforigY2", "CboxReforigZ2", "CBoxreforigA2"},
                                             {"CboxReforigX3", "CboxReforigY3", "CboxReforigZ3", "CboxReforigA3"}};
            return part.unit >= 0 && part.unit < 3 ? origins[part.unit] : Names{};
        }
        case Ruled::InputGrid: return {InputGridName(part.unit)};
        case Ruled::DioInputGrid: return {DioGridName(part.unit)};
        case Ruled::IndepZInputGrid: return {IndepZGrid};
        default: break;
    }
    const auto it = PlainNames().find(part.what);
    return it == PlainNames().end() ? Names{} : WithSuffix(it->second, suffix);
}

// The sheets are looked up by object name, so they must exist before this runs; one that is not
// found is passed over. Each call installs new filters, so a second call for the same dialog would
// run the rules twice at every show.
void InstallSubPageRules(TYarvilConfigDialog* dialog) {
    for (const std::string& sheet : SubPageSheets())
        if (QWidget* w = dialog->findChild<QWidget*>(QString::fromStdString(sheet)))
            w->installEventFilter(new TShowFilter(dialog, sheet));
    const std::pair<const char*, const char*> boxes[] = {{"ChBoxUseMpg", "TabSheetMpg"},
                                                         {"ChBoxIndepZUse", "TabSheetNezavZbasic"}};
    // The signal is clicked and not toggled: setChecked does not emit clicked, so filling the
    // dialog from the settings does not set off the rules halfway through the writing. The sheet's
    // name is copied into the lambda, which outlives this loop.
    for (const auto& [box, sheet] : boxes)
        if (auto* b = FindAs<QAbstractButton>(dialog, box))
            QObject::connect(b, &QAbstractButton::clicked, dialog, [dialog, s = std::string(sheet)] { ShowSubPage(dialog, s); });
}

// First come the sheets whose rules run at every opening, in view or not, then the one in view. A
// sheet that is in both groups is simply run twice.
void SubPagesOpened(TYarvilConfigDialog* dialog) {
    for (const std::string& sheet : SubPagesRunAtOpening()) ShowSubPage(dialog, sheet);
    // A sub-page already in view at the opening shows no new page.
    for (const std::string& sheet : SubPageSheets()) {
        // isVisibleTo asks whether the sheet would be seen if the dialog were, so the answer holds
        // even while the dialog itself is not yet on the screen. Sheets behind another tab answer
        // false.
        const QWidget* w = dialog->findChild<QWidget*>(QString::fromStdString(sheet));
        if (w && w->isVisibleTo(dialog)) ShowSubPage(dialog, sheet);
    }
}

}  // namespace tolvex
