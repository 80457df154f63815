#include "cam/ToolPassGrid.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"

namespace tolvex {
namespace {

constexpr const char* kColumnLabels[PassGridColumns] = {"", "Hloubka", "Zápich", "Posuv", "Otáčky"};

bool FeedInMinutes() { return Glob.FeedUnitmmpm == 1; }

bool NonNegative(const std::string& text, long double& value) {
    return !text.empty() && ParseNumber(text, value, 1, false) == 1;
}

bool AnySign(const std::string& text, long double& value) {
    return !text.empty() && ParseNumber(text, value, 0, false) == 1;
}

// A row of four non-negative numbers, as the constant increment looks for.
bool CompleteRow(const PassGridRow& row) {
    long double v = 0;
    for (int c = 1; c < PassGridColumns; ++c)
        if (!NonNegative(row[static_cast<size_t>(c)], v)) return false;
    return true;
}

// A feed typed in mm/min is kept in mm/s, which the passes' lines write to
// twelve decimals: 5 mm/min as 0.083333333333. It is kept as those lines
// will read it back, so the drawing holds after its next load what it held
// before the save.
long double AsThePassLinesKeepIt(long double feed) {
    long double kept = feed;
    ParseNumber(FloatToTrimStr(feed), kept, 0, false);
    return kept;
}

// The plunge feed as typed into mm/s: "?" is the class's own feed (-1), and
// only a positive feed is a feed to convert.
long double StoredPlungeFeed(long double shown) {
    return shown > 0 && FeedInMinutes() ? AsThePassLinesKeepIt(shown / 60) : shown;
}
long double StoredFeed(long double shown) { return FeedInMinutes() ? AsThePassLinesKeepIt(shown / 60) : shown; }

// A feed kept in mm/s, shown in the operator's unit. Twelve decimals of mm/s
// leave the tenth decimal of mm/min uncertain (5 mm/min comes back as
// 4.99999999998): in mm/min a feed is shown to nine decimals.
std::string ShownFeed(long double feed) {
    if (!FeedInMinutes()) return GeneralNumber(feed);
    const long double perMinute = feed * 60;
    return GeneralNumber(std::nearbyint(perMinute * 1e9L) / 1e9L);
}

void EmptyPass(RToolPass& p) {
    p.Hloubka = -1;
    p.Zapich = -1;
    p.Posuv = 0.888L;
    p.Otacky = 8888;
}

}  // namespace

std::string GeneralNumber(long double value) { return FormatCfgReal(value); }

std::string ThreeDecimals(long double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3Lf", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

void ClearPassGrid(PassGrid& grid) {
    grid.assign(ToolPassCount, PassGridRow{});
    for (int p = 1; p <= ToolPassCount; ++p) grid[static_cast<size_t>(p - 1)][0] = std::to_string(p) + ".";
}

void PassesToGrid(int n, PassGrid& grid) {
    if (n < 1 || n > ToolLayerCount) return;
    ClearPassGrid(grid);
    const TRTool& t = Glob.RTool[static_cast<size_t>(n)];
    for (int p = 1; p <= ToolPassCount; ++p) {
        const RToolPass& pass = t.Passes[static_cast<size_t>(p)];
        if (!PassInUse(pass)) continue;
        PassGridRow& row = grid[static_cast<size_t>(p - 1)];
        row[1] = GeneralNumber(pass.Hloubka);
        row[2] = pass.Zapich == -1 ? StrToolDlgUnknownFeed : ShownFeed(pass.Zapich);
        row[3] = ShownFeed(pass.Posuv);
        row[4] = GeneralNumber(pass.Otacky);
    }
}

void GridToPasses(int n, const PassGrid& grid) {
    if (n < 1 || n > ToolLayerCount) return;
    TRTool& t = Glob.RTool[static_cast<size_t>(n)];
    for (int p = 1; p <= ToolPassCount; ++p) EmptyPass(t.Passes[static_cast<size_t>(p)]);
    for (size_t r = 0; r < grid.size() && r < static_cast<size_t>(ToolPassCount); ++r) {
        const PassGridRow& row = grid[r];
        long double depth = 0, plunge = 0, feed = 0, speed = 0;
        if (!NonNegative(row[1], depth)) break;
        if (row[2] == StrToolDlgUnknownFeed)
            plunge = -1;
        else if (!AnySign(row[2], plunge))
            break;
        if (!NonNegative(row[3], feed) || !NonNegative(row[4], speed)) break;
        RToolPass& pass = t.Passes[r + 1];
        pass.Hloubka = depth;
        pass.Zapich = StoredPlungeFeed(plunge);
        pass.Posuv = StoredFeed(feed);
        pass.Otacky = speed;
    }
}

bool EdgeLengthFits(int n) {
    if (n < 1 || n > ToolLayerCount) return true;
    const TRTool& t = Glob.RTool[static_cast<size_t>(n)];
    int last = 0;
    for (int p = ToolPassCount; p >= 1; --p)
        if (PassInUse(t.Passes[static_cast<size_t>(p)])) {
            last = p;
            break;
        }
    long double before = 0;
    for (int p = 1; p <= last; ++p) {
        const long double depth = t.Passes[static_cast<size_t>(p)].Hloubka;
        if (depth - before > t.DelkaBritu) {
            Log.AddSysLog("Err:Short tool Edge", 6001);
            ShowMsg(Msg(14), MkError, MbOk);
            return false;
        }
        before = depth;
    }
    return true;
}

bool ConstantDepthIncrement(int n, const PassGrid& grid) {
    if (n < 1 || n > ToolLayerCount || grid.size() < 254) return false;
    int last = -1;
    for (int r = 253; r >= 1; --r)
        if (CompleteRow(grid[static_cast<size_t>(r)])) {
            last = r;
            break;
        }
    if (last < 1) return false;
    const PassGridRow& rowL = grid[static_cast<size_t>(last)];
    long double d = 0, first = 0, plunge = 0, feed = 0, speed = 0;
    NonNegative(rowL[1], d);
    NonNegative(rowL[2], plunge);
    NonNegative(rowL[3], feed);
    NonNegative(rowL[4], speed);
    if (!NonNegative(grid[0][1], first)) first = 0;
    TRTool& t = Glob.RTool[static_cast<size_t>(n)];
    for (int k = 0; k <= last; ++k) {
        RToolPass& pass = t.Passes[static_cast<size_t>(k + 1)];
        pass.Hloubka = first < 1e-6L ? d * (k + 1) / (last + 1) : (d - first) * k / last + first;
        pass.Zapich = StoredPlungeFeed(plunge);
        pass.Posuv = StoredFeed(feed);
        pass.Otacky = speed;
    }
    return true;
}

bool EditPassCell(PassGrid& grid, int row, int column, const std::string& plungeUnit,
                  const std::string& feedUnit, const std::string& columnLabel) {
    if (row < 0 || static_cast<size_t>(row) >= grid.size() || column < 1 || column >= PassGridColumns) return false;
    const std::string units[PassGridColumns] = {"", "(mm)", plungeUnit, feedUnit, "(1/min)"};
    std::string& cell = grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
    const std::string label = columnLabel.empty() ? kColumnLabels[column] : columnLabel;
    const Answer a = AskNumber(label + " " + units[column], cell);
    if (a.result != MrOk) return false;
    // The grid is edited only through the keypad: "?" there is the only way
    // back to the object class's own plunge feed once a pass had one of its own.
    if (column == 2 && Trim(a.text) == StrToolDlgUnknownFeed) {
        cell = StrToolDlgUnknownFeed;
        return true;
    }
    long double value = 0;
    if (a.text.empty() || ParseNumber(a.text, value, 0, false) != 1) return false;
    // The passes' lines keep every value at 0 or more, the plunge feed also
    // at -1, the class's own. A negative number in a cell would end the
    // table there at OK and drop the passes below it, or be read back at
    // the next load as another feed: it is refused, named by its column.
    if (column == 2 && value == -1) {
        cell = StrToolDlgUnknownFeed;
        return true;
    }
    if (value < 0) {
        ShowMsg(Msg(74) + label, MkError, MbOk);
        return false;
    }
    cell = FloatToTrimStr(value);
    return true;
}

}  // namespace tolvex
