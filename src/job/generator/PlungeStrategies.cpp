#include "job/generator/PlungeStrategies.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "base/Log.h"
#include "base/Numbers.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/SegmentGeometry.h"
#include "job/view/ViewPaths.h"
#include "platform/FileOps.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kTol = 1e-6L;
// Settings that would make a plunge go on without end (a ramp or spiral
// angle of 0, a helix pitch of 0) or write millions of lines for one object
// are not run: the object is plunged vertically instead.
constexpr long double kMaxTraverses = 100000;

long double Rad(long double degrees) { return degrees * kPi / 180; }

// One piece of a contour or of a ramp's map: from s to e, turning through
// `angle` (radians; straight within 1e-6), in XY.
struct Piece {
    AxisPos4 s, e;
    long double angle = 0;
};

bool IsArc(long double angle) { return !IsStraight(angle); }

AxisPos4 At(const AxisPos4& p, long double z) { return {p.X, p.Y, z, 0}; }

Piece SegmentOf(const PlineEntity& pline, int k) {
    const SegmentRef s = PlineSegmentAt(pline, k);
    return {At(s.start, 0), At(s.end, 0), s.angle};
}

// The contour's pieces lie in XY whatever plane the program words use.
AxisPos4 ArcCentre(const Piece& p, long double& radius) {
    XYPlaneScope xy;
    AxisPos4 c = p.s;
    ArcFromChord(p.s, p.e, p.angle, c, radius);
    return c;
}

long double PieceLength(const Piece& p) {
    const long double chord = std::hypot(p.e.X - p.s.X, p.e.Y - p.s.Y);
    if (!IsArc(p.angle)) return chord;
    const long double half = std::sin(std::fabs(p.angle) / 2);
    return half > 0 ? chord / (2 * half) * std::fabs(p.angle) : 0;
}

// The point `way` along the piece from its start, and for an arc the angle
// turned up to it.
AxisPos4 PointAlong(const Piece& p, long double way, long double& turned) {
    turned = 0;
    const long double length = PieceLength(p);
    if (!IsArc(p.angle)) {
        const long double t = length > 0 ? way / length : 0;
        return {p.s.X + (p.e.X - p.s.X) * t, p.s.Y + (p.e.Y - p.s.Y) * t, 0, 0};
    }
    long double r = 0;
    const AxisPos4 c = ArcCentre(p, r);
    if (!(r > 0)) return p.s;
    turned = (p.angle < 0 ? -way : way) / r;
    const long double a = std::atan2(p.s.Y - c.Y, p.s.X - c.X) + turned;
    return {c.X + r * std::cos(a), c.Y + r * std::sin(a), 0, 0};
}

// A piece cut at one level; a piece whose arc is too small to carry an angle
// is cut straight.
void CutPiece(GenContext& g, const AxisPos4& from, const AxisPos4& to, long double angle, long double z) {
    if (IsArc(angle))
        EmitArc(g, At(from, z), At(to, z), angle);
    else
        EmitMoveXY(g, false, At(to, z));
}

void CutContour(GenContext& g, const PlineEntity& pline, long double z, int count) {
    for (int k = 0; k < count; ++k) {
        const Piece p = SegmentOf(pline, k);
        CutPiece(g, p.s, p.e, p.angle, z);
    }
}

const TRTool& Tool(const GenContext& g) { return LayerTool(g); }

const RToolPlunge& PlungeOf(const GenContext& g, int cls) {
    const int c = cls >= 0 && cls < PlungeClassCount ? cls : 0;
    return Tool(g).Material.Plunges[static_cast<size_t>(c)];
}

const RToolPass& PassOf(const GenContext& g, int pass) {
    const int p = pass >= 1 && pass <= ToolPassCount ? pass : 1;
    return Tool(g).Passes[static_cast<size_t>(p)];
}

bool Detailed() { return DebugMode != 0; }

// The pieces of the contour from its start up to path length `length`, the
// last one cut where that length ends.
std::vector<Piece> BuildMap(const PlineEntity& pline, long double length) {
    std::vector<Piece> map;
    map.reserve(static_cast<size_t>(pline.SegmentCount()) + 1);
    long double walked = 0;
    for (int k = 0; k < pline.SegmentCount() && walked < length - kTol; ++k) {
        const Piece p = SegmentOf(pline, k);
        const long double l = PieceLength(p);
        if (walked + l <= length + kTol) {
            map.push_back(p);
            walked += l;
            continue;
        }
        long double turned = 0;
        const AxisPos4 q = PointAlong(p, length - walked, turned);
        map.push_back({p.s, q, IsArc(p.angle) ? turned : 0});
        break;
    }
    return map;
}

