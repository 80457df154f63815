/*
 * Draws the independent Z traces and the polar probe plot onto GraphCanvas images, and edits the
 * probe list behind the latter. DrawIndepZGraphs puts the sample ring into time order and passes
 * the same list to LevelTrace and ValueTrace, so the five images share one time axis. For the
 * probes, ProbeListItems yields the entry indexes that the plot, the zoom and the deletion take;
 * MembersOf turns such an index into the range of a whole series for all of them. Deletion shifts
 * entries, so indexes obtained earlier must be fetched again after it.
 */
#include "stats/StatsPlots.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// ---- independent Z ----

void TraceGrid(GraphCanvas& c, bool horizontal) {
    // The dotted lines at 8 and H - 8 mark the high and low level at which the traces are drawn.
    // They begin at x = 22, clear of the caption boxes, which end at x = 19.
    for (int x = 15; x < c.W; x += 15) c.Line(x, 0, x, c.H, gc::DarkGray);
    if (horizontal)
        for (int y = 15; y < c.H; y += 15) c.Line(0, y, c.W, y, gc::DarkGray);
    c.Line(22, 8, c.W, 8, gc::Lime, PenStyle::Dot);
    c.Line(22, c.H - 8, c.W, c.H - 8, gc::Lime, PenStyle::Dot);
}

void Captions(GraphCanvas& c, const char* top, const char* bottom) {
    // The black box wipes the grid behind the letters, so the captions have to be drawn after
    // TraceGrid.
    c.Box(3, 2, 3 + 16, 2 + 13, gc::Black);
    c.Text(3, 2, top, gc::Yellow);
    c.Box(3, c.H - 15, 3 + 16, c.H - 2, gc::Black);
    c.Text(3, c.H - 15, bottom, gc::Yellow);
}

// A level trace: a vertical line where the level changes, a segment one
// step wide at each sample's level.
template <class LevelY>
void LevelTrace(GraphCanvas& c, const std::vector<const TIndepZSample*>& samples, bool firstSetsLevel, int step,
                LevelY levelY) {
    if (samples.empty()) return;
    int prev = levelY(*samples.front());
    int x = 0;
    // With firstSetsLevel the first sample only gives the starting level and takes no width, so
    // three samples at step 10 fill 0 to 20. Without it they fill 0 to 30, and the first one draws
    // no vertical line, as prev already equals its level.
    for (size_t i = firstSetsLevel ? 1 : 0; i < samples.size(); ++i) {
        const int y = levelY(*samples[i]);
        if (y != prev) c.Line(x, prev, x, y, gc::Yellow);
        c.Line(x, y, x + step, y, gc::Yellow);
        x += step;
        prev = y;
    }
}

template <class ValueY>
void ValueTrace(GraphCanvas& c, const std::vector<const TIndepZSample*>& samples, bool firstSetsLevel, int step,
                int startY, uint32_t colour, ValueY valueY) {
    // Unlike a level trace this joins the values with sloping lines, so the caller supplies the
    // height at x = 0 from which the first line starts.
    int prev = startY;
    int x = 0;
    for (size_t i = firstSetsLevel ? 1 : 0; i < samples.size(); ++i) {
        const int y = valueY(*samples[i]);
        c.Line(x, prev, x + step, y, colour);
        x += step;
        prev = y;
    }
}

std::string FloatText(long double v) {
    std::string t = FloatToTrimStr(v);
    // The plain conversion writes whole numbers without a decimal part.
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.resize(t.size() - 2);
    return t;
}

// ---- probe characteristics ----

