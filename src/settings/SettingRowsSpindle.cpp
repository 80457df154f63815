// Rows of the pages "Vřeteno" and "Výstupy", one table per unit's sub-page.
#include <array>

#include "settings/SettingPagesMachine.h"

namespace tolvex {
namespace {

// One line of a sub-page's table, written without the unit's suffix. With `message` set, Suffixed
// calls Message() on the row; in the tables below the number edits have it, the check boxes and
// lists do not.
struct Bound {
    const char* control;
    const char* key;
    Shown shown;
    bool message;
};

// The unit's rows: its suffix goes on every control and key.
TSettingRows Suffixed(std::initializer_list<Bound> list, int unit) {
    // The same suffix goes on control and key, so one list serves all three units and a row cannot
    // join one unit's control to another unit's key.
    const std::string k = UnitSuffix(unit);
    TSettingRows rows;
    for (const Bound& b : list) {
        // A copy that is finished before it is put in the table; Message() changes it in place, so
        // its result is not needed.
        TSettingRow row = Row(b.control + k, b.key + k, b.shown);
        if (b.message) row.Message();
        rows.push_back(row);
    }
    return rows;
}

TSettingRows MakeSpindleRows(int unit) {
    return Suffixed({{"EditMinOtacky", "MinOtacky", Shown::I, true},
                     {"EditMaxOtacky", "MaxOtacky", Shown::I, true},
                     {"EditSpinStartDefDwell", "SpindleStartDwell", Shown::I, true},
                     {"EditSpinStopDefDwell", "SpindleStopDwell", Shown::I, true},
                     {"ChboxSpinStartDwellAdapt", "SpindleStartDwellAdapt", Shown::B, false},
                     {"ChboxSpinStopDwellAdapt", "SpindleStopDwellAdapt", Shown::B, false},
                     {"CboxSpinStartDwellType", "SpindleStartDwellType", Shown::X, false},
                     {"CboxSpinStopDwellType", "SpindleStopDwellType", Shown::X, false},
                     {"ChBoxInvertRpm", "InvertRpmSignal", Shown::B, false},
                     {"ChBoxSpindleRamp", "UseSpindleRamp", Shown::B, false},
                     {"ChBoxIgnoreNCSpinDwell", "NCIgnoreSpinDwell", Shown::B, false}},
                    unit);
}

TSettingRows MakeOutputRows(int unit) {
    // The loop below needs both of its tests: "StartDwell" is also found in the keys of the lists,
    // such as "CoolantStartDwellType", and only Shown::F tells the delays from them. The search
    // looks inside the key, so the suffix at its end does no harm.
    TSettingRows rows = Suffixed({{"EditChlazStartDefDwell", "CoolantStartDwell", Shown::F, true},
                                  {"CboxChlazStartDwellType", "CoolantStartDwellType", Shown::X, false},
                                  {"ChBoxIgnoreNCChlazDwell", "CoolantIgnoreNCDwell", Shown::B, false},
                                  {"EditAirBlowStartDefDwell", "AirblowStartDwell", Shown::F, true},
                                  {"CboxAirblowStartDwellType", "AirblowStartDwellType", Shown::X, false},
                                  {"ChBoxIgnoreNCAirblowDwell", "AirblowIgnoreNCDwell", Shown::B, false},
                                  {"EditLaserStartDefDwell", "LaserStartDwell", Shown::F, true},
                                  {"ChBoxIgnoreNCLaserDwell", "LaserIgnoreNCDwell", Shown::B, false}},
                                 unit);
    // The start delays are whole seconds in the configuration; their fields
    // hold fractions only for a plasma row's pierce time.
    for (TSettingRow& row : rows)
        if (row.key.find("StartDwell") != std::string::npos && row.shown == Shown::F) row.Whole();
    // Switching the laser on with every path is the main unit's only.
    if (unit == 0) rows.push_back(Row("ChBoxAutoStartLaser", "LaserAutoStart", Shown::B));
    // LaserAutoStart was added after the loop and without a suffix, as only one unit has it.
    return rows;
}

}  // namespace

// The tables are built for all units at the first call and then kept, so the reference stays
// valid. The unit must be 0 to 2, as it is not checked.
const TSettingRows& SpindleRows(int unit) {
    static const std::array<TSettingRows, 3> rows = {MakeSpindleRows(0), MakeSpindleRows(1), MakeSpindleRows(2)};
    return rows[static_cast<size_t>(unit)];
}

// Built once and kept in the same way as SpindleRows, with the same range for the unit.
const TSettingRows& OutputRows(int unit) {
    static const std::array<TSettingRows, 3> rows = {MakeOutputRows(0), MakeOutputRows(1), MakeOutputRows(2)};
    return rows[static_cast<size_t>(unit)];
}

}  // namespace tolvex
