#include "job/generator/ObjectMachining.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "cam/CamOps.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/generator/ClampAreas.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/view/ViewPaths.h"
#include "platform/Clock.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

constexpr long double kTol = 1e-6L;

const RToolPass& PassOf(const TRTool& t, int pass) {
    return t.Passes[static_cast<size_t>(std::clamp(pass, 1, ToolPassCount))];
}

bool Detailed() { return DebugMode != 0; }

bool SameXY(const AxisPos4& a, const AxisPos4& b) { return std::hypot(a.X - b.X, a.Y - b.Y) <= kTol; }

AxisPos4 HereXY() { return {NcCurPos.X, NcCurPos.Y, 0, 0}; }

// The refusal of an object under a clamp: the job stays locked, the run goes on.
void RefuseUnderClamp(GenContext& g, bool point) {
    Log.AddSysLog(point ? "Err:Point under clamp" : "Err:Poly under clamp", point ? 6008 : 6009);
    ShowMsg(Msg(point ? 27 : 28), MkError, MbOk);
    JobToolsOk = false;
    ToolCheckLayer = g.Layer;
    ClampsOk = false;
}

void PassHeader(GenContext& g, const TRTool& t, int k) {
    EmitNcLine(g, ";Pruchod " + std::to_string(k) + "/" + std::to_string(g.PassCount));
    EmitSpindle(g, t.VretTime, PassOf(t, k).Otacky);
}

// The first object of a layer comes from the traverse height, which never
// rises above machine Z 0, with the layer's A angle.
void TravelWhenFirst(GenContext& g, const TRTool& t, const AxisPos4& p) {
    if (!g.FirstMove) return;
    long double z = std::max(SetValues.PrejezdNadMat, SetValues.PrejezdNadUpin);
    if (z + Glob.RefBodGlob.Z - Glob.RefBodLoc.Z > 0) z = Glob.RefBodLoc.Z - Glob.RefBodGlob.Z;
    EmitMoveXYZA(g, true, {p.X, p.Y, z, t.Angle});
    g.FirstMove = false;
}

void Approach(GenContext& g, const AxisPos4& p) {
    EmitMoveXYZ(g, true, {p.X, p.Y, g.PrevPassLevel + SetValues.VyskaZapichRez, 0});
}

// Leaving the cut: laser and coolant off, the exit feed and the retract to
// the traverse height above the material, the air blow. A pass that ends
// where the next one starts may keep them on, but only while the tool stays
// in the cut: a laser left on through the retract, the next pass's dwells
// and the approach burns on one spot and rises lit through the traverse.
void LeaveCut(GenContext& g, const TRTool& t, bool switchOff, bool retract, long double exitFeed) {
    if (switchOff || retract) EmitLaser(g, false, 0);
    if (switchOff && !t.ChlazPrejezd) EmitCoolant(g, 0, 0);
    if (retract) {
        if (t.VyjezdZapichem == 1) EmitFeed(g, true, exitFeed);
        EmitMoveZ(g, t.VyjezdZapichem != 1, SetValues.PrejezdNadMat);
    }
    EmitAirBlow(g, g.Layer);
}

// A 3D polyline's plunge and exit take the pass's plunge feed; -1 there
// means the pass's feed.
long double Feed3D(const TRTool& t, int k) {
    const RToolPass& p = PassOf(t, k);
    return p.Zapich != -1 ? p.Zapich : p.Posuv;
}