bool IsListedSeriesName(const std::string& name, std::string& listed) {
    // Only the series' own upper-case "/S" marks a member; a "/s" the
    // operator wrote in a name leaves it listed as it stands.
    if (name.find("/S") == std::string::npos) {
        listed = name;
        return true;
    }
    // Of a series only the "/S0" entry is listed: "Ruby/S0" gives "Ruby", while "Ruby/S1" returns
    // false and leaves listed untouched. name.back() is valid here, since a name containing "/S"
    // is not empty.
    if (!std::isdigit(static_cast<unsigned char>(name.back())) || name.find("/S0") == std::string::npos)
        return false;
    const std::string upper = UpperCaseStr(name);
    listed.clear();
    for (size_t i = 0; i < name.size();) {
        if (i + 3 <= name.size() && upper.compare(i, 3, "/S0") == 0) {
            i += 3;
            continue;
        }
        listed += name[i++];
    }
    listed = Trim(listed);
    return true;
}

// The entries an item draws: a series is its SpreadCnt consecutive entries.
std::pair<size_t, size_t> MembersOf(const TRstatistic& r, int entry) {
    // The range is half open. An index outside the list gives the empty range {0, 0}, which the
    // callers treat as nothing to do. Entry 4 with SpreadCnt 3 gives {4, 7}, cut to {4, 6} when
    // the list has only 6 entries. The index should be that of the first member, as counting
    // starts there.
    if (entry < 0 || static_cast<size_t>(entry) >= r.ProbeChars.size()) return {0, 0};
    const auto first = static_cast<size_t>(entry);
    const TRProbeChar& p = r.ProbeChars[first];
    const size_t count = p.SpreadCnt > 0 ? static_cast<size_t>(p.SpreadCnt) : 1;
    return {first, std::min(r.ProbeChars.size(), first + count)};
}

size_t PointCount(const TRProbeChar& p) {
    // PtCount may be negative or exceed the stored points; the smaller number is taken so that
    // loops over Pts stay in bounds.
    return p.PtCount > 0 ? std::min(static_cast<size_t>(p.PtCount), p.Pts.size()) : 0;
}

struct Deviations {
    // Start values beyond the expected range, so the first deviation replaces both. Without any
    // point Full returns 999, which still gives PlotScale a positive span at offset 0.
    long double min = 999, max = -999;
    long double Full() const { return std::max(std::fabs(min), std::fabs(max)); }
};

Deviations DeviationsOf(const TRstatistic& r, const std::vector<int>& checked) {
    Deviations d;
    for (int entry : checked) {
        const auto [from, to] = MembersOf(r, entry);
        for (size_t e = from; e < to; ++e) {
            const TRProbeChar& p = r.ProbeChars[e];
            for (size_t i = 0; i < PointCount(p); ++i) {
                // Pts are distances from the centre and CalD is a diameter, hence the halving: a
                // touch at 10.02 with a ring of 20 deviates by 0.02.
                const long double dev = p.Pts[i] - p.CalD / 2;
                d.min = std::min(d.min, dev);
                d.max = std::max(d.max, dev);
            }
        }
    }
    return d;
}

// Millimetres by which one zoom step changes the span up to the fifth ring, which is 0.001 mm for
// each ring.
constexpr long double kZoomStep = 0.005L;

// Millimetres per pixel: the full deviation reaches the fifth ring (90 px).
long double PlotScale(long double full, long double offset) {
    // A full deviation of 0.045 mm at offset 0 gives 0.0005 mm per pixel, so that deviation lies
    // 90 px from the base circle. A span of zero or less would divide by zero or mirror the curve,
    // so one zoom step stands in for it.
    const long double span = full + offset;
    return span > 0 ? span / 90 : kZoomStep / 90;
}

std::vector<std::pair<int, int>> Curve(const std::vector<long double>& values, long double calD, long double scale) {
    // Centre and base radius come from kProbePlotSize and not from the canvas, so the curve meets
    // the rings only on a canvas 420 wide and high. A value equal to the ring's radius lands on
    // the base circle, 105 px from the centre.
    const int half = kProbePlotSize / 2, r0 = kProbePlotSize / 4;
    const size_t n = values.size();
    std::vector<std::pair<int, int>> pts;
    if (n == 0) return pts;
    const long double a = 360.0L / static_cast<long double>(n);
    for (size_t i = 0; i < n; ++i) {
        const long double rad = r0 + PixelOf((values[i] - calD / 2) / scale);
        // Point 0 lies to the right of the centre. As y grows downwards, the minus sign makes the
        // following points run upwards: with four values, point 1 is at the top.
        const long double angle = -a * static_cast<long double>(i) * std::numbers::pi_v<long double> / 180;
        pts.emplace_back(half + PixelOf(rad * std::cos(angle)), half + PixelOf(rad * std::sin(angle)));
    }
    // The first point is repeated to close the curve; n is above 0 here because of the early
    // return.
    pts.push_back(pts.front());
    return pts;
}

