#include "job/geometry/SelfIntersectionSplit.h"

#include <cstring>
#include <vector>

#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/SegmentBoxTree.h"
#include "job/geometry/SegmentGeometry.h"
#include "job/geometry/SegmentIntersect.h"

namespace tolvex {

namespace {

// The polyline being cut, as segments in their original slots linked in
// path order: a cut shortens two slots and unlinks the ones between them,
// so the slots keep their order and the box tree of the original segments
// still covers every piece.
class Cutter {
public:
    explicit Cutter(const PlineEntity& pline) : start_(PlineStartPoint(pline)) {
        const int n = pline.SegmentCount();
        segs_.assign(pline.Segments(), pline.Segments() + n);
        next_.resize(n);
        prev_.resize(n);
        alive_.assign(n, 1);
        std::vector<SegmentBox> boxes;
        boxes.reserve(n);
        for (int k = 0; k < n; ++k) {
            next_[k] = k + 1 < n ? k + 1 : -1;
            prev_[k] = k - 1;
            boxes.push_back(BoxOfSegment(PlineSegmentAt(pline, k)));
        }
        tree_.Build(std::move(boxes));
        first_ = n > 0 ? 0 : -1;
        last_ = n - 1;
    }

    // Cuts loops off until none is left; each loop goes to `emit`.
    template <class Emit>
    bool Run(Emit&& emit) {
        bool cut = false;
        // Every cut removes a crossing; the bound only guards against
        // rounding that would find the same crossing again.
        long budget = 4L * static_cast<long>(segs_.size()) + 16;
        for (int i = first_; i >= 0 && budget > 0;) {
            const Found f = FindCut(i);
            if (f.stop) break;
            if (f.j < 0) {
                i = next_[i];
                continue;
            }
            emit(Cut(i, f.j, f.x));
            cut = true;
            --budget;
            // The scan goes on at the shortened segment i, or after it when
            // nothing of it was left.
            if (!alive_[i]) i = resume_;
        }
        return cut;
    }

    // The segments left, written back into the record.
    void WriteBack(PlineEntity& pline) const {
        int m = 0;
        PlineSegment* out = pline.Segments();
        for (int k = first_; k >= 0; k = next_[k]) out[m++] = segs_[k];
        pline.Size = PlineRecordBase + PlineSegmentSize * m;
    }

    struct Loop {
        AxisPos4 start;
        std::vector<PlineSegment> segs;
    };

private:
    struct Found {
        int j = -1;
        AxisPos4 x;
        bool stop = false;
    };

    AxisPos4 StartOf(int k) const {
        return k == first_ ? start_ : AxisPos4{segs_[prev_[k]].x, segs_[prev_[k]].y, 0, 0};
    }
    SegmentRef At(int k) const { return {StartOf(k), {segs_[k].x, segs_[k].y, 0, 0}, segs_[k].angle}; }

    // The first later segment that segment i crosses so that a loop can be
    // cut between them.
    Found FindCut(int i) const {
        Found f;
        const SegmentRef a = At(i);
        const bool closed = PointsEqual(start_, At(last_).end);
        tree_.ForOverlaps(BoxOfSegment(a), i + 1, [&](int j) {
            if (!alive_[j]) return true;
            const SegmentRef b = At(j);
            const bool neighbours = next_[i] == j;
            const bool closingPair = i == first_ && j == last_ && closed;
            AxisPos4 x1, x2;
            const int count = SegmentsIntersect(a, b, x1, x2);
            const bool straight = IsStraight(a.angle) && IsStraight(b.angle);
            const bool cuts = count == 2 ? !straight || (!neighbours && !closingPair)
                                         : count == 1 && !neighbours && !closingPair;
            if (!cuts) return true;
            if (count == 2 && PointsEqual(a.start, b.end) && PointsEqual(b.start, a.end)) {
                f.stop = true;  // two segments closing on each other: nothing to cut
                return false;
            }
            AxisPos4 x = count == 2 && PointsEqual(a.start, b.end) ? x2 : x1;
            // Between neighbours one of the points is their shared vertex,
            // which cuts nothing off.
            if (neighbours && PointsEqual(x, a.end)) x = count == 2 && PointsEqual(x, x1) ? x2 : x1;
            if (neighbours && PointsEqual(x, a.end)) return true;
            f.j = j;
            f.x = x;
            return false;
        });
        return f;
    }

    static long double PartAngle(const SegmentRef& s, const AxisPos4& from, const AxisPos4& to) {
        if (IsStraight(s.angle)) return 0;
        AxisPos4 c = s.start;
        long double r = 0;
        ArcFromChord(s.start, s.end, s.angle, c, r);
        return ArcPartAngle(s.angle, VectorAngle(c, from), VectorAngle(c, to));
    }

    void Unlink(int k) {
        alive_[k] = 0;
        if (prev_[k] >= 0) next_[prev_[k]] = next_[k]; else first_ = next_[k];
        if (next_[k] >= 0) prev_[next_[k]] = prev_[k]; else last_ = prev_[k];
    }

    // Loop: X, the rest of i, the segments between, the first part of j.
    // What is left: i up to X, then j from X. A piece of no length is left out.
    Loop Cut(int i, int j, const AxisPos4& x) {
        const SegmentRef a = At(i), b = At(j);
        Loop loop{x, {}};
        if (!PointsEqual(x, a.end)) loop.segs.push_back(PackSegment(a.end, PartAngle(a, x, a.end)));
        for (int k = next_[i]; k != j; k = next_[k]) {
            loop.segs.push_back(segs_[k]);
            alive_[k] = 0;
        }
        if (!PointsEqual(x, b.start)) loop.segs.push_back(PackSegment(x, PartAngle(b, b.start, x)));
        next_[i] = j;
        prev_[j] = i;
        segs_[i] = PackSegment(x, PartAngle(a, a.start, x));
        segs_[j] = PackSegment(b.end, PartAngle(b, x, b.end));
        resume_ = next_[j];
        if (PointsEqual(x, b.end)) Unlink(j);
        if (PointsEqual(a.start, x)) {
            resume_ = alive_[j] ? j : resume_;
            Unlink(i);
        }
        return loop;
    }

    AxisPos4 start_;
    std::vector<PlineSegment> segs_;
    std::vector<int> next_, prev_;
    std::vector<char> alive_;
    SegmentBoxTree tree_;
    int first_ = -1, last_ = -1;
    int resume_ = -1;
};

void InsertAfter(EntityRecord* after, EntityRecord* record, EntityRecord*& tail) {
    record->Prev = after;
    record->Next = after->Next;
    if (after->Next) {
        after->Next->Prev = record;
    } else {
        tail = record;
    }
    after->Next = record;
}

}  // namespace

namespace TEnPline {

bool SplitAtSelfIntersections(PlineEntity* pline, EntityRecord*& tail) {
    Cutter cutter(*pline);
    const bool cut = cutter.Run([&](const Cutter::Loop& loop) {
        if (loop.segs.empty()) return;
        const int n = static_cast<int>(loop.segs.size());
        PlineEntity* rec = NewPlineEntity(n, pline->Layer);
        rec->Status = pline->Status;
        rec->Flags = PlineClosed;
        rec->Start = PointToXY(loop.start);
        std::memcpy(static_cast<void*>(rec->Segments()), loop.segs.data(), sizeof(PlineSegment) * n);
        InsertAfter(pline, rec, tail);
        PlineOrientation(*rec);
    });
    if (cut) {
        cutter.WriteBack(*pline);
        PlineOrientation(*pline);
    }
    return cut;
}

}  // namespace TEnPline

}  // namespace tolvex
