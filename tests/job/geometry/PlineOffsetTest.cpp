#include "job/geometry/PlineOffset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "job/PlineSamples.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/PlineIntersect.h"
#include "job/geometry/SegmentGeometry.h"
#include "../../../bench/WavyOutline.h"

namespace tolvex {
namespace {

class PlineOffset : public test::InXYPlane {};

using test::MakePath;
using test::MakePline;
using test::P;
using test::Square;
constexpr long double kPi = std::numbers::pi_v<long double>;

// Owns the offset's list.
struct Result {
    EntityList list;
    explicit Result(EntityList l) : list(l) {}
    ~Result() { DeleteObjectList(list.Head, list.Tail, 6); }
    int Count() const {
        int n = 0;
        for (EntityRecord* r = list.Head; r; r = r->Next) ++n;
        return n;
    }
    PlineEntity& Pline() const { return *static_cast<PlineEntity*>(list.Head); }
};

std::vector<AxisPos4> Vertices(const PlineEntity& p) {
    std::vector<AxisPos4> v;
    for (int k = 0; k < p.SegmentCount(); ++k) v.push_back(PlineSegmentAt(p, k).end);
    return v;
}

bool HasVertex(const PlineEntity& p, long double x, long double y) {
    for (const AxisPos4& v : Vertices(p))
        if (std::fabs(v.X - x) < 1e-9 && std::fabs(v.Y - y) < 1e-9) return true;
    return false;
}

// Every segment's middle lies at the distance from the outline.
void ExpectAtDistance(const PlineEntity& offset, const PlineEntity& outline, long double distance) {
    const PlineIndex index(outline);
    for (int k = 0; k < offset.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(offset, k);
        const AxisPos4 mid = IsStraight(s.angle) ? P((s.start.X + s.end.X) / 2, (s.start.Y + s.end.Y) / 2)
                                                 : ArcMidpoint(s.start, s.end, s.angle);
        ASSERT_NEAR(static_cast<double>(index.Distance(mid)), static_cast<double>(distance), 1e-6) << "segment " << k;
    }
}

TEST_F(PlineOffset, OutwardSquareHasRoundCorners) {
    auto sq = Square();
    Result r(TEnPline::OffsetClosedPline(*sq, false, 1));
    ASSERT_EQ(r.Count(), 1);
    const PlineEntity& o = r.Pline();
    EXPECT_EQ(o.Layer, OffsetLayer);
    ASSERT_EQ(o.SegmentCount(), 8);
    int arcs = 0;
    for (int k = 0; k < 8; ++k) {
        const long double a = o.Segments()[k].angle;
        if (!IsStraight(a)) {
            ++arcs;
            EXPECT_NEAR(static_cast<double>(a), kPi / 2, 1e-12);
        }
    }
    EXPECT_EQ(arcs, 4);
    EXPECT_TRUE(HasVertex(o, 10, -1));
    EXPECT_TRUE(HasVertex(o, 11, 0));
    EXPECT_TRUE(HasVertex(o, -1, 10));
    EXPECT_NEAR(static_cast<double>(TEnPline::PlineLength(o)), 40 + 2 * kPi, 1e-9);
    EXPECT_FALSE(o.Flags & PlineClockwise);
    EXPECT_TRUE(o.Flags & PlineClosed);
    ExpectAtDistance(o, *sq, 1);
}

TEST_F(PlineOffset, InwardSquareIsTrimmedToSharpCorners) {
    for (bool clockwise : {false, true}) {
        auto sq = Square(clockwise);
        Result r(TEnPline::OffsetClosedPline(*sq, true, 1));
        ASSERT_EQ(r.Count(), 1) << clockwise;
        const PlineEntity& o = r.Pline();
        ASSERT_EQ(o.SegmentCount(), 4);
        for (auto [x, y] : {std::pair{1, 1}, {9, 1}, {9, 9}, {1, 9}}) EXPECT_TRUE(HasVertex(o, x, y)) << x << "," << y;
        EXPECT_EQ((o.Flags & PlineClockwise) != 0, clockwise);
        EXPECT_NEAR(static_cast<double>(TEnPline::PlineLength(o)), 32, 1e-9);
    }
}

TEST_F(PlineOffset, NothingWhenTheOutlineIsTooSmallOrOpen) {
    for (long double d : {5.0L, 6.0L, 4.9999999L}) {
        auto sq = Square();
        EXPECT_EQ(Result(TEnPline::OffsetClosedPline(*sq, true, d)).Count(), 0) << d;
    }
    auto open = MakePath({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(Result(TEnPline::OffsetClosedPline(*open, false, 1)).Count(), 0);
}

TEST_F(PlineOffset, CirclesGrowAndShrinkByTheDistance) {
    auto circle = MakePline({5, 0}, {{kPi, -5, 0}, {kPi, 5, 0}});
    for (auto [inward, radius] : {std::pair{true, 4.0L}, {false, 6.0L}}) {
        Result r(TEnPline::OffsetClosedPline(*circle, inward, 1));
        ASSERT_EQ(r.Count(), 1) << inward;
        EXPECT_NEAR(static_cast<double>(TEnPline::PlineLength(r.Pline())), static_cast<double>(2 * kPi * radius), 1e-9);
        ExpectAtDistance(r.Pline(), *circle, 1);
    }
}

// A 20 × 20 pocket with a notch 2 wide cut 10 deep into its top wall.
test::PlinePtr Notched() {
    return MakePath({{0, 0}, {20, 0}, {20, 20}, {11, 20}, {11, 30}, {9, 30}, {9, 20}, {0, 20}, {0, 0}});
}

// The highest point of the offset's ends and middles between the notch's walls.
long double HighestInSlot(const PlineEntity& p) {
    long double top = -1;
    for (int k = 0; k < p.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(p, k);
        for (const AxisPos4& q : {s.end, P((s.start.X + s.end.X) / 2, (s.start.Y + s.end.Y) / 2)})
            if (q.X > 9 && q.X < 11) top = std::fmax(top, q.Y);
    }
    return top;
}

TEST_F(PlineOffset, ANotchNarrowerThanTwiceTheDistanceDisappears) {
    auto notched = Notched();
    Result wide(TEnPline::OffsetClosedPline(*notched, true, 1.5L));
    ASSERT_EQ(wide.Count(), 1);
    ExpectAtDistance(wide.Pline(), *notched, 1.5L);
    // Below the notch the offset rises to where the arcs about its two
    // corners meet, 1.5 from both.
    EXPECT_NEAR(static_cast<double>(HighestInSlot(wide.Pline())), static_cast<double>(20 - std::sqrt(1.25L)), 1e-9)
        << "the offset passes below the notch";
    EXPECT_FALSE(wide.Pline().Flags & PlineClockwise);

    Result narrow(TEnPline::OffsetClosedPline(*notched, true, 0.5L));
    ASSERT_EQ(narrow.Count(), 1);
    EXPECT_NEAR(static_cast<double>(HighestInSlot(narrow.Pline())), 29.5, 1e-9) << "the offset runs up the notch";
}

TEST_F(PlineOffset, AWavyOutlineLosesEveryLoopOfItsOffsetBothWays) {
    auto wavy = WavyOutline(2000);
    for (bool inward : {true, false}) {
        Result r(TEnPline::OffsetClosedPline(*wavy, inward, WavyOffsetDistance));
        ASSERT_EQ(r.Count(), 1) << inward;
        ExpectAtDistance(r.Pline(), *wavy, WavyOffsetDistance);
        AxisPos4 x1, x2;
        int seg = 0;
        EXPECT_EQ(TEnPline::PlineSelfIntersect(r.Pline(), seg, x1, x2), 0) << inward;
    }
}

// Random simple outlines: stars and irregular star-shaped polygons of 5 to
// 12 corners 4 to 12 mm from their centre, some sides bulged into arcs,
// either way round; no side is short enough for the offset's merging of
// fine detail, so the outline itself is what the offset must keep clear of.
struct RandomOutlines {
    std::mt19937 gen{20261213};
    long double Uniform(long double a, long double b) {
        return std::uniform_real_distribution<double>(static_cast<double>(a), static_cast<double>(b))(gen);
    }
    test::PlinePtr Next() {
        for (;;) {
            const int n = std::uniform_int_distribution<int>(5, 12)(gen);
            const bool star = gen() % 2 == 0;
            std::vector<PlineSegment> segs;
            PointXY start{};
            for (int k = 0; k < n; ++k) {
                const long double t = 2 * kPi * (k + Uniform(-0.3L, 0.3L)) / n;
                const long double r = star ? (k % 2 ? Uniform(4, 6) : Uniform(9, 12)) : Uniform(4, 12);
                const PointXY v{r * std::cos(t), r * std::sin(t)};
                if (k == 0) start = v; else segs.push_back({0, v.x, v.y});
            }
            segs.push_back({0, start.x, start.y});
            for (PlineSegment& s : segs)
                if (gen() % 4 == 0) s.angle = Uniform(-1.2L, 1.2L);
            if (gen() % 2) {  // the other way round
                std::vector<PlineSegment> back;
                for (int k = n - 1; k >= 0; --k) {
                    const PointXY to = k > 0 ? PointXY{segs[k - 1].x, segs[k - 1].y} : start;
                    back.push_back({-segs[k].angle, to.x, to.y});
                }
                segs = back;
            }
            auto p = MakePline(start, segs);
            bool fine = true;
            for (int k = 0; k < n && fine; ++k)
                fine = PlaneDistance(PlineSegmentAt(*p, k).start, PlineSegmentAt(*p, k).end) > 1;
            AxisPos4 x1, x2;
            int seg = 0;
            if (fine && !TEnPline::CheckPlineOpen(*p) && TEnPline::PlineSelfIntersect(*p, seg, x1, x2) == 0) return p;
        }
    }
};

// The polyline as the source text of MakePline's arguments, so that a
// failing random outline can be taken into a test of its own.
std::string Dump(const PlineEntity& p) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "\n{%.17Lg, %.17Lg},", static_cast<long double>(p.Start.x),
                  static_cast<long double>(p.Start.y));
    std::string out = buf;
    for (int k = 0; k < p.SegmentCount(); ++k) {
        const PlineSegment& seg = p.Segments()[k];
        std::snprintf(buf, sizeof buf, "\n{%.17Lg, %.17Lg, %.17Lg},", static_cast<long double>(seg.angle),
                      static_cast<long double>(seg.x), static_cast<long double>(seg.y));
        out += buf;
    }
    return out;
}

// The point `t` of the way along a segment (0 start, 1 end).
AxisPos4 Along(const SegmentRef& s, long double t) {
    if (IsStraight(s.angle))
        return P(s.start.X + (s.end.X - s.start.X) * t, s.start.Y + (s.end.Y - s.start.Y) * t);
    AxisPos4 c = s.start;
    long double r = 0;
    ArcFromChord(s.start, s.end, s.angle, c, r);
    return PointOnCircle(s.start, c, r, StartRadiusAngle(s.start, s.end, s.angle) + s.angle * t);
}

// Measures the distance from a point to the nearest point of a polyline:
// to the foot on a side or arc when there is one, else to the nearer end.
class Clearance {
public:
    explicit Clearance(const PlineEntity& pline) {
        for (int k = 0; k < pline.SegmentCount(); ++k) {
            Seg g{PlineSegmentAt(pline, k)};
            const SegmentRef& s = g.s;
            const long double dx = s.end.X - s.start.X, dy = s.end.Y - s.start.Y;
            g.chord = std::hypot(dx, dy);
            if (!IsStraight(s.angle)) {
                // The centre lies off the chord's middle, left of it for a
                // counterclockwise arc.
                const long double off = g.chord / 2 / std::tan(s.angle / 2);
                g.c = P((s.start.X + s.end.X) / 2 - dy / g.chord * off, (s.start.Y + s.end.Y) / 2 + dx / g.chord * off);
                g.r = PlaneDistance(g.c, s.start);
                g.a0 = std::atan2(s.start.Y - g.c.Y, s.start.X - g.c.X);
            }
            segs_.push_back(g);
        }
    }
    long double operator()(const AxisPos4& p) const {
        long double best = 1e30L;
        for (const Seg& g : segs_) {
            const SegmentRef& s = g.s;
            best = std::fmin(best, std::fmin(std::hypot(p.X - s.start.X, p.Y - s.start.Y),
                                             std::hypot(p.X - s.end.X, p.Y - s.end.Y)));
            if (IsStraight(s.angle)) {
                const long double dx = s.end.X - s.start.X, dy = s.end.Y - s.start.Y;
                const long double t = ((p.X - s.start.X) * dx + (p.Y - s.start.Y) * dy) / (g.chord * g.chord);
                if (t > 0 && t < 1)
                    best = std::fmin(best, std::fabs((p.X - s.start.X) * dy - (p.Y - s.start.Y) * dx) / g.chord);
                continue;
            }
            long double turned = (std::atan2(p.Y - g.c.Y, p.X - g.c.X) - g.a0) * (s.angle > 0 ? 1 : -1);
            while (turned < 0) turned += 2 * kPi;
            while (turned >= 2 * kPi) turned -= 2 * kPi;
            if (turned <= std::fabs(s.angle))
                best = std::fmin(best, std::fabs(std::hypot(p.X - g.c.X, p.Y - g.c.Y) - g.r));
        }
        return best;
    }

private:
    struct Seg {
        SegmentRef s;
        long double chord = 0, r = 0, a0 = 0;
        AxisPos4 c;
    };
    std::vector<Seg> segs_;
};

// What a tool path along the offset must be: a closed loop running the
// outline's way that never crosses itself, on the asked side of the outline
// and nowhere nearer to it than the distance. Empty when sound.
std::string OffsetFault(PlineEntity& offset, PlineEntity& outline, bool inward, long double distance) {
    if (TEnPline::CheckPlineOpen(offset)) return "open";
    if (TEnPline::PlineOrientation(offset) != TEnPline::PlineOrientation(outline)) return "runs the other way";
    AxisPos4 x1, x2;
    int seg = 0;
    if (TEnPline::PlineSelfIntersect(offset, seg, x1, x2) > 0) return "crosses itself";
    if (TEnPline::PlinesIntersect(offset, outline, x1)) return "crosses the outline";
    long double nearest = 1e9;
    const Clearance toOutline(outline);
    for (int k = 0; k < offset.SegmentCount(); ++k) {
        const SegmentRef s = PlineSegmentAt(offset, k);
        for (int i = 0; i < 32; ++i) nearest = std::fmin(nearest, toOutline(Along(s, i / 32.0L)));
    }
    const Clearance toOffset(offset);
    for (int k = 0; k < outline.SegmentCount(); ++k)
        for (int i = 0; i < 8; ++i) nearest = std::fmin(nearest, toOffset(Along(PlineSegmentAt(outline, k), i / 8.0L)));
    if (nearest < distance - 1e-3L) return "comes " + std::to_string(static_cast<double>(distance - nearest)) + " too near";
    // A segment's middle: a corner lies as near to two segments of the
    // other polyline, the centre of the arc that rounds it to all its points.
    auto middle = [](const PlineEntity& p) {
        const SegmentRef s = PlineSegmentAt(p, 0);
        return IsStraight(s.angle) ? P((s.start.X + s.end.X) / 2, (s.start.Y + s.end.Y) / 2)
                                   : ArcMidpoint(s.start, s.end, s.angle);
    };
    const bool inside = inward ? TEnPline::PointInPline(outline, middle(offset))
                               : TEnPline::PointInPline(offset, middle(outline));
    if (!inside) return inward ? "lies outside the outline" : "does not enclose the outline";
    return {};
}

// One of the random outlines, clockwise: its offset trimmed in path order
// came 0.28 mm nearer to it than the distance, into the part.
TEST_F(PlineOffset, AnOffsetThatWouldCutIntoTheOutlineIsBuiltAgain) {
    auto outline = MakePline({5.8443494973576123L, -0.68143150559494584L},
                             {{0, 4.4709934991952649L, -1.8025854410842762L},
                              {1.1588944894455273L, 2.9826865174985176L, -4.1806817930276413L},
                              {0, -0.70776087835342458L, -7.2621522123720645L},
                              {0, -3.6941182219695296L, -8.8201783112906396L},
                              {0.26569056478475295L, -7.2865332582690966L, -5.0740697682648374L},
                              {0.97497436305963614L, -11.881963905066964L, 0.94099169532217936L},
                              {0, -9.0649662501387727L, 4.9298385578073179L},
                              {0, -2.8176276301708914L, 6.968107114718816L},
                              {0, 0.98260699961892237L, 6.7657986649938539L},
                              {-0.070704796663754843L, 3.3280846936709633L, 7.0118377516412587L},
                              {0.36896800639202643L, 4.8106628454859327L, 3.4329414916016574L},
                              {0, 5.8443494973576123L, -0.68143150559494584L}});
    Result r(TEnPline::OffsetClosedPline(*outline, false, 3.1L));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_EQ(OffsetFault(r.Pline(), *outline, false, 3.1L), "");
    EXPECT_EQ(r.Pline().Layer, OffsetLayer);
    EXPECT_EQ(r.Pline().Flags, outline->Flags);
}

// How many separate regions of the outline's inside lie farther than
// `clear` from it, counted on a grid of `step` mm: what the inward offset
// must find, told without anything of how the offset is built.
int RegionsFartherThan(PlineEntity& outline, long double clear, long double step) {
    AxisPos4 min, max;
    TEnPline::GetPlineBounds(outline, min, max);
    const int nx = static_cast<int>((max.X - min.X) / step) + 1;
    const int ny = static_cast<int>((max.Y - min.Y) / step) + 1;
    const Clearance toOutline(outline);
    std::vector<char> free(static_cast<size_t>(nx * ny));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const AxisPos4 p = P(min.X + i * step, min.Y + j * step);
            free[static_cast<size_t>(j * nx + i)] = toOutline(p) > clear && TEnPline::PointInPline(outline, p);
        }
    int regions = 0;
    std::vector<int> stack;
    for (int start = 0; start < nx * ny; ++start) {
        if (!free[static_cast<size_t>(start)]) continue;
        ++regions;
        free[static_cast<size_t>(start)] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            const int i = c % nx, j = c / nx;
            for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int a = i + di, b = j + dj;
                if (a < 0 || b < 0 || a >= nx || b >= ny || !free[static_cast<size_t>(b * nx + a)]) continue;
                free[static_cast<size_t>(b * nx + a)] = 0;
                stack.push_back(b * nx + a);
            }
        }
    }
    return regions;
}