void DrawProbeChar(GraphCanvas& c, const TRstatistic& r, int entry, long double scale) {
    const auto [from, to] = MembersOf(r, entry);
    if (from >= to) return;
    const TRProbeChar& head = r.ProbeChars[from];
    const uint32_t colour = StoredColourToRgb(head.Color);
    const size_t n = PointCount(head);
    // A single characteristic is one curve. A series is drawn as its envelope, the smallest and
    // the largest value at each point over all members.
    if (head.SpreadCnt <= 0) {
        c.Polyline(Curve({head.Pts.begin(), head.Pts.begin() + static_cast<long>(n)}, head.CalD, scale), colour, 2);
        return;
    }
    // The first member supplies the point count, colour and diameter for the whole series. The
    // start values give way to the first real distance: 10.01, 10.03 and 9.99 at one point leave
    // lo at 9.99 and hi at 10.03.
    std::vector<long double> lo(n, 4000), hi(n, -4000);
    for (size_t e = from; e < to; ++e) {
        const TRProbeChar& p = r.ProbeChars[e];
        for (size_t i = 0; i < n && i < PointCount(p); ++i) {
            lo[i] = std::min(lo[i], p.Pts[i]);
            hi[i] = std::max(hi[i], p.Pts[i]);
        }
    }
    c.Polyline(Curve(lo, head.CalD, scale), colour, 2);
    c.Polyline(Curve(hi, head.CalD, scale), colour, 2);
}

}  // namespace

