// Rows of the page "Digital I/O": the three units' input grids and output
// uses, and the sub-page "Nastavení".
#include <string>

#include "base/TextHelpers.h"
#include "config/records/OutputSettings.h"
#include "config/records/DioUnits.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// Matches the width of the uint16_t masks, one bit per input; more inputs would need wider words
// in BitText and the units' records.
constexpr int DioInputs = 16;
constexpr size_t InputNameMax = 20;
// The stored slave reference input that means "none": the axis's own input.
constexpr int32_t NoSlaveInput = 255;

// The position is the axis index into AxisDisabSlaveRefInNum, and the text ends the control's and
// setting's names. Index 4 gives "EditIoDisabRefInNumX2"; a changed order would pair names with
// other axes' values.
const char* const kDisableAxes[DisableAxisCount] = {"X", "Y", "Z", "A", "X2", "Y2", "Z2", "A2", "X3", "Y3", "Z3", "A3"};

// With word 5 (binary 101), bits 0 and 2 give "1" and bit 1 gives "0".
const char* BitText(uint16_t word, int bit) { return (word >> bit) & 1u ? "1" : "0"; }

TSettingRow SlaveInput(int axis) {
    const std::string a = kDisableAxes[axis];
    // Both functions capture the axis by value because they outlive this call inside the static
    // rows. They go to OutputSettings when run, so they see its current value.
    return Row("EditIoDisabRefInNum" + a, "AxisDisabSlaveRefInNum" + a, Shown::I)
        .FillBy([axis](TControlValue& c) {
            const int32_t v = OutputSettings.AxisDisabSlaveRefInNum[static_cast<size_t>(axis)];
            c.text = v == NoSlaveInput ? "N" : std::to_string(v);
        })
        .TakeBy([axis](const TControlValue& c) {
            int32_t& field = OutputSettings.AxisDisabSlaveRefInNum[static_cast<size_t>(axis)];
            // Exactly "N" in either case; " N" is no number and is refused.
            if (UpperCaseStr(c.text) == "N") {
                field = NoSlaveInput;
                return Taken::Stored;
            }
            // Any text but "N" must pass as a number that is not negative, and the result goes
            // back to the caller.
            return TakeNumber(c.text, &field, NotNegative, false);
        });
}

}  // namespace

// Entry 0 is a filler so that the unit number indexes directly; a unit outside 1 to 3 gives an
// empty name, never null.
const char* DioGridName(int unit) {
    static const char* names[4] = {"", "StrGridVstupyDIO1", "StrGridVstupyDIO2", "StrGridVstupyDIO3"};
    return unit >= 1 && unit <= 3 ? names[unit] : names[0];
}

void FillDioGrids(TConfigControls& controls) {
    for (int unit = 1; unit <= 3; ++unit) {
        TControlValue& grid = controls[DioGridName(unit)];
        const TDioUnit& d = DioUnits[static_cast<size_t>(unit)];
        for (int i = 0; i < DioInputs; ++i) {
            const int r = i + 1;
            // Column 1 only gets a dash, and TakeDioGrids does not read it back. Input i stands in
            // row i + 1, in both directions.
            SetCell(grid, r, 1, "-");
            SetCell(grid, r, 2, d.Names[static_cast<size_t>(i)]);
            SetCell(grid, r, 3, BitText(d.LevelMask, i));
            SetCell(grid, r, 4, BitText(d.IntrEnableMask, i));
            SetCell(grid, r, 5, BitText(d.SetupMask, i));
            SetCell(grid, r, 6, BitText(d.TestMask, i));
        }
    }
}