void PointPass(GenContext& g, const TRTool& t, const AxisPos4& p, int k, bool objectFirst) {
    ClampHop(g, g.LastPoint, p);
    TravelWhenFirst(g, t, p);
    if (objectFirst) g.PrevPassLevel = g.PassLevel;
    Approach(g, p);
    EmitCoolant(g, t.Chlaz, t.ChlazTime);
    EmitFeed(g, true, PlungeFeed(g, 0, k));
    if (objectFirst) g.PassLevel = -PassOf(t, k).Hloubka;
    const RToolPlunge& c = t.Material.Plunges[0];
    const std::string layer = std::to_string(g.Layer);
    if (c.Method == 0) {
        if (Detailed()) Log.AddSysLog("Out:Vertical Point (La:" + layer + ")");
        EmitMoveZ(g, false, g.PassLevel);
        EmitLaser(g, true, t.LaserTime);
    } else if (c.Method == 3) {
        if (Detailed()) Log.AddSysLog("Out:Spiral point (La:" + layer + ")");
        EmitHelix(g, true, true, p, c.SpiralPitch, g.PassLevel, g.PrevPassLevel);
        EmitLaser(g, true, t.LaserTime);
    } else {
        Log.AddSysLog("Err:Internal Error, pline out plunge", 0);
        ShowMsg(Msg(485) + layer + Msg(486) + std::to_string(c.Method) + Msg(487), MkError, MbOk);
    }
    LeaveCut(g, t, true, true, PlungeFeed(g, 0, k));
    g.LastPoint = p;
}

void LogChoice(const GenContext& g, const PlineEntity& pline, const PlungeChoice& c, int pass, int member, int op,
               bool objectFirst) {
    if (!Detailed() || c.logPrefix.empty()) return;
    Log.AddSysLog(c.logPrefix + " (Adr:" + std::to_string(reinterpret_cast<uintptr_t>(&pline)) +
                  ", La:" + std::to_string(g.Layer) + ", Pass:" + std::to_string(pass) +
                  ", ObjType:" + std::to_string(member) + std::to_string(op) +
                  (objectFirst ? ", ObjFirst)" : ", DptFirst)"));
}

void CutByChoice(GenContext& g, const PlineEntity& pline, const PlungeChoice& c, int pass) {
    const long double lower = g.PassLevel;
    const long double upper = g.PrevPassLevel + SetValues.VyskaZapichRez;
    switch (c.kind) {
        case PlungeKind::Vertical: ContourAtLevel(g, pline, c.cls, pass); break;
        case PlungeKind::Ramp: RampContour(g, pline, c.cls, pass, lower, upper); break;
        case PlungeKind::Spiral: {
            SpiralEnd end;
            ContourSpiral(g, pline, c.cls, pass, lower, upper, end);
            ContourAfterEntry(g, pline, pass, end);
            break;
        }
        case PlungeKind::None: break;
    }
}

// The membership that decides the class: the first operation, in table
// order, that holds the entity, also through a group it stood in.
void FirstMembership(const PlineEntity& pline, int& member, int& op) {
    member = 0;
    op = -1;
    if (TOpList.Count <= 0) return;
    EntityOpTable ops{};
    GetMachiningOps(&pline, ops);
    for (int i = 0; i < TOpList.Count && i < MaxCamOps; ++i)
        if (ops[static_cast<size_t>(i)] != 0) {
            member = ops[static_cast<size_t>(i)];
            op = i;
            return;
        }
}

// The whole 3D polyline's path at the pass level; ends with Z 0 mark the
// surface, and the way between the two levels is one straight move.
void Path3D(GenContext& g, const Pline3DEntity& pline) {
    long double level = g.PassLevel;
    AxisPos4 cur{pline.StartX, pline.StartY, level, 0};
    const Pline3DSegment* seg = pline.Segments();
    for (int k = 0; k < pline.SegmentCount(); ++k) {
        const long double z = std::fabs(seg[k].z) <= kTol ? 0 : g.PassLevel;
        const AxisPos4 end{seg[k].x, seg[k].y, z, 0};
        if (std::fabs(z - level) <= kTol) {
            if (std::fabs(seg[k].angle) > kTol)
                EmitArc(g, {cur.X, cur.Y, level, 0}, {end.X, end.Y, level, 0}, seg[k].angle);
            else
                EmitMoveXY(g, false, end);
        } else {
            EmitMoveXYZ(g, false, end);
        }
        level = z;
        cur = end;
    }
}