void DumpPointMap(const std::vector<Piece>& map, long double tanA, const std::string& title) {
    if (!Detailed()) return;
    std::string text = "------ " + title + " -----\n";
    long double z = 0;
    for (const Piece& p : map) {
        z -= tanA * PieceLength(p);
        text += " X=" + FormatFixed3(p.e.X) + " Y=" + FormatFixed3(p.e.Y) + " Z=" + FormatFixed3(z) +
                " isArc=" + (IsArc(p.angle) ? "true" : "false") + " A=" + FormatFixed3(p.angle) + "\n";
    }
    AppendFileContent(Glob.ProgDir + "PMapDump.txt", text);
}

// The ramp of class c between the two levels: its length, the tangent of
// its angle, the ramp lengths needed and the first, partial one.
struct Ramp {
    bool ok = false;
    long double length = 0, tanA = 0, n = 0, first = 0;
};

Ramp RampOf(const GenContext& g, const PlineEntity& pline, int cls, long double lower, long double upper) {
    const RToolPlunge& c = PlungeOf(g, cls);
    const long double total = TEnPline::PlineLength(pline);
    Ramp r;
    r.length = c.RampLength;
    if (r.length <= kTol || r.length > total) r.length = total;
    r.tanA = std::tan(Rad(c.RampAngle));
    const long double h = r.tanA * r.length;
    if (!(h > 1e-9L)) return r;
    r.n = (upper - lower) / h;
    if (!(r.n > 0) || r.n > kMaxTraverses) return r;
    r.first = r.length * (r.n - std::trunc(r.n));
    r.ok = true;
    return r;
}

AxisPos4 PointAtLength(const PlineEntity& pline, long double length) {
    long double walked = 0;
    for (int k = 0; k < pline.SegmentCount(); ++k) {
        const Piece p = SegmentOf(pline, k);
        const long double l = PieceLength(p);
        if (walked + l >= length) {
            long double turned = 0;
            return PointAlong(p, length - walked, turned);
        }
        walked += l;
    }
    return At(PlineLastEnd(pline), 0);
}

// Back along the map from its end to the contour's start, descending by the
// ramp's slope; the last leg of the whole ramp ends exactly at `lower`.
void RampBack(GenContext& g, const std::vector<Piece>& map, long double tanA, long double& z, bool last,
              long double lower) {
    for (size_t i = map.size(); i-- > 0;) {
        const Piece& p = map[i];
        long double z2 = z - tanA * PieceLength(p);
        if (last && i == 0) z2 = lower;
        if (IsArc(p.angle))
            EmitArc(g, At(p.e, z), At(p.s, z2), -p.angle);
        else
            EmitMoveXYZ(g, false, At(p.s, z2));
        z = z2;
    }
}

}  // namespace

long double PlungeFeed(const GenContext& g, int cls, int pass) {
    const RToolPass& p = PassOf(g, pass);
    if (p.Zapich != -1) return p.Zapich;
    const RToolPlunge& c = PlungeOf(g, cls);
    return c.FeedPercent ? p.Posuv / 100 * c.FeedPct : c.FeedTime;
}

void ContourAtLevel(GenContext& g, const PlineEntity& pline, int cls, int pass) {
    EmitFeed(g, true, PlungeFeed(g, cls, pass));
    EmitMoveZ(g, false, g.PassLevel);
    EmitFeed(g, false, PassOf(g, pass).Posuv);
    CutContour(g, pline, g.PassLevel, pline.SegmentCount());
}

AxisPos4 CalcEntryPoint(GenContext& g, const PlineEntity& pline, const PlungeChoice& choice) {
    AxisPos4 p = At(PlineStartPoint(pline), 0);
    if (choice.kind == PlungeKind::Ramp)
        p = CalcRampStart(g, pline, choice.cls, g.PassLevel, g.PrevPassLevel + SetValues.VyskaZapichRez);
    if (Detailed())
        Log.AddSysLog("Out:Calculated entry point LA=" + std::to_string(g.Layer) + " X=" + FloatToTrimStr(p.X) +
                      " Y=" + FloatToTrimStr(p.Y));
    return p;
}

