/*
 * Tells which on-screen entry an edit of the configuration dialog gets: keypad for a decimal or a
 * whole number, keyboard for text, or none. The answer comes from a map by control name, built at
 * the first question from the setting rows of all pages and then completed with the edits named
 * here.
 */
#include "settings/actions/EditTouchKinds.h"

#include <map>
#include <variant>

#include "settings/SettingPages.h"
#include "settings/SettingPagesMachine.h"
#include "settings/SettingPagesTools.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

const char* const kTextEdits[] = {"EditDataDir2D",  "EditDataDir3D",   "EditHeslo",
                                  "EditPlcCfgFile", "EditHesloPlc",    "EditDataDirWork",
                                  "EditAtcTNumAdr", "EditAtcWindexAdr", "EditCfgNote"};

// The precision page's chord calculator: a radius and a count of segments.
const std::pair<const char*, TouchKind> kOwnEdits[] = {{"EditR", TouchKind::Float}, {"EditN", TouchKind::Int}};

// The type of the stored field decides, not the way it is shown: a Shown::F row over an integer
// field gets the whole-number entry.
TouchKind KindOfRow(const TSettingRow& row) {
    // The keyboard opens only for the text edits named above.
    const FieldRef f = FieldOf(row);
    if (row.shown == Shown::T || std::holds_alternative<std::string*>(f) || std::holds_alternative<char*>(f))
        return TouchKind::None;
    // A row with no field behind it (monostate) is taken as a decimal number, so nothing typed is
    // cut off.
    if (std::holds_alternative<long double*>(f) || std::holds_alternative<std::monostate>(f)) return TouchKind::Float;
    return TouchKind::Int;
}

std::map<std::string, TouchKind> BuildKinds() {
    // Grid cells and controls not starting with "Edit" are left out below. emplace keeps the first
    // entry if a control appears in several rows.
    std::map<std::string, TouchKind> kinds;
    auto add = [&kinds](const TSettingRows& rows) {
        for (const TSettingRow& row : rows)
            if (row.cellRow < 0 && row.control.rfind("Edit", 0) == 0) kinds.emplace(row.control, KindOfRow(row));
    };
    for (const TSettingRows* rows :
         {&NoteRows(), &ViewColourRows(), &GeneralRows(), &View3DRows(), &PanelRows(), &LinkRows(), &SpeedValueRows(),
          &TimingRows(), &PmonRows(), &PacketRows(), &LogRows(), &DetectRows(), &InterruptRows(), &ControlInputRows(),
          &MpgRows(), &OverrideRows(), &AxisARows(), &IndepZRows(), &PrecisionRows(), &ToolChangeRows(), &SensorRows(),
          &ProbeRows(), &AutomaticsRows(), &DioOutputRows(), &DioSettingRows(), &DriverRows(), &PlcSettingRows(),
          &OtherEarlyRows(), &MachineKindRows(), &OtherToolRows(), &RefOffsetRows(), &OtherRows()})
        add(*rows);
    for (int unit = 0; unit < 3; ++unit) {
        add(SpindleRows(unit));
        add(OutputRows(unit));
        add(MechanicsRows(unit));
    }
    // These assignments replace what the rows gave, unlike emplace, so they must come after them:
    // a text edit with a row would otherwise stay at None.
    for (const char* e : kTextEdits) kinds[e] = TouchKind::Text;
    for (const auto& [e, kind] : kOwnEdits) kinds[e] = kind;
    return kinds;
}

}  // namespace

TouchKind EditTouchKind(const std::string& edit) {
    static const std::map<std::string, TouchKind> kinds = BuildKinds();
    const auto it = kinds.find(edit);
    // An edit not in the map opens nothing.
    return it == kinds.end() ? TouchKind::None : it->second;
}

}  // namespace tolvex
