// Rows of the page "Výměna": the changer's switches, the magazine size and
// the grid of the park and magazine positions.
#include <algorithm>

#include "base/AxisHelpers.h"
#include "config/Glob.h"
#include "tools/ToolStartSeam.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

const char* const kAxes[4] = {"X", "Y", "Z", "A"};

// A position the machine must reach without a changer of its own: X, Y and
// A not negative, Z not positive, and within Ip1's travel whether the cell
// was taken or not. With an automatic changer a magazine position may lie
// anywhere (the park position never).
TSettingRow PositionCell(const std::string& key, long double& value, int row, int axis, bool park) {
    return Row(ChangeGrid, key, Shown::F).Cell(row, axis + 1).Message().TakeBy(
        [&value, axis, park](const TControlValue& c) {
            const bool free = !park && ChangerInPass();
            const int sign = free ? AnySign : axis == 2 ? NotPositive : NotNegative;
            const Taken t = TakeNumber(c.text, &value, sign, true);
            if (free) return t;
            const long double limit = Glob.Limit[0][static_cast<size_t>(axis)];
            value = axis == 2 ? std::max(value, limit) : std::min(value, limit);
            return t;
        });
}

TSettingRows MakeRows() {
    TSettingRows rows = {
        Row("ChBoxAutomatChange", "AutomatickaVymena", Shown::B),
        Row("ChBoxAllowManTools", "AllowManTools", Shown::B),
        Row("ChBoxShowSpinState", "ShowSpinState", Shown::B),
        Row("ChBoxAtcMeaAfterTC", "MeaAfterTC", Shown::B),
        Row("ChBoxRetractToZero", "RetractToZero", Shown::B),
        Row("ChBoxAtcReturnFromTC", "ReturnFromToolChange", Shown::B),
        Row("CboxMaxToolPos", "MaxToolPos", Shown::X),
    };
    for (int a = 0; a < 4; ++a) rows.push_back(Row(std::string("ChBoxUsePark") + kAxes[a], std::string("UsePark") + kAxes[a], Shown::B));
    for (int a = 0; a < 4; ++a)
        rows.push_back(Row(std::string("ChBoxuseTCPos") + kAxes[a], std::string("UseTCPos") + kAxes[a], Shown::B));
    TRVymenaNastroje& t = Glob.RVymenaNastroje;
    for (int a = 0; a < 4; ++a)
        rows.push_back(PositionCell(std::string("Park") + kAxes[a], AxisOf(t.Park, a), 1, a, true));
    for (int p = 1; p <= MagazineSize; ++p)
        for (int a = 0; a < 4; ++a)
            rows.push_back(PositionCell("PosTool" + std::to_string(p) + kAxes[a],
                                        AxisOf(t.PosTool[static_cast<size_t>(p)], a), p + 1, a, false));
    return rows;
}

}  // namespace

const TSettingRows& ToolChangeRows() {
    static const TSettingRows rows = MakeRows();
    return rows;
}

void AfterToolChange() {
    if (!Glob.RVymenaNastroje.AutomatickaVymena && !Glob.InputTClamp) ToolStartServices().ClearToolCorrections();
}

}  // namespace tolvex