AxisPos4 CalcRampStart(GenContext& g, const PlineEntity& pline, int cls, long double lower, long double upper) {
    if (Detailed())
        Log.AddSysLog("CAM:CalcStart La=" + std::to_string(g.Layer) + " sZ:" + FloatToTrimStr(upper) +
                      " eZ:" + FloatToTrimStr(lower));
    const Ramp r = RampOf(g, pline, cls, lower, upper);
    if (!r.ok || r.first < 0.01L) return At(PlineStartPoint(pline), 0);
    return PointAtLength(pline, r.first);
}

void RampContour(GenContext& g, const PlineEntity& pline, int cls, int pass, long double lower, long double upper) {
    const Ramp r = RampOf(g, pline, cls, lower, upper);
    if (!r.ok) {
        ContourAtLevel(g, pline, cls, pass);
        return;
    }
    if (Detailed())
        Log.AddSysLog("OUT:Ramping sZ:" + FloatToTrimStr(upper) + " eZ:" + FloatToTrimStr(lower));
    const long double feed = PlungeFeed(g, cls, pass);
    const int traverses = static_cast<int>(std::trunc(r.n));
    long double z = upper;
    bool fed = false;
    if (r.first >= 0.01L) {
        const std::vector<Piece> map = BuildMap(pline, r.first);
        if (Detailed()) EmitNcLine(g, "; první sestup");
        EmitFeed(g, false, feed);
        fed = true;
        DumpPointMap(map, r.tanA, "T=" + std::to_string(g.Layer) + "first");
        RampBack(g, map, r.tanA, z, traverses == 0, lower);
    }
    const std::vector<Piece> map = BuildMap(pline, r.length);
    if (Detailed()) EmitNcLine(g, "; zbytek rampy");
    DumpPointMap(map, r.tanA, "T=" + std::to_string(g.Layer) + "Rest");
    if (!fed) EmitFeed(g, false, feed);
    for (int i = 0; i < traverses; ++i) {
        for (const Piece& p : map) CutPiece(g, p.s, p.e, p.angle, z);
        RampBack(g, map, r.tanA, z, i == traverses - 1, lower);
    }
    EmitFeed(g, false, PassOf(g, pass).Posuv);
    if (Detailed()) EmitNcLine(g, "; na hloubce");
    CutContour(g, pline, g.PassLevel, pline.SegmentCount());
}

long double PointHelixRadius(const TRTool& tool) {
    const RToolPlunge& c = tool.Material.Plunges[0];
    return c.SpiralRadPercent ? tool.SpodniPrumer / 100 * c.SpiralRad / 2 : c.SpiralRad / 2;
}

void EmitHelix(GenContext& g, bool enter, bool back, const AxisPos4& centre, long double pitch, long double lower,
               long double upper) {
    const TRTool& t = Tool(g);
    const RToolPlunge& c = t.Material.Plunges[0];
    const long double m = (c.SpiralDownStep != 0) == (c.SpiralLeft != 0) ? 1 : -1;
    const long double r = PointHelixRadius(t);
    const bool down = c.SpiralDownStep != 0;
    const long double a = down ? upper : lower;
    const long double b = down ? lower : upper;
    const long double total = pitch > kTol ? (upper - lower) / pitch * 360 : 0;
    EmitMoveZ(g, false, a);
    if (!(pitch > kTol) || !(r > kTol) || total / 90 > kMaxTraverses) {
        // No helix can be made of these settings: straight down at the centre.
        if (down) EmitMoveZ(g, false, b);
        return;
    }
    // The helix's phase is tied to absolute Z, so the passes of one hole chain.
    long double phi = 360 * (std::fabs(a / pitch) - std::trunc(std::fabs(a / pitch)));
    const auto on = [&](long double degrees, long double z) {
        return AxisPos4{centre.X + r * std::cos(m * Rad(degrees)), centre.Y + r * std::sin(m * Rad(degrees)), z, 0};
    };
    long double z = a;
    AxisPos4 cur = on(phi, z);
    if (enter) EmitMoveXY(g, false, cur);
    // Arcs to every quarter of the circle on the way, then to the end; each
    // arc's angle is what it turns, so that they chain into one helix.
    long double left = total;
    while (left > 1e-9L) {
        const long double next = (std::floor(phi / 90 + 1e-9L) + 1) * 90;
        long double step = std::min(next - phi, left);
        if (left - step < 1e-6L) step = left;
        const long double z2 = step == left ? b : z + (down ? -1 : 1) * pitch * step / 360;
        const AxisPos4 end = on(phi + step, z2);
        EmitArc(g, cur, end, m * Rad(step));
        phi += step;
        left -= step;
        z = z2;
        cur = end;
    }
    if (back) EmitMoveXY(g, false, At(centre, z));
}

