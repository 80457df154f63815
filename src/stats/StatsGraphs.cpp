/*
 * Draws the homing history of one axis and the spindle speed history as bars, and returns the
 * texts for the labels beside them. Both graphs look for the first unwritten entry, let RangeOf
 * choose how many entries to show and how wide, and take the scale from the largest absolute
 * value. Entry 0 goes at the right edge and higher indexes follow to the left. Drawing order
 * matters, since later lines, boxes and texts cover the bars.
 */
#include "stats/StatsGraphs.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/TextHelpers.h"

namespace tolvex {
namespace {

constexpr long double kFailed = 9999;    // the axis failed its homing
// Both markers sit in the history among real travels, so they must be kept out of the extremes and
// tested before a value is turned into a bar height.
constexpr long double kNotMeasured = 8888;

// Which entries a graph shows and how wide each one's bar is.
struct ShownRange {
    // Makes the data range label show the image width instead of the number of entries.
    bool full = false;
    int last = -1;  // index of the oldest entry shown
    int step = 1;
};

int RoundedStep(int width, int entries) {
    // No entry to spread over the width: one bar as wide as the image.
    if (entries <= 0) return width;
    // Halves round to the even number in the default rounding mode: 300 pixels for 120 entries
    // give 2.5 and so 2. The result stays at least 1 because RangeOf never passes more entries
    // than there are pixels.
    return static_cast<int>(std::nearbyint(static_cast<long double>(width) / entries));
}

// `count` entries, the first unwritten one at `firstEmpty` (count when none);
// `beyondWidthWritten`: the entry at index W was written.
ShownRange RangeOf(int width, int count, int firstEmpty, bool beyondWidthWritten) {
    ShownRange s;
    // Full means either that the written entries reach past the width or that no unwritten entry
    // is left.
    if ((width < count && beyondWidthWritten) || firstEmpty >= count) {
        s.full = true;
        s.last = count - 1;
        s.step = width < count ? 1 : RoundedStep(width, count - 1);
    } else {
        // With 120 of 500 entries written and a width of 300, last is 119 and each bar is 2 pixels
        // wide. With nothing written last is -1, and the drawing loops do not run.
        s.last = firstEmpty - 1;
        s.step = RoundedStep(width, s.last + 1);
    }
    return s;
}

// Millimetres per pixel for a full range `d` over `pixels`; never 0 or below,
// so a graph whose values are all 0 or below still has a scale.
long double ScaleOf(long double d, long double pixels) { return d > 0 ? d / pixels : 1; }

// Callers decide whether a value is known by checking that an extreme has left its starting value
// of 9999 or -9999.
std::string MmText(long double value, bool known) {
    return (known ? Trim(FormatFixed4(value)) : std::string("---.----")) + "  (mm)";
}

// Called after the bars, so that the line runs over them and the box clears the space for the
// digit.
void ZeroLine(GraphCanvas& c, int y, int boxTop, int boxBottom, int textX, int textY, uint32_t textColour) {
    c.Line(15, y, c.W, y, gc::Lime, PenStyle::DashDot);
    c.Box(2, boxTop, 12, boxBottom, gc::Black);
    c.Text(textX, textY, "0", textColour);
}

}  // namespace

HomingGraphLabels DrawAxisHistory(GraphCanvas& c, const TRstatistic& r, const TRMeaStat& m, int axis,
                                  long double filter) {
    const int W = c.W, H = c.H, C = H / 2;
    // An axis outside the range is moved to the nearest end, so 7 draws axis 3.
    const auto a = static_cast<size_t>(std::clamp(axis, 0, 3));
    HomingGraphLabels labels;
    labels.RefCnt = std::to_string(r.RefCnt);
    c.FillAll(gc::Black);
    const auto& dist = m.DistHistory;
    const int count = static_cast<int>(dist.size());
    // Up to two homings leave just the zero line, and the four distance labels show 0 instead of
    // dashes.
    if (r.RefCnt <= 2 || count == 0) {
        labels.DataRange = std::to_string(W);
        labels.MaxDist = labels.MinDist = labels.MaxSum = labels.MinSum = MmText(0, true);
        ZeroLine(c, C, C - 7, C + 8, 3, C - 5, gc::Black);
        return labels;
    }
    int firstEmpty = count;
    for (int i = 0; i < count; ++i)
        if (dist[static_cast<size_t>(i)][a] == kUnwrittenEntry) {
            firstEmpty = i;
            break;
        }
    // The entry at index W counts as written if any of its axes holds a value, not just the one
    // drawn.
    bool beyond = false;
    if (W < count)
        for (long double v : dist[static_cast<size_t>(W)]) beyond = beyond || v != kUnwrittenEntry;
    const ShownRange s = RangeOf(W, count, firstEmpty, beyond);

    // The extremes start crossed over. If no travel gets past the filter they keep these values
    // and d becomes 9999, which the corner texts and labels below take as nothing measured.
    long double mn = 9999, mx = -9999;
    for (int i = 0; i < firstEmpty; ++i) {
        const long double v = dist[static_cast<size_t>(i)][a];
        // The comparison is signed: with a filter of 5, a travel of 7 is left out while -7 still
        // counts. The second test keeps the 8888 and 9999 markers out even under a larger filter.
        if (v > filter || v > kNotMeasured - 1) continue;
        mn = std::min(mn, v);
        mx = std::max(mx, v);
    }
    const long double d = std::max(std::fabs(mn), std::fabs(mx));
    // Leaves 8 pixels free above and below. For H = 216 and d = 0.5 there are 100 pixels per side,
    // so 0.005 mm per pixel, and a travel of 0.25 ends about 50 pixels above the middle.
    long double scale = ScaleOf(d, (H - 16) / 2.0L);
    // Captures scale by reference, so the new scale set for the sums further down applies to this
    // function too. The minus sign makes positive values go up, as pixel rows count downwards.
    auto y = [&](long double v) { return C + PixelOf(-v / scale); };

    if (d > 0)
        for (int i = 0; i <= s.last && i < count; ++i) {
            // Neighbouring bars join without a gap: with W = 300 and step 3, entry 0 fills columns
            // 298 to 296 and entry 1 fills 295 to 293.
            const int x = W - s.step * i - 1;
            const long double v = dist[static_cast<size_t>(i)][a];
            for (int col = x - 1; col >= x - s.step; --col) {
                // Markers become columns of full height, in maroon or gray, and must be handled
                // before y(), which would treat them as distances.
                if (v == kFailed)
                    c.Line(col, 8, col, H - 8, gc::Maroon);
                else if (v == kNotMeasured || v == kUnwrittenEntry)
                    c.Line(col, 8, col, H - 8, gc::Gray);
                else if (y(v) == C)
                    c.Line(col, C + 2, col, C - 3, gc::Lime);
                else if (y(v) > C - 3 && y(v) < C + 3)
                    c.Line(col, C + 2, col, C - 3, gc::Green);
                else
                    c.Line(col, C, col, y(v), gc::Green);
            }
        }
    c.Line(40, 8, W, 8, gc::Lime, PenStyle::Dot);
    c.Line(40, H - 8, W, H - 8, gc::Lime, PenStyle::Dot);

    const auto& sums = m.SumHistory;
    long double smn = 9999, smx = -9999;
    for (const TRefAxes& e : sums) {
        if (e[a] == kUnwrittenEntry) break;
        smn = std::min(smn, e[a]);
        smx = std::max(smx, e[a]);
    }
    const long double sAbs = std::max(std::fabs(smn), std::fabs(smx));
    // The sums get a scale of their own, which is possible only because the bars are already
    // drawn. Red curve and green bars therefore cannot be compared by height; the corner texts
    // give the full range of each.
    if (sAbs > 0) scale = ScaleOf(sAbs, (H - 16) / 2.0L);
    // With no sum written sAbs is still 9999, and there is no curve to draw.
    if (sAbs > 0 && sAbs < 9999 && !sums.empty()) {
        // The curve starts at the right edge and then has one point near the middle of each bar:
        // for W = 300 and step 10 the columns are 300, 295, 285 and so on.
        std::vector<std::pair<int, int>> pts{{W, y(sums[0][a])}};
        for (int i = 0; i <= s.last && i < static_cast<int>(sums.size()); ++i)
            pts.emplace_back(W + s.step / 2 - (i + 1) * s.step, y(sums[static_cast<size_t>(i)][a]));
        c.Polyline(std::move(pts), gc::Red, 1);
    }
    if (d != 9999) {
        c.Box(2, 2, 90, 15, gc::Black);
        c.Text(7, 2, Trim(FormatFixed4(d)), gc::Green);
        c.Text(50, 2, Trim(FormatFixed4(sAbs)), gc::Red);
        c.Box(2, H - 15, 90, H - 2, gc::Black);
        c.Text(7, H - 15, Trim(FormatFixed4(-d)), gc::Lime);
        c.Text(50, H - 15, Trim(FormatFixed4(-sAbs)), gc::Red);
    }
    labels.DataRange = std::to_string(s.full ? W : s.last + 1);
    labels.MaxDist = MmText(mx, mx != -9999);
    labels.MinDist = MmText(mn, mn != 9999);
    labels.MaxSum = MmText(smx, smx != -9999);
    labels.MinSum = MmText(smn, smn != 9999);
    ZeroLine(c, C, C - 7, C + 8, 3, C - 5, gc::Black);
    return labels;
}

SpindleGraphLabels DrawSpindleGraph(GraphCanvas& c, const TRstatistic& r) {
    const int W = c.W, H = c.H, C = H / 2;
    SpindleGraphLabels labels;
    // SpinStart includes the counterclockwise starts, so 10 starts with 4 of them counterclockwise
    // show as 6 clockwise.
    labels.StartCw = std::to_string(r.SpinStart - r.SpinCCWStart);
    labels.StartCcw = std::to_string(r.SpinCCWStart);
    labels.DataRange = "0";
    labels.MaxSpeed = labels.MinSpeed = "0";
    c.FillAll(gc::Black);
    const auto& hist = r.SpinHist;
    const int count = static_cast<int>(hist.size());
    const int empty = static_cast<int>(kUnwrittenEntry);
    // Remains true when there is too little data, which puts the zero line of an empty graph at
    // the bottom.
    bool oneSided = true;
    if (r.SpinStart > 2 && count > 0) {
        int firstEmpty = count;
        for (int i = 0; i < count; ++i)
            if (hist[static_cast<size_t>(i)] == empty) {
                firstEmpty = i;
                break;
            }
        // The width test comes first because index W exists only when the history is longer than
        // the image is wide.
        const ShownRange s = RangeOf(W, count, firstEmpty, W < count && hist[static_cast<size_t>(W)] != empty);
        long double mn = 9999, mx = -9999;
        for (int i = 0; i < firstEmpty; ++i) {
            mn = std::min<long double>(mn, hist[static_cast<size_t>(i)]);
            mx = std::max<long double>(mx, hist[static_cast<size_t>(i)]);
        }
        // Without a negative speed the bars get the full height: for H = 216 that is 200 pixels up
        // from row 208, otherwise 100 pixels to each side of row 108.
        oneSided = mn >= 0;
        const long double d = std::max(std::fabs(mn), std::fabs(mx));
        const long double scale = ScaleOf(d, oneSided ? H - 16.0L : (H - 16) / 2.0L);
        const int base = oneSided ? H - 8 : C;
        for (int i = 0; i <= s.last && i < count; ++i) {
            const int v = hist[static_cast<size_t>(i)];
            if (v == empty) continue;
            const int x = W - s.step * i - 1;
            const int y = base + PixelOf(-v / scale);
            for (int col = x - 1; col >= x - s.step; --col) {
                // The colour depends on the column and not on the entry, so wide bars appear
                // striped.
                const uint32_t colour = (col & 1) ? gc::Green : gc::DarkGreen;
                if (y > C - 3 && y < C + 3)
                    c.Line(col, oneSided ? H - 6 : C + 2, col, C - 3, colour);
                else
                    c.Line(col, base, col, y, colour);
            }
        }
        c.Line(40, 8, W, 8, gc::Lime, PenStyle::Dot);
        c.Box(2, 2, 45, 15, gc::Black);
        c.Text(10, 2, std::to_string(static_cast<int64_t>(d)), gc::Lime);
        if (!oneSided) {
            c.Line(40, H - 8, W, H - 8, gc::Lime, PenStyle::Dot);
            c.Box(2, H - 15, 45, H - 2, gc::Black);
            c.Text(10, H - 15, std::to_string(-static_cast<int64_t>(d)), gc::Lime);
        }
        labels.DataRange = s.last <= 0 ? "0" : std::to_string(s.full ? W : s.last + 1);
        labels.MaxSpeed = std::to_string(static_cast<int64_t>(mx));
        labels.MinSpeed = std::to_string(static_cast<int64_t>(mn));
    }
    if (oneSided)
        ZeroLine(c, H - 8, H - 15, H - 2, 7, H - 15, gc::Black);
    else
        ZeroLine(c, C, C - 7, C + 8, 3, C - 5, gc::Black);
    return labels;
}

bool RefFilterFromText(const std::string& text, long double& filter) {
    long double v = 0;
    // Writing the test as !(v > 0) also turns down NaN. The caller's filter is assigned only after
    // both checks, so a bad entry leaves the old one in force.
    if (!ParseNumber(Trim(text), v, 0, false) || !(v > 0)) return false;
    filter = v;
    return true;
}

}  // namespace tolvex