void TakeDioGrids(const TConfigControls& controls) {
    for (int unit = 1; unit <= 3; ++unit) {
        const auto it = controls.find(DioGridName(unit));
        // Skipped before the masks are cleared, so a unit whose grid is missing keeps its
        // settings.
        if (it == controls.end()) continue;
        const TControlValue& grid = it->second;
        TDioUnit& d = DioUnits[static_cast<size_t>(unit)];
        // The loop only sets bits, so without this a cell changed to "0" would leave its old bit
        // standing.
        d.LevelMask = d.IntrEnableMask = d.SetupMask = d.TestMask = 0;
        for (int i = 0; i < DioInputs; ++i) {
            const int r = i + 1;
            // Input 3 gives 8. A cell counts as set only when it reads exactly "1"; an empty cell
            // or other text leaves the bit 0.
            const auto bit = static_cast<uint16_t>(1u << i);
            if (CellText(grid, r, 3) == "1") d.LevelMask |= bit;
            if (CellText(grid, r, 4) == "1") d.IntrEnableMask |= bit;
            if (CellText(grid, r, 5) == "1") d.SetupMask |= bit;
            if (CellText(grid, r, 6) == "1") d.TestMask |= bit;
            d.Names[static_cast<size_t>(i)] = CutShort(CellText(grid, r, 2), InputNameMax);
        }
    }
}

// Unit 2, output 3 gives "CBoxOut3_IO2": the output comes first, while the setting's name in
// DioOutputRows puts the unit first, "DIo2Output3".
std::string DioOutputBox(int unit, int output) {
    return "CBoxOut" + std::to_string(output) + "_IO" + std::to_string(unit);
}

const TSettingRows& DioOutputRows() {
    // Built once at the first call: 3 units of 8 outputs make 24 rows, unit by unit.
    static const TSettingRows rows = [] {
        TSettingRows r;
        for (int unit = 1; unit <= 3; ++unit)
            for (int o = 0; o < 8; ++o)
                r.push_back(Row(DioOutputBox(unit, o), "DIo" + std::to_string(unit) + "Output" + std::to_string(o),
                                Shown::X));
        return r;
    }();
    return rows;
}

const TSettingRows& DioSettingRows() {
    // The order of the rows is part of the behaviour, as the check of duration against interval
    // depends on it; add new rows without parting or swapping those two.
    static const TSettingRows rows = [] {
        TSettingRows r = {
            // Shown and taken back alike: an unchanged box keeps the setting.
            Row("ChBoxIoClampOnIdleOpen", "ClampOnIdleOpen", Shown::B),
            // The pulse ends before the next one is due; judged before the
            // period is taken, while the period's setting is the stored one.
            Row("EditIoLubDuration", "LubricationDuration", Shown::I)
                .Message()
                .Below("EditIoLubInterval", "LubricationInterval"),
            Row("EditIoLubInterval", "LubricationInterval", Shown::I).Message(),
            Row("ChBoxIoLubOnIdleOn", "LubricationOnIdle", Shown::B),
            Row("ChBoxIoLubOnWaitOn", "LubricationOnWait", Shown::B),
            Row("ChBoxIoLubOnRunOn", "LubricationOnRun", Shown::B),
            Row("ChBoxIoRotAxisLockOnIdleOpen", "RotAxisLockOnIdleOpen", Shown::B),
            Row("EditIoRotAxisUnlockDelay", "RotAxisUnlockDelay", Shown::I).Message(),
            Row("EditIoRotAxisLockDelay", "RotAxisLockDelay", Shown::I).Message(),
            Row("ChBoxIoSPindleCCWOnIdleOpen", "SpindleCCWOnIdleOpen", Shown::B),
            Row("CBoxDioDisabAlter", "AxisDisableAlter", Shown::X),
        };
        for (const char* a : kDisableAxes)
            r.push_back(Row(std::string("ChBoxIoOnIdleOpenDisab") + a, std::string("AxisDisabOnIdleOpen") + a, Shown::B));
        for (const char* a : kDisableAxes)
            r.push_back(Row(std::string("EditIoDelayDisab") + a, std::string("AxisDisabDelay") + a, Shown::I));
        // These rows come from SlaveInput because a plain number row could not show or take "N".
        for (int axis = 0; axis < DisableAxisCount; ++axis) r.push_back(SlaveInput(axis));
        return r;
    }();
    return rows;
}

}  // namespace tolvex