void ContourSpiral(GenContext& g, const PlineEntity& pline, int cls, int pass, long double lower, long double upper,
                   SpiralEnd& end) {
    end = SpiralEnd{};
    const long double feed = PassOf(g, pass).Posuv;
    const int count = pline.SegmentCount();
    if (cls == 3) {
        const AxisPos4 start = At(PlineStartPoint(pline), 0);
        // The helix is the plunge: its feed comes first, or it would run at
        // whatever feed the previous pass's contour left.
        EmitFeed(g, true, PlungeFeed(g, 3, pass));
        EmitHelix(g, true, true, start, PlungeOf(g, 3).SpiralPitch, g.PassLevel, g.PrevPassLevel);
        // The contour after the helix is cut at the pass level, its straight
        // segments as its arcs.
        EmitMoveZ(g, false, g.PassLevel);
        EmitFeed(g, false, feed);
        CutContour(g, pline, g.PassLevel, count);
        return;
    }
    EmitFeed(g, true, PlungeFeed(g, cls, pass));
    const long double length = TEnPline::PlineLength(pline);
    long double tanB = std::tan(Rad(PlungeOf(g, cls).SpiralAngle));
    long double drop = tanB * length;
    const long double ap = Tool(g).Material.Ap;
    if (cls == 4 && drop > ap && length > 0) {
        drop = ap;
        tanB = ap / length;
    }
    long double loops = drop > 1e-9L ? (upper - lower) / drop : 0;
    loops = loops < 1 ? 1 : loops + 1;
    if (!(drop > 1e-9L) || !(tanB > 1e-12L) || loops > kMaxTraverses) {
        // No descent can be made of these settings: straight down, then the
        // whole contour once at the level.
        EmitMoveZ(g, false, lower);
        EmitFeed(g, false, feed);
        end.segment = count - 1;
        end.point = At(PlineLastEnd(pline), 0);
        end.angle = count > 0 ? SegmentOf(pline, count - 1).angle : 0;
        return;
    }
    const int n = static_cast<int>(std::trunc(loops));
    long double level = upper;
    bool reached = false;
    for (int loop = 0; loop < n && !reached; ++loop) {
        for (int k = 0; k < count; ++k) {
            const Piece p = SegmentOf(pline, k);
            if (reached) {
                CutPiece(g, p.s, p.e, p.angle, lower);
                continue;
            }
            const long double l = PieceLength(p);
            const long double next = level - tanB * l;
            if (next > lower + 1e-9L) {
                if (IsArc(p.angle))
                    EmitArc(g, At(p.s, level), At(p.e, next), p.angle);
                else
                    EmitMoveXYZ(g, false, At(p.e, next));
                level = next;
                continue;
            }
            const long double way = (level - lower) / tanB;
            long double turned = 0;
            const AxisPos4 q = way >= l - 1e-9L ? p.e : PointAlong(p, way, turned);
            if (way >= l - 1e-9L) turned = p.angle;
            if (IsArc(p.angle) && IsArc(turned))
                EmitArc(g, At(p.s, level), At(q, lower), turned);
            else
                EmitMoveXYZ(g, false, At(q, lower));
            EmitFeed(g, false, feed);
            if (way < l - 1e-9L) CutPiece(g, q, p.e, IsArc(p.angle) ? p.angle - turned : 0, lower);
            end = {k, q, IsArc(p.angle) ? turned : 0};
            reached = true;
            level = lower;
        }
    }
    if (!reached) {
        // Rounding kept the last loop a hair above the level: finish there.
        EmitMoveZ(g, false, lower);
        end.segment = count - 1;
        end.point = At(PlineLastEnd(pline), 0);
        end.angle = count > 0 ? SegmentOf(pline, count - 1).angle : 0;
    }
    EmitFeed(g, false, feed);
}

void ContourAfterEntry(GenContext& g, const PlineEntity& pline, int pass, const SpiralEnd& end) {
    EmitFeed(g, false, PassOf(g, pass).Posuv);
    if (end.segment < 0) return;
    CutContour(g, pline, g.PassLevel, end.segment);
    const Piece p = SegmentOf(pline, end.segment);
    if (std::hypot(end.point.X - p.s.X, end.point.Y - p.s.Y) <= kTol) return;
    CutPiece(g, p.s, end.point, end.angle, g.PassLevel);
}

}  // namespace tolvex
