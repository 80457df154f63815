/*
 * Showing a sub-page produces a list of enabled states and grid colours; no control is changed
 * here. SubPageShow appends them to the caller's TSubPageView. Two sheets follow a check box,
 * while the others are looked up in the UnitSheets table and follow UnitPresent. SubPageSheets
 * takes its unit sheets from the same table, so a sheet added there is both handled and listed.
 */
#include "settings/actions/SubPageRules.h"

#include <initializer_list>
#include <map>
#include <optional>

#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "settings/SettingPages.h"

namespace tolvex {
namespace {

using Parts = std::vector<TRuledPart>;

// The two box names decide whether the unit is present. The outputs, inputs and mechanics sheets
// of one interpolator name the same boxes, so they agree about it.
struct TUnitSheet {
    std::string addressBox;
    std::string versionBox;
    Parts parts;
    std::optional<TRuledPart> grid;  // coloured by presence
    bool gridEnabled = false;        // the grid itself follows presence too
};

// Gives each part the same unit number; a list that mixes units has to be written out, as the jerk
// captions are.
Parts Of(std::initializer_list<Ruled> what, int unit) {
    Parts out;
    for (Ruled r : what) out.push_back({r, unit});
    return out;
}

Parts Join(Parts a, const Parts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A spindle of its own unit: the main one leaves its dwells, its test group's
// speed and the speed's unit alone, the two others switch theirs. Their test
// switches and test speeds are not among them: the machine has no routine
// for the auxiliary spindles, so those stay disabled whether the unit is
// there or not.
Parts SpindleParts(int unit) {
    if (unit == 0)
        return Of({Ruled::SpindleBox, Ruled::SpindleSpeedRange, Ruled::SpindleInvert, Ruled::SpindleRamp,
                   Ruled::SpindleIgnoreNcDwell, Ruled::SpindleTestGroup, Ruled::SpindleTestSwitch},
                  0);
    return Of({Ruled::SpindleBox, Ruled::SpindleSpeedRange, Ruled::SpindleInvert, Ruled::SpindleRamp,
               Ruled::SpindleIgnoreNcDwell, Ruled::SpindleDwells, Ruled::SpindleTestGroup, Ruled::SpindleRpmCaption},
              unit);
}

const std::map<std::string, TUnitSheet>& UnitSheets() {
    // Built at the first call and constant from then on, so references into the table stay valid.
    static const std::map<std::string, TUnitSheet> sheets = [] {
        std::map<std::string, TUnitSheet> s;
        s["TabSheetSpinMain"] = {"CBoxFrekvAdr", "EditVerFrekv", SpindleParts(0)};
        s["TabSheetSpinAux1"] = {"CboxFrekv2Adr", "EditVerFrekv2", SpindleParts(1)};
        s["TabSheetSpinAux2"] = {"CboxFrekv3Adr", "EditVerFrekv3", SpindleParts(2)};
        const char* ipBox[3] = {"CBoxIpAdr", "CBoxIp2Adr", "CBoxIp3Adr"};
        const char* ipVer[3] = {"EditVerIP", "EditVerIp2", "EditVerIp3"};
        const char* outs[3] = {"TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2"};
        const char* ins[3] = {"TabSheetInMain", "TabSheetInAux1", "TabSheetInAux2"};
        const char* mechs[3] = {"TabSheetMechMain", "TabSheetMechAux1", "TabSheetMechAux2"};
        for (int u = 0; u < 3; ++u) {
            // With u = 1, TabSheetOutsAux1 watches CBoxIp2Adr and EditVerIp2, and its parts carry
            // unit 1.
            s[outs[u]] = {ipBox[u], ipVer[u], Of({Ruled::Coolant, Ruled::AirBlow, Ruled::Laser, Ruled::OutputTests}, u)};
            s[ins[u]] = {ipBox[u], ipVer[u], {}, TRuledPart{Ruled::InputGrid, u}, true};
            s[mechs[u]] = {ipBox[u], ipVer[u], Of({Ruled::AxisOrigins, Ruled::Acceleration, Ruled::Dynamics}, u),
                           TRuledPart{Ruled::MechanicsGrid, u}, true};
        }
        // The additions to the main sheets must follow the loop, which assigns each sheet as a
        // whole and would overwrite them.
        s["TabSheetInMain"].parts = Of({Ruled::InterruptReturn}, 0);
        // The main page's rule also covers the jerk captions of all three units.
        s["TabSheetMechMain"].parts =
            Join(s["TabSheetMechMain"].parts, {{Ruled::JerkCaption, 0}, {Ruled::JerkCaption, 1}, {Ruled::JerkCaption, 2}});
        // A DIO grid of an absent unit only turns silver: its line editor still opens.
        for (int u = 1; u <= 3; ++u) {
            // The DIO number is part of the names and also the part's unit: 2 gives TabDIO2,
            // CBoxDIO2Adr and EditVerDIO2.
            const std::string n = std::to_string(u);
            s["TabDIO" + n] = {"CBoxDIO" + n + "Adr", "EditVerDIO" + n, {}, TRuledPart{Ruled::DioInputGrid, u}, false};
        }
        return s;
    }();
    return sheets;
}

// A box that is not among the controls counts as unticked.
bool Checked(const TConfigControls& controls, const std::string& box) {
    const auto it = controls.find(box);
    return it != controls.end() && it->second.checked;
}

// Appends without clearing, so a view passed through several sheets collects the entries of all of
// them in call order.
void EnableAll(const Parts& parts, bool on, TSubPageView& view) {
    for (const TRuledPart& p : parts) view.enabled.emplace_back(p, on);
}

}  // namespace

// The colour set is read at each call, so a changed TabTextCol is used the next time a sheet is
// shown.
uint32_t PresentGridColour() { return static_cast<uint32_t>(CsValue(Glob.ColourSet, CsField::TabTextCol)); }

bool UnitPresent(const TConfigControls& controls, const std::string& addressBox, const std::string& versionBox) {
    const auto box = controls.find(addressBox);
    // The not-used entry settles it alone, whatever the version box shows. An address box that is
    // not found does not make the unit absent; the version text then decides.
    if (box != controls.end() && box->second.index >= NotUsedItem) return false;
    const auto version = controls.find(versionBox);
    const std::string text = version != controls.end() ? version->second.text : std::string();
    return text != StrUnknown;
}

bool SubPageShow(const std::string& sheet, const TConfigControls& controls, TSubPageView& view) {
    if (sheet == "TabSheetMpg") {
        EnableAll({{Ruled::MpgSettings, 0}}, Checked(controls, "ChBoxUseMpg"), view);
        return true;
    }
    if (sheet == "TabSheetNezavZbasic") {
        const bool on = Checked(controls, "ChBoxIndepZUse");
        // The input grid gets a colour only; no enabled state is reported for it.
        view.gridColours.emplace_back(TRuledPart{Ruled::IndepZInputGrid, 0}, on ? PresentGridColour() : AbsentGridColour);
        EnableAll({{Ruled::IndepZSettings, 0}}, on, view);
        return true;
    }
    const auto it = UnitSheets().find(sheet);
    // An unknown sheet leaves here before anything is appended, so the view is unchanged.
    if (it == UnitSheets().end()) return false;
    const TUnitSheet& s = it->second;
    const bool present = UnitPresent(controls, s.addressBox, s.versionBox);
    EnableAll(s.parts, present, view);
    if (s.grid) {
        // An absent unit gives TabSheetInAux1 a disabled grid and the silver colour, but TabDIO2
        // only the colour.
        if (s.gridEnabled) view.enabled.emplace_back(*s.grid, present);
        view.gridColours.emplace_back(*s.grid, present ? PresentGridColour() : AbsentGridColour);
    }
    return true;
}

const std::vector<std::string>& SubPageSheets() {
    static const std::vector<std::string> sheets = [] {
        // The two check box sheets are not in UnitSheets and are named by hand; the rest follow in
        // the map's alphabetical order, starting with TabDIO1.
        std::vector<std::string> s = {"TabSheetMpg", "TabSheetNezavZbasic"};
        for (const auto& [name, unit] : UnitSheets()) s.push_back(name);
        return s;
    }();
    return sheets;
}

const std::vector<std::string>& SubPagesRunAtOpening() {
    // Each name has to be a key of UnitSheets as well, or SubPageShow would return false and set
    // nothing for it.
    static const std::vector<std::string> sheets = {"TabSheetSpinMain", "TabSheetSpinAux1", "TabSheetSpinAux2",
                                                    "TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2"};
    return sheets;
}

}  // namespace tolvex
