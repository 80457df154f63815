#include "job/geometry/OffsetSlices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "job/geometry/Geometry4.h"
#include "job/geometry/OffsetChain.h"
#include "job/geometry/OffsetCheck.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/SegmentBoxTree.h"
#include "job/geometry/SegmentGeometry.h"

namespace tolvex {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTol = SegmentTolerance;

// A piece nearer to the outline than the distance by more than this is cut
// away; the pieces the tool may follow lie on the distance to rounding.
constexpr long double kNearer = 1e-9L;

// The raw offset as one closed path: each segment starts exactly where the
// one before ends.
class RawPath {
public:
    void Add(const AxisPos4& end, long double angle) {
        const AxisPos4 from = segs_.empty() ? start_ : segs_.back().end;
        if (PointsEqual(from, end)) return;
        segs_.push_back({from, end, angle});
    }
    void Begin(const AxisPos4& start) { start_ = start; }
    AxisPos4 End() const { return segs_.empty() ? start_ : segs_.back().end; }
    std::vector<SegmentRef>& Segments() { return segs_; }

private:
    AxisPos4 start_;
    std::vector<SegmentRef> segs_;
};

// From the end of the last offset segment L2 to the start of the next N1
// about the outline's vertex V: round when the path turns away from V, a
// straight step when the two offset segments overlap there (that step lies
// nearer to V than the distance and is cut away with them).
void AddCorner(RawPath& raw, const AxisPos4& v, const AxisPos4& n1, long double turn) {
    const AxisPos4 l2 = raw.End();
    if (PointsEqual(l2, n1)) return;
    long double delta = VectorAngle(v, n1) - VectorAngle(v, l2);
    if (turn < 0) {
        if (delta < 0) delta += 2 * kPi;
    } else if (delta > 0) {
        delta -= 2 * kPi;
    }
    raw.Add(n1, std::fabs(delta) <= kPi + kTol ? delta : 0);
}

std::vector<SegmentRef> BuildRaw(const PlineEntity& outline, long double distance, long double turn) {
    RawPath raw;
    const int n = outline.SegmentCount();
    bool begun = false;
    AxisPos4 firstVertex;
    for (int k = 0; k < n; ++k) {
        const SegmentRef s = PlineSegmentAt(outline, k);
        const OffsetSeg o = OffsetSegment(s, distance, turn);
        if (PointsEqual(o.n1, o.n2)) continue;  // an arc shrunk to its centre: the corners meet there
        if (!begun) {
            raw.Begin(o.n1);
            firstVertex = s.start;
            begun = true;
        } else {
            AddCorner(raw, s.start, o.n1, turn);
        }
        raw.Add(o.n2, o.angle);
    }
    if (!begun) return {};
    std::vector<SegmentRef>& segs = raw.Segments();
    if (segs.empty()) return {};
    AddCorner(raw, firstVertex, segs.front().start, turn);
    // The path closes exactly on its start.
    segs.back().end = segs.front().start;
    return segs;
}

// Where along the segment a point of it lies: 0 at its start, 1 at its end.
long double Along(const SegmentRef& s, const AxisPos4& p) {
    if (IsStraight(s.angle)) {
        const long double dx = s.end.X - s.start.X, dy = s.end.Y - s.start.Y;
        const long double len2 = dx * dx + dy * dy;
        return len2 > 0 ? ((p.X - s.start.X) * dx + (p.Y - s.start.Y) * dy) / len2 : 0;
    }
    AxisPos4 c = s.start;
    long double r = 0;
    ArcFromChord(s.start, s.end, s.angle, c, r);
    return ArcPartAngle(s.angle, StartRadiusAngle(s.start, s.end, s.angle), VectorAngle(c, p)) / s.angle;
}

SegmentRef Part(const SegmentRef& s, const AxisPos4& from, const AxisPos4& to) {
    if (IsStraight(s.angle)) return {from, to, 0};
    AxisPos4 c = s.start;
    long double r = 0;
    ArcFromChord(s.start, s.end, s.angle, c, r);
    return {from, to, ArcPartAngle(s.angle, VectorAngle(c, from), VectorAngle(c, to))};
}

// The crossing points of every segment with the others, the shared vertex
// of neighbours left out.
std::vector<std::vector<AxisPos4>> Crossings(const std::vector<SegmentRef>& raw) {
    const int n = static_cast<int>(raw.size());
    std::vector<std::vector<AxisPos4>> cuts(raw.size());
    std::vector<SegmentBox> boxes;
    boxes.reserve(raw.size());
    for (const SegmentRef& s : raw) boxes.push_back(BoxOfSegment(s));
    SegmentBoxTree tree;
    tree.Build(boxes);
    for (int i = 0; i < n; ++i) {
        tree.ForOverlaps(boxes[static_cast<size_t>(i)], i + 1, [&](int j) {
            AxisPos4 x[2];
            const int count = SegmentsIntersect(raw[static_cast<size_t>(i)], raw[static_cast<size_t>(j)], x[0], x[1]);
            for (int m = 0; m < count; ++m) {
                if (j == i + 1 && PointsEqual(x[m], raw[static_cast<size_t>(i)].end)) continue;
                if (i == 0 && j == n - 1 && PointsEqual(x[m], raw[0].start)) continue;
                cuts[static_cast<size_t>(i)].push_back(x[m]);
                cuts[static_cast<size_t>(j)].push_back(x[m]);
            }
            return true;
        });
    }
    return cuts;
}

// The raw path in pieces between its crossings, in path order.
std::vector<SegmentRef> Pieces(const std::vector<SegmentRef>& raw) {
    const auto cuts = Crossings(raw);
    std::vector<SegmentRef> pieces;
    for (size_t k = 0; k < raw.size(); ++k) {
        const SegmentRef& s = raw[k];
        std::vector<std::pair<long double, AxisPos4>> at;
        for (const AxisPos4& x : cuts[k])
            if (!PointsEqual(x, s.start) && !PointsEqual(x, s.end)) at.push_back({Along(s, x), x});
        std::sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        AxisPos4 from = s.start;
        for (const auto& [t, x] : at) {
            if (PointsEqual(from, x)) continue;
            pieces.push_back(Part(s, from, x));
            from = x;
        }
        pieces.push_back(Part(s, from, s.end));
    }
    return pieces;
}

// True when no point inside the piece comes nearer to the outline than the
// distance; its ends are crossings or corners, which lie on the distance.
bool Kept(const SegmentRef& piece, const Clearance& outline, long double distance) {
    std::vector<AxisPos4> samples;
    AppendSegmentSamples(piece, samples);
    samples.pop_back();
    if (IsStraight(piece.angle)) {
        for (long double t : {0.25L, 0.75L})
            samples.push_back({piece.start.X + (piece.end.X - piece.start.X) * t,
                               piece.start.Y + (piece.end.Y - piece.start.Y) * t, 0, 0});
    }
    for (const AxisPos4& p : samples)
        if (outline(p) < distance - kNearer * std::max(1.0L, distance)) return false;
    return true;
}

// The kept pieces joined into loops: a piece goes on with the next one of
// the path when that is kept, else with a kept piece that starts where it
// ends (the other branch at a crossing).
EntityList Stitch(const std::vector<SegmentRef>& pieces, const std::vector<char>& kept, uint8_t layer) {
    const size_t n = pieces.size();
    std::vector<size_t> byX;
    for (size_t k = 0; k < n; ++k)
        if (kept[k]) byX.push_back(k);
    std::sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return pieces[a].start.X < pieces[b].start.X; });
    std::vector<char> used(n, 0);
    auto successor = [&](size_t k) -> long {
        const size_t next = (k + 1) % n;
        if (kept[next] && !used[next] && PointsEqual(pieces[next].start, pieces[k].end)) return static_cast<long>(next);
        const AxisPos4& end = pieces[k].end;
        auto it = std::lower_bound(byX.begin(), byX.end(), end.X - 10 * kTol,
                                   [&](size_t a, long double x) { return pieces[a].start.X < x; });
        for (; it != byX.end() && pieces[*it].start.X <= end.X + 10 * kTol; ++it)
            if (!used[*it] && PointsEqual(pieces[*it].start, end)) return static_cast<long>(*it);
        return -1;
    };
    EntityList loops;
    for (size_t first = 0; first < n; ++first) {
        if (!kept[first] || used[first]) continue;
        std::vector<size_t> path{first};
        used[first] = 1;
        bool closed = false;
        for (long k = successor(first); k >= 0; k = successor(static_cast<size_t>(k))) {
            path.push_back(static_cast<size_t>(k));
            used[static_cast<size_t>(k)] = 1;
        }
        closed = PointsEqual(pieces[path.back()].end, pieces[first].start);
        if (!closed) continue;
        OffsetChain chain;
        chain.Begin(pieces[first].start);
        for (size_t k : path) chain.Add(pieces[k].end, pieces[k].angle);
        if (chain.Count() < 2) continue;
        PlineSegment& last = chain.Segment(chain.Count() - 1);
        last.x = pieces[first].start.X;
        last.y = pieces[first].start.Y;
        PlineEntity* loop = chain.MakeRecord(layer);
        loop->Flags = PlineClosed;
        TEnPline::PlineOrientation(*loop);
        ListAppend(loop, loops.Head, loops.Tail);
    }
    return loops;
}

}  // namespace

EntityList OffsetBySlices(const PlineEntity& outline, const PlineIndex& outlineIndex, long double distance,
                          long double turn, uint8_t layer) {
    const std::vector<SegmentRef> raw = BuildRaw(outline, distance, turn);
    if (raw.size() < 2) return {};
    const std::vector<SegmentRef> pieces = Pieces(raw);
    std::vector<char> kept(pieces.size());
    const Clearance clearance(outlineIndex);
    for (size_t k = 0; k < pieces.size(); ++k) kept[k] = Kept(pieces[k], clearance, distance);
    return Stitch(pieces, kept, layer);
}

}  // namespace tolvex
