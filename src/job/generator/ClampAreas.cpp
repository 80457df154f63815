/*
 * Keeps the clamp outlines, offset for one layer's tool, and tests points and paths against them.
 * PrepareClampAreas has to run for a layer before its objects are checked, because ClampHop,
 * PointUnderClamp and PlineUnderClamp all read the shared ClampAreas list. With that list empty
 * they find no clamp in the way.
 */
#include "job/generator/ClampAreas.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/JobSetValues.h"
#include "cam/ToolDistance.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/PlineIntersect.h"
#include "job/geometry/PlineOffset.h"

namespace tolvex {

EntityList ClampAreas;

namespace {

void ClearClampAreas() { DeleteObjectList(ClampAreas.Head, ClampAreas.Tail, 5); }

}  // namespace

bool PrepareClampAreas(int layer, std::vector<std::string>* unoffset) {
    ClearClampAreas();
    long double distance = 0;
    // The list is already cleared here, so a failure cannot leave the previous layer's areas in
    // use.
    if (!ToolDist(layer, distance)) return false;
    bool all = true;
    int number = 0;
    // Every clamp is tried, so that the operator learns of all that need
    // mending at once, not one per run.
    for (EntityRecord* r = DrawingList.Head; r; r = r->Next) {
        if (r->Kind != EkPline || r->Layer != ClampLayer) continue;
        ++number;
        auto& clamp = *static_cast<PlineEntity*>(r);
        EntityList offset = TEnPline::OffsetClosedPline(clamp, false, distance);
        if (!offset.Head) {
            const AxisPos4 at = PlineStartPoint(clamp);
            const std::string name = "upínka " + std::to_string(number) + " (X" + Trim(FormatFixed3(at.X)) + " Y" +
                                     Trim(FormatFixed3(at.Y)) + ")";
            Log.AddSysLog("Err:Clamp offset FAILED T" + std::to_string(layer) + " " + name, 6010);
            if (unoffset) unoffset->push_back(name);
            all = false;
            continue;
        }
        // The nodes are moved, not copied: unlinking advances the local head until that list is
        // empty, and ClampAreas then owns them.
        while (EntityRecord* o = offset.Head) {
            Unlink(o, offset.Head, offset.Tail);
            ListAppend(o, ClampAreas.Head, ClampAreas.Tail);
        }
    }
    // One failed clamp discards the areas of the others too, so a partial set is not left behind.
    if (!all) ClearClampAreas();
    return all;
}

void ClampHop(GenContext& g, const AxisPos4& from, const AxisPos4& to) {
    if (!ClampAreas.Head) return;
    EntityList line;
    // The intersection test takes polylines, so the way is built as a temporary one, which is
    // freed below before the lift is written.
    TEnPline::CreateLine(PointToXY(from), PointToXY(to), line.Head, line.Tail, 0);
    if (!line.Head) return;
    const auto& way = *static_cast<const PlineEntity*>(line.Head);
    bool crosses = false;
    AxisPos4 at;
    for (EntityRecord* r = ClampAreas.Head; r && !crosses; r = r->Next)
        crosses = TEnPline::PlinesIntersect(way, *static_cast<const PlineEntity*>(r), at);
    DeleteObjectList(line.Head, line.Tail, 6);
    if (crosses && !g.FirstMove) EmitMoveZ(g, true, SetValues.PrejezdNadUpin);
}

bool PointUnderClamp(const AxisPos4& p) {
    for (EntityRecord* r = ClampAreas.Head; r; r = r->Next)
        if (TEnPline::PointInPline(*static_cast<PlineEntity*>(r), p)) return true;
    return false;
}

bool PlineUnderClamp(PlineEntity& pline) {
    if (!ClampAreas.Head) return false;
    // A contour lying wholly inside an area crosses no outline, so the intersection test alone
    // would miss it.
    if (PointUnderClamp(PlineStartPoint(pline))) return true;
    AxisPos4 at;
    for (EntityRecord* r = ClampAreas.Head; r; r = r->Next)
        if (TEnPline::PlinesIntersect(pline, *static_cast<const PlineEntity*>(r), at)) return true;
    return false;
}

}  // namespace tolvex