bool Pline3DUnderClamp(const Pline3DEntity& pline) {
    if (!ClampAreas.Head) return false;
    const int n = pline.SegmentCount();
    PlineEntity* flat = NewPlineEntity(n, pline.Layer);
    flat->Start = {pline.StartX, pline.StartY};
    for (int k = 0; k < n; ++k) flat->Segments()[k] = {pline.Segments()[k].angle, pline.Segments()[k].x, pline.Segments()[k].y};
    const bool under = PlineUnderClamp(*flat);
    FreeEntity(flat);
    return under;
}

void Pline3DPass(GenContext& g, const TRTool& t, const Pline3DEntity& e, int k, bool objectFirst) {
    const AxisPos4 start{e.StartX, e.StartY, e.StartZ, 0};
    ClampHop(g, g.LastPoint, start);
    TravelWhenFirst(g, t, start);
    if (objectFirst) g.PrevPassLevel = g.PassLevel;
    Approach(g, start);
    EmitCoolant(g, t.Chlaz, t.ChlazTime);
    EmitFeed(g, true, Feed3D(t, k));
    if (objectFirst) g.PassLevel = -PassOf(t, k).Hloubka;
    EmitMoveZ(g, false, g.PassLevel);
    EmitLaser(g, true, t.LaserTime);
    EmitFeed(g, false, PassOf(t, k).Posuv);
    Path3D(g, e);
    const AxisPos4 end = HereXY();
    const bool switchOff = !objectFirst || k == g.PassCount || !SameXY(end, start);
    LeaveCut(g, t, switchOff, true, Feed3D(t, k));
    g.LastPoint = end;
}

}  // namespace

int CountPasses(const TRTool& tool) {
    int n = 0;
    while (n < ToolPassCount && PassInUse(tool.Passes[static_cast<size_t>(n + 1)])) ++n;
    return n;
}

bool PassFirstOrder(const TRTool& tool) { return tool.Obrob == 1 || tool.Obrob == 2; }

PlungeChoice ChoosePlunge(const GenContext& g, const PlineEntity& pline, bool open) {
    const TRTool& t = LayerTool(g);
    int member = 0, op = -1;
    FirstMembership(pline, member, op);
    const auto method = [&](int cls) { return t.Material.Plunges[static_cast<size_t>(cls)].Method; };
    const int oc = open ? 1 : 2;
    const std::string n = std::to_string(oc);
    PlungeChoice c;
    if (member != 2) {
        const int m = method(1);
        if (m == 0)
            c = {PlungeKind::Vertical, oc, "Out:Vertical" + n + " plunge"};
        else if (m == 2)
            c = {PlungeKind::Ramp, oc, "Out:Ramp" + n + " plunge"};
        else if (m == 3 && !open)
            c = {PlungeKind::Spiral, 2, "Out:Spiral2 plunge"};
        return c;
    }
    const int type = TOpList.Ops[static_cast<size_t>(op)].OpType;
    if (type != 1 && type != 3 && type != 4) return c;
    const int m = method(type == 1 ? 2 : type);
    if (m == 0 || m == 1)
        c = {PlungeKind::Vertical, oc, "Out:Vertical" + n + " Pline"};
    else if (m == 2)
        c = {PlungeKind::Ramp, oc, "Out:Ramp" + n + " Pline"};
    else if (m == 3) {
        const int cls = type == 1 ? 2 : type;
        c = {PlungeKind::Spiral, cls, "Out:Spiral" + std::to_string(cls) + " Pline"};
    }
    return c;
}

void GenPoint(GenContext& g, PointEntity& point, int pass) {
    if (point.Layer != g.Layer) return;
    const AxisPos4 p = XYToPoint(point.P);
    if (PointUnderClamp(p)) {
        RefuseUnderClamp(g, true);
        return;
    }
    const TRTool& t = LayerTool(g);
    if (PassFirstOrder(t)) {
        PointPass(g, t, p, pass, false);
        return;
    }
    g.PassCount = CountPasses(t);
    g.PassLevel = -t.HloubkaRychloposuvem;
    for (int k = 1; k <= g.PassCount; ++k) {
        PassHeader(g, t, k);
        PointPass(g, t, p, k, true);
    }
}

