#include "settings/actions/SubPageRules.h"

#include <functional>
#include <map>

#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "settings/SettingPages.h"

namespace tolvex {
namespace {

using Names = std::vector<std::string>;

struct TUnitSheet {
    std::string addressBox;
    std::string versionBox;
    Names controls;
    std::string grid;      // coloured by presence
    bool gridEnabled;      // the grid itself follows presence too
};

Names WithSuffix(const Names& names, const std::string& suffix) {
    Names out;
    for (const std::string& n : names) out.push_back(n + suffix);
    return out;
}

// A spindle of its own unit: the main one leaves its dwell group, test speed
// and rpm caption alone, the two others switch theirs. Their test switches
// and test speeds are not among them: the machine has no routine for the
// auxiliary spindles, so those stay disabled whether the unit is there or not.
Names AuxSpindleControls(const std::string& k) {
    return {"GrBoxSpinAux" + k,         "EditMinOtacky" + k,         "EditMaxOtacky" + k,
            "LabMinSpindleRpm" + k,     "LabMaxSpindleRpm" + k,      "ChBoxInvertRpm" + k,
            "ChBoxSpindleRamp" + k,     "ChBoxIgnoreNCSpinDwell" + k, "GrBoxSpinDwell" + k,
            "EditSpinStartDefDwell" + k, "EditSpinStopDefDwell" + k, "CboxSpinStartDwellType" + k,
            "CboxSpinStopDwellType" + k, "ChboxSpinStartDwellAdapt" + k, "ChboxSpinStopDwellAdapt" + k,
            "LabSpindleStart" + k,      "LabDefSpinStartDwell" + k,  "LabSpinStartDwellType" + k,
            "LabSpindleStop" + k,       "LabDefSpinStopDwell" + k,   "LabSpinStopDwellType" + k,
            "GrBoxSpinTest" + k,        "LabRpm" + k};
}

const Names& OutputControls() {
    static const Names names = {
        "GrBoxChlaz", "EditChlazStartDefDwell", "CboxChlazStartDwellType", "ChBoxIgnoreNCChlazDwell", "LabDefChlazDwell",
        "LabChlazDwellType", "GrBoxOfuk", "EditAirBlowStartDefDwell", "CboxAirblowStartDwellType",
        "ChBoxIgnoreNCAirblowDwell", "LabDefAirblowStartDwell", "LabAirblowStartDwellType", "GrBoxLaser",
        "EditLaserStartDefDwell", "ChBoxIgnoreNCLaserDwell", "LabDefLaserStartDwell", "GrBoxOutTest", "ChBoxChlazeni",
        "ChBoxLaser", "ChBoxOfuk", "ChBoxKrytStroje", "ChBoxUvolniNastroj", "ChBoxKrytNastroju"};
    return names;
}

// The acceleration and dynamics controls of a mechanics sub-page.
const Names& MechControls() {
    static const Names names = {"GrBoxAcc",       "EditAkcelerace", "EditAkceleraceG0", "LabAkcelerace",
                                "LabAkceleraceG0", "GrBoxDynam",    "EditVmaxR1",       "EditDelay",
                                "EditMezniUhel",  "EditShortVector", "LabVR1",          "LabVectorDelay",
                                "LabVectorAngle", "LabShortVect"};
    return names;
}

Names Join(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::map<std::string, TUnitSheet>& UnitSheets() {
    static const std::map<std::string, TUnitSheet> sheets = [] {
        std::map<std::string, TUnitSheet> s;
        s["TabSheetSpinMain"] = {"CBoxFrekvAdr", "EditVerFrekv",
                                 {"GrBoxSpinMain", "EditMinOtacky", "EditMaxOtacky", "LabMinSpindleRpm",
                                  "LabMaxSpindleRpm", "ChBoxInvertRpm", "ChBoxSpindleRamp", "ChBoxIgnoreNCSpinDwell",
                                  "GrBoxSpinTest", "ChBoxVreteno"},
                                 "", false};
        s["TabSheetSpinAux1"] = {"CboxFrekv2Adr", "EditVerFrekv2", AuxSpindleControls("2"), "", false};
        s["TabSheetSpinAux2"] = {"CboxFrekv3Adr", "EditVerFrekv3", AuxSpindleControls("3"), "", false};
        const char* ipBox[3] = {"CBoxIpAdr", "CBoxIp2Adr", "CBoxIp3Adr"};
        const char* ipVer[3] = {"EditVerIP", "EditVerIp2", "EditVerIp3"};
        const char* outs[3] = {"TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2"};
        const char* ins[3] = {"TabSheetInMain", "TabSheetInAux1", "TabSheetInAux2"};
        const char* mechs[3] = {"TabSheetMechMain", "TabSheetMechAux1", "TabSheetMechAux2"};
        const char* inGrids[3] = {"StrGridVstupy", "StrGridVstupy2", "StrGridVstupy3"};
        const char* mechGrids[3] = {"StrGridMech", "StrGridMech2", "StrGridMech3"};
        for (int u = 0; u < 3; ++u) {
            const std::string k = u == 0 ? "" : std::to_string(u + 1);
            s[outs[u]] = {ipBox[u], ipVer[u], WithSuffix(OutputControls(), k), "", false};
            s[ins[u]] = {ipBox[u], ipVer[u], {}, inGrids[u], true};
            s[mechs[u]] = {ipBox[u], ipVer[u], WithSuffix(MechControls(), k), mechGrids[u], true};
        }
        s["TabSheetInMain"].controls = {"ChBoxZvedatVreteno", "EditIntrAproachDist", "LabIntrAproachDist"};
        // The main page's rule also covers the jerk captions of all three units.
        s["TabSheetMechMain"].controls =
            Join({"CboxRefOrigX", "CboxRefOrigY", "CboxRefOrigZ", "LabJerk", "LabJerk2", "LabJerk3"}, MechControls());
        s["TabSheetMechAux1"].controls =
            Join({"CboxReforigX2", "CboxReforigY2", "CboxReforigZ2", "CBoxreforigA2"}, WithSuffix(MechControls(), "2"));
        s["TabSheetMechAux2"].controls =
            Join({"CboxReforigX3", "CboxReforigY3", "CboxReforigZ3", "CboxReforigA3"}, WithSuffix(MechControls(), "3"));
        // A DIO grid of an absent unit only turns silver: its line editor still opens.
        for (int u = 1; u <= 3; ++u) {
            const std::string n = std::to_string(u);
            s["TabDIO" + n] = {"CBoxDIO" + n + "Adr", "EditVerDIO" + n, {}, "StrGridVstupyDIO" + n, false};
        }
        return s;
    }();
    return sheets;
}

const Names& MpgControls() {
    static const Names names = {"GrBoxMpgUse", "GrBoxMpgType", "RbtnMpgOff1", "RbtnMpgoff2", "RbtnMpg6", "RbtnMpg4",
                                "EditMpgMul", "EditMpgAcc", "EditMpgVMax", "EditMpgTimeOut", "EditMpgDefSpindle",
                                "EditMpgOffTime", "LabMpgMul", "LabMpgAcc", "LabMpgMaxV", "LabMpgTimeout",
                                "LabMpgDefSpinSpd", "LabMpgOffTime"};
    return names;
}

const Names& IndepZControls() {
    static const Names names = {
        "EditIndepZLimity", "EditIndepZKrNaMm", "EditIndepZInperiod", "RGrIndepZControl", "RGrIndepZMulCmd",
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
        "ChBoxIndepZIntrLimDn"};
    return names;
}

bool Checked(const TConfigControls& controls, const std::string& box) {
    const auto it = controls.find(box);
    return it != controls.end() && it->second.checked;
}

void EnableAll(const Names& names, bool on, TSubPageView& view) {
    for (const std::string& n : names) view.enabled.emplace_back(n, on);
}

}  // namespace

uint32_t PresentGridColour() { return static_cast<uint32_t>(CsValue(Glob.ColourSet, CsField::TabTextCol)); }

bool UnitPresent(const TConfigControls& controls, const std::string& addressBox, const std::string& versionBox) {
    const auto box = controls.find(addressBox);
    if (box != controls.end() && box->second.index >= NotUsedItem) return false;
    const auto version = controls.find(versionBox);
    const std::string text = version != controls.end() ? version->second.text : std::string();
    return text != StrUnknown;
}

bool SubPageShow(const std::string& sheet, const TConfigControls& controls, TSubPageView& view) {
    if (sheet == "TabSheetMpg") {
        EnableAll(MpgControls(), Checked(controls, "ChBoxUseMpg"), view);
        return true;
    }
    if (sheet == "TabSheetNezavZbasic") {
        const bool on = Checked(controls, "ChBoxIndepZUse");
        view.gridColours.emplace_back("StrGridIndepZVstupy", on ? PresentGridColour() : AbsentGridColour);
        EnableAll(IndepZControls(), on, view);
        return true;
    }
    const auto it = UnitSheets().find(sheet);
    if (it == UnitSheets().end()) return false;
    const TUnitSheet& s = it->second;
    const bool present = UnitPresent(controls, s.addressBox, s.versionBox);
    EnableAll(s.controls, present, view);
    if (!s.grid.empty()) {
        if (s.gridEnabled) view.enabled.emplace_back(s.grid, present);
        view.gridColours.emplace_back(s.grid, present ? PresentGridColour() : AbsentGridColour);
    }
    return true;
}

const std::vector<std::string>& SubPageSheets() {
    static const std::vector<std::string> sheets = [] {
        std::vector<std::string> s = {"TabSheetMpg", "TabSheetNezavZbasic"};
        for (const auto& [name, unit] : UnitSheets()) s.push_back(name);
        return s;
    }();
    return sheets;
}

const std::vector<std::string>& SubPagesRunAtOpening() {
    static const std::vector<std::string> sheets = {"TabSheetSpinMain", "TabSheetSpinAux1", "TabSheetSpinAux2",
                                                    "TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2"};
    return sheets;
}

}  // namespace tolvex