IndepZGraphs DrawIndepZGraphs(const TRstatistic& r, const IndepZGraphSettings& s, int divisor, int width) {
    IndepZGraphs g;
    const auto& all = r.IndepZSamples;
    const int n = static_cast<int>(all.size());
    const int index = std::clamp(r.IndepZIndex, 0, std::max(n - 1, 0));
    // IndepZIndex is the slot to be written next. If it already holds a sample, the ring has gone
    // round and this slot is the oldest one.
    const bool wrapped = n > 0 && all[static_cast<size_t>(index)].Time != 0;
    // Integer division in pixels: a period of 20 gives 4 at divisor 5 and 6 at divisor 3. The
    // divisor is raised to at least 1 to rule out division by zero.
    const int step = s.InPeriod / std::max(divisor, 1);
    const int needed = step * (wrapped ? n : index) - 1;
    // The images are made as wide as the samples need, for example 4 * 100 - 1 = 399. With no
    // samples, a step of 0 or statistics off, the form's width is used.
    if (r.UseIndepZStat && needed > 0) g.width = needed;
    const int w = g.width > 0 ? g.width : width;
    for (int i = 0; i < kIndepZImages; ++i) {
        g.images[static_cast<size_t>(i)] = GraphCanvas(w, i == 4 ? kIndepZSpeedHeight : kIndepZLevelHeight);
        g.images[static_cast<size_t>(i)].FillAll(gc::Black);
    }
    if (!r.UseIndepZStat) {
        g.statsOff = true;
        return g;
    }
    g.Pos0 = "0 mm";
    g.PosLim = Trim(FormatFixed3(s.Limit)) + " mm";
    g.SpdSetMax = FloatText(s.RegMax) + " mm/s";
    g.SpdSetMin = FloatText(s.RegStart) + " mm/s";
    g.SpdCalcMax = FloatText(s.RegMax) + " mm/s";
    g.SpdCalcMin = "0 mm/s";
    std::vector<const TIndepZSample*> samples;
    // Oldest first: a full ring of 5 with index 2 is read as 2, 3, 4, 0, 1. Before the wrap only
    // the slots below the index hold samples, and an unwritten slot 0 means there are none.
    if (n > 0 && all[0].Time != 0) {
        if (wrapped)
            for (int i = index; i < n; ++i) samples.push_back(&all[static_cast<size_t>(i)]);
        for (int i = 0; i < index; ++i) samples.push_back(&all[static_cast<size_t>(i)]);
    }
    const char* top[4] = {"1", "1", "1", "Up"};
    const char* bottom[4] = {"0", "0", "0", "Dn"};
    for (int i = 0; i < 5; ++i) TraceGrid(g.images[static_cast<size_t>(i)], i == 4);
    for (int i = 0; i < 4; ++i) Captions(g.images[static_cast<size_t>(i)], top[i], bottom[i]);
    const bool firstSetsLevel = !wrapped;
    auto bit = [](uint8_t b, const GraphCanvas& c) { return b == 1 ? 8 : c.H - 8; };
    GraphCanvas& torch = g.images[0];
    LevelTrace(torch, samples, firstSetsLevel, step, [&](const TIndepZSample& x) { return bit(x.Torchon, torch); });
    GraphCanvas& cont = g.images[1];
    LevelTrace(cont, samples, firstSetsLevel, step, [&](const TIndepZSample& x) { return bit(x.InCont, cont); });
    GraphCanvas& cal = g.images[2];
    LevelTrace(cal, samples, firstSetsLevel, step, [&](const TIndepZSample& x) { return bit(x.InCal, cal); });
    GraphCanvas& dir = g.images[3];
    dir.Line(22, dir.H / 2, dir.W, dir.H / 2, gc::Lime, PenStyle::Dot);
    // The direction has three levels, so on a 50 px image up is at 8, down at 42 and no direction
    // on the middle line at 25.
    LevelTrace(dir, samples, firstSetsLevel, step, [&](const TIndepZSample& x) {
        return x.Dir == 1 ? 8 : x.Dir == -1 ? dir.H - 8 : dir.H / 2;
    });
    GraphCanvas& sp = g.images[4];
    const int H = sp.H;
    // Scales are never 0: an unset limit or speed draws the traces flat.
    const long double posScale = std::fabs(s.Limit) > 0 ? std::fabs(s.Limit) / (H - 16) : 1;
    const long double spdScale = s.RegMax > 0 ? s.RegMax / (H - 16) : 1;
    // The guard is needed because the position trace starts at the height of samples.front(),
    // which must exist.
    if (!samples.empty()) {
        auto posY = [&](const TIndepZSample& x) { return PixelOf(-x.Pos / posScale) + 8; };
        ValueTrace(sp, samples, firstSetsLevel, step, posY(*samples.front()), gc::Aqua, posY);
        ValueTrace(sp, samples, firstSetsLevel, step, PixelOf(-s.RegStart / spdScale) + H + 8, gc::Red,
                   [&](const TIndepZSample& x) { return PixelOf(-x.SpeedSet / spdScale) + H + 8; });
        ValueTrace(sp, samples, firstSetsLevel, step, H - 8, gc::Lime,
                   [&](const TIndepZSample& x) { return PixelOf(-x.SpeedCalc / spdScale) + H - 8; });
    }
    return g;
}

// A smaller divisor means more pixels per sample: with a period of 20, going from 5 to 4 widens
// the step from 4 to 5 px.
int IndepZoomIn(int divisor) { return std::max(divisor - 1, 1); }
int IndepZoomOut(int divisor) { return std::max(divisor, 1) + 1; }
bool IndepZoomInEnabled(int divisor) { return divisor > 1; }

std::vector<ProbeListItem> ProbeListItems(const TRstatistic& r) {
    std::vector<ProbeListItem> items;
    for (size_t i = 0; i < r.ProbeChars.size(); ++i) {
        const std::string& name = r.ProbeChars[i].Name;
        std::string listed;
        // An empty name is a free place and is skipped first, since the name check would list it.
        // The item keeps the index in ProbeChars, which differs from its place in the list once
        // members or free places are left out.
        if (!name.empty() && IsListedSeriesName(name, listed)) items.push_back({listed, static_cast<int>(i)});
    }
    return items;
}