void GenPline(GenContext& g, PlineEntity& pline, int pass) {
    if (pline.Layer != g.Layer) return;
    if (PlineUnderClamp(pline)) {
        RefuseUnderClamp(g, false);
        return;
    }
    const TRTool& t = LayerTool(g);
    const bool open = TEnPline::CheckPlineOpen(pline);
    const bool closedNoExit = t.UzavreneBezVyjezdu && !open;
    const PlungeChoice choice = ChoosePlunge(g, pline, open);
    int member = 0, op = -1;
    if (Detailed()) FirstMembership(pline, member, op);
    // An exit with the plunge feed takes the class's feed when the pass says -1.
    const int exitClass = choice.kind == PlungeKind::None ? (open ? 1 : 2) : choice.cls;
    if (PassFirstOrder(t)) {
        LogChoice(g, pline, choice, pass, member, op, false);
        const AxisPos4 entry = CalcEntryPoint(g, pline, choice);
        ClampHop(g, g.LastPoint, entry);
        TravelWhenFirst(g, t, entry);
        Approach(g, entry);
        EmitCoolant(g, t.Chlaz, t.ChlazTime);
        EmitLaser(g, true, t.LaserTime);
        CutByChoice(g, pline, choice, pass);
        LeaveCut(g, t, true, true, PlungeFeed(g, exitClass, pass));
        g.LastPoint = HereXY();
        return;
    }
    g.PassCount = CountPasses(t);
    if (g.PassCount == 0) return;
    g.PassLevel = g.PrevPassLevel = -t.HloubkaRychloposuvem;
    // A closed contour without exit stays in the cut only where its pass
    // ended at the entry point of the pass (a vertical plunge); a ramp or a
    // spiral ends elsewhere, and the next pass would start from a point the
    // tool is not at, so those leave and approach as any other contour.
    bool inCut = false;
    for (int k = 1; k <= g.PassCount; ++k) {
        LogChoice(g, pline, choice, k, member, op, true);
        PassHeader(g, t, k);
        g.PassLevel = -PassOf(t, k).Hloubka;
        const AxisPos4 entry = CalcEntryPoint(g, pline, choice);
        ClampHop(g, g.LastPoint, entry);
        TravelWhenFirst(g, t, entry);
        if (!inCut) Approach(g, entry);
        EmitCoolant(g, t.Chlaz, t.ChlazTime);
        EmitLaser(g, true, t.LaserTime);
        CutByChoice(g, pline, choice, k);
        const bool last = k == g.PassCount;
        const AxisPos4 end = HereXY();
        const bool atEntry = SameXY(end, entry);
        inCut = closedNoExit && !last && atEntry;
        LeaveCut(g, t, last || !atEntry, !inCut, PlungeFeed(g, exitClass, k));
        g.LastPoint = end;
        g.PrevPassLevel = g.PassLevel;
    }
}

void GenPline3D(GenContext& g, Pline3DEntity& pline, int pass) {
    if (pline.Layer != g.Layer) return;
    if (Pline3DUnderClamp(pline)) {
        const uint64_t shown = GetTickCount64ms();
        RefuseUnderClamp(g, false);
        g.MessageTime += static_cast<int64_t>(GetTickCount64ms() - shown);
        return;
    }
    const TRTool& t = LayerTool(g);
    if (PassFirstOrder(t)) {
        Pline3DPass(g, t, pline, pass, false);
        return;
    }
    g.PassCount = CountPasses(t);
    g.PassLevel = -t.HloubkaRychloposuvem;
    for (int k = 1; k <= g.PassCount; ++k) {
        PassHeader(g, t, k);
        Pline3DPass(g, t, pline, k, true);
    }
}

}  // namespace tolvex
