/*
 * Converts one input's set points, thresholds and raw reading into pixel shapes. BuildLinGraph
 * sets up the axes, which place values across and table indexes upward, and passes everything it
 * draws except the grid and the diagonal through them. The shaded bands and the marker's colour
 * come from the same threshold fields. No state is kept between calls.
 */
#include "settings/analog/LinGraph.h"

#include <algorithm>
#include <cmath>

namespace tolvex {
namespace {

constexpr int kNoOutput = 4;
constexpr int kLast = LinTableSize - 1;

// Coordinates of values far off the picture still have to fit an int and
// draw as a line leaving it.
int Pixel(long double v, int size) {
    // Infinities need their own answer before the cast, and NaN, which fails the comparison, goes
    // to the low side.
    if (!std::isfinite(v)) return v > 0 ? 2 * size : -size;
    return static_cast<int>(std::clamp<long double>(std::trunc(v), -size, 2.0L * size));
}

struct Axes {
    int w, h;
    long double scale;
    int X(long double value) const { return Pixel(value * w / scale, w); }
    // Screen rows count downward, so the index is negated and added to the height: with h = 400,
    // index 0 lies at 400, index 250 at 300 and index 1000 at 0.
    int Y(long double index) const { return h + Pixel(-index * h / kLast, h); }
};

bool Inside(const TAioInput& in, int raw) {
    const long double q = in.ThSel == 0 ? raw / 100.0L : in.LinTab[static_cast<size_t>(raw)];
    // Both comparisons are strict, so a reading exactly on a threshold counts as outside.
    return in.ThLo < q && q < in.ThHi;
}

void Bands(const TAioInput& in, const Axes& a, std::vector<TGraphBand>& out) {
    if (in.ThOut >= kNoOutput) return;
    const bool window = in.ThWin != 0;
    if (in.ThSel == 0) {
        // Thresholds in volts become table indexes by the factor 100, so 2 V is index 200. The
        // higher threshold has the smaller y, which is why its band edge comes first from the top.
        const int hi = a.Y(in.ThHi * 100), lo = a.Y(in.ThLo * 100);
        out.push_back({0, 0, a.w, hi, !window});
        out.push_back({0, hi, a.w, lo, window});
        out.push_back({0, lo, a.w, a.h, !window});
    } else {
        const int lo = a.X(in.ThLo), hi = a.X(in.ThHi);
        out.push_back({0, 0, lo, a.h, !window});
        out.push_back({lo, 0, hi, a.h, window});
        out.push_back({hi, 0, a.w, a.h, !window});
    }
}

}  // namespace

bool ReadingActive(const TAioInput& in, int raw) {
    if (in.ThOut >= kNoOutput) return false;
    raw = std::clamp(raw, 0, kLast);
    return Inside(in, raw) == (in.ThWin != 0);
}

TLinGraph BuildLinGraph(const TAioInput& in, int raw, long double scale, int width, int height) {
    raw = std::clamp(raw, 0, kLast);
    const Axes a{width, height, scale > 0 && std::isfinite(scale) ? scale : 1};
    TLinGraph g;
    g.width = width;
    g.height = height;
    Bands(in, a, g.bands);
    for (int i = 1; i <= 10; ++i) {
        // The integer division comes first, which keeps the spacing even: a width of 305 gives
        // lines at 30, 60 and so on up to 300.
        g.gridX.push_back(width / 10 * i);
        g.gridY.push_back(height / 10 * i);
    }
    g.diagonalFrom = {0, width};
    g.diagonalTo = {height, 0};
    // Both ends of the table enter the line whether set or not; the entries between them need a
    // set point.
    for (int k = 0; k <= kLast; ++k)
        if (k == 0 || k == kLast || in.LinPoints[static_cast<size_t>(k)] > LinNoPoint)
            g.polyline.push_back({a.X(in.LinPoints[static_cast<size_t>(k)]), a.Y(k)});
    g.marker = {a.X(in.LinTab[static_cast<size_t>(raw)]), a.Y(raw)};
    g.markerColour = in.ThOut >= kNoOutput ? GraphBlack : ReadingActive(in, raw) ? GraphRed : GraphGreen;
    return g;
}

}  // namespace tolvex