// Outward there is always one loop. Inward there is one exactly when the
// part leaves one region farther from its outline than the distance; an
// outline that leaves none or several has no offset. A grid of 0.1 mm tells
// them where the answer does not hang on a hair: one region both a little
// nearer and a little farther than the distance.
TEST_F(PlineOffset, RandomOutlinesGiveSoundOffsetsBothWays) {
    constexpr long double kDistance = 3.1L;
    constexpr long double kMargin = 0.05L;
    RandomOutlines outlines;
    int inwardEmpty = 0, missed = 0;
    for (int n = 0; n < 3000; ++n) {
        auto outline = outlines.Next();
        for (bool inward : {false, true}) {
            Result r(TEnPline::OffsetClosedPline(*outline, inward, kDistance));
            if (r.Count() == 0) {
                ASSERT_TRUE(inward) << "outline " << n << ": no outward offset" << Dump(*outline);
                ++inwardEmpty;
                const int clearly = RegionsFartherThan(*outline, kDistance + kMargin, 0.1L);
                const int joined = RegionsFartherThan(*outline, kDistance - kMargin, 0.1L);
                if (clearly == 1 && joined == 1) {
                    ++missed;
                    ADD_FAILURE() << "outline " << n << ": one region inside, no inward offset" << Dump(*outline);
                }
                continue;
            }
            ASSERT_EQ(r.Count(), 1);
            const std::string fault = OffsetFault(r.Pline(), *outline, inward, kDistance);
            ASSERT_EQ(fault, "") << "outline " << n << (inward ? " inward" : " outward") << Dump(*outline);
        }
    }
    EXPECT_EQ(missed, 0);
    EXPECT_LT(inwardEmpty, 3000);
}

}  // namespace
}  // namespace tolvex