ProbePlotLabels DrawProbeCharPlot(GraphCanvas& c, const TRstatistic& r, const std::vector<int>& checked,
                                  long double zoomOffset) {
    const int W = c.W, H = c.H;
    c.FillAll(gc::Black);
    c.Line(W / 2, 0, W / 2, H, gc::Lime, PenStyle::Dot);
    c.Line(0, H / 2, W, H / 2, gc::Lime, PenStyle::Dot);
    c.Line(0, 0, W, H, gc::Lime, PenStyle::Dot);
    c.Line(W, 0, 0, H, gc::Lime, PenStyle::Dot);
    c.Ellipse(W / 4, H / 4, 3 * (W / 4), 3 * (H / 4), gc::Lime, PenStyle::Solid, 2);
    // Rings lie 18 px apart on both sides of the base circle. At 420 px their radii run from 105 -
    // 90 = 15 to 105 + 90 = 195, matching the 90 px of PlotScale.
    for (int k = 1; k <= 5; ++k) {
        c.Ellipse(W / 4 - 18 * k, H / 4 - 18 * k, 3 * (W / 4) + 18 * k, 3 * (H / 4) + 18 * k, gc::Lime, PenStyle::Dot,
                  1);
        c.Ellipse(W / 4 + 18 * k, H / 4 + 18 * k, 3 * (W / 4) - 18 * k, 3 * (H / 4) - 18 * k, gc::Lime, PenStyle::Dot,
                  1);
    }
    const struct {
        const char* text;
        int x, y;
    } angles[] = {{"0°", W / 2 + 5, 2},       {"45°", W - 23, 2},  {"90°", W - 23, H / 2 - 15},
                  {"135°", W - 23, H - 15},  {"180°", W / 2 + 2, H - 15}, {"225°", 2, H - 15},
                  {"270°", 2, H / 2 - 15},   {"315°", 2, 2}};
    for (const auto& a : angles) {
        c.Box(a.x, a.y, a.x + 25, a.y + 15, gc::Black);
        c.Text(a.x, a.y, a.text, gc::Green);
    }
    const Deviations d = DeviationsOf(r, checked);
    const long double full = d.Full();
    ProbePlotLabels labels;
    labels.MinErr = FormatFixed4(d.min) + " mm";
    labels.MaxErr = FormatFixed4(d.max) + " mm";
    // One division is a fifth of the span, as five rings cover it: 0.045 mm is labelled 0.0090.
    labels.Scale = FormatFixed4(std::max(full + zoomOffset, kZoomStep) / 5) + "mm/" + "dílek";
    const long double scale = PlotScale(full, zoomOffset);
    // All checked entries share one scale, taken from their joint largest deviation, so their
    // curves can be compared. They are drawn last to lie above rings and captions.
    for (int entry : checked) DrawProbeChar(c, r, entry, scale);
    return labels;
}

long double ProbeZoomStep(const TRstatistic& r, const std::vector<int>& checked, long double offset, bool zoomIn) {
    const long double next = offset + (zoomIn ? -kZoomStep : kZoomStep);
    // At least one step of range is left, so the plot keeps a usable scale.
    if (zoomIn && DeviationsOf(r, checked).Full() + next < kZoomStep / 2) return offset;
    return next;
}

void DeleteProbeChar(TRstatistic& r, int entry) {
    const auto [from, to] = MembersOf(r, entry);
    if (from >= to) return;
    auto& list = r.ProbeChars;
    list.erase(list.begin() + static_cast<long>(from), list.begin() + static_cast<long>(to));
    // Free places at the end keep the array at its capacity; a copy of the
    // last entry there would list it twice.
    list.resize(list.size() + (to - from));
}

}  // namespace tolvex
