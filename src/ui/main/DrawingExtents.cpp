/*
 * Measures the loaded drawing by exploding its entities into a temporary flat list and widening a
 * running minimum and maximum by the bounds of those on counted layers.
 */
#include "ui/main/DrawingExtents.h"

#include <algorithm>

#include "base/Log.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/GroupGeometry.h"

namespace tolvex {
namespace {

bool LayerCounts(int layer) {
    // The range check comes first because the layer number is used as an index into Glob.Layer.
    if (layer < 1 || layer > ToolLayerCount) return false;
    return !Glob.MinMaxVisible || Glob.Layer[static_cast<size_t>(layer)].Run;
}

}  // namespace

void Find2DMinmaxXY(AxisPos4& min, AxisPos4& max) {
    // The box starts inside out, so bounds within ±4000 replace both ends at the first counted
    // entity.
    min = {4000, 4000, 0, 0};
    max = {-4000, -4000, 0, 0};
    Log.AddSysLog("Sys:Explode 2d objects to exploded list");
    EntityList flat;
    ExplodeEntities(DrawingList.Head, flat.Head, flat.Tail, false);
    for (const EntityRecord* r = flat.Head; r; r = r->Next) {
        if (!LayerCounts(r->Layer)) continue;
        AxisPos4 a, b;
        if (!GetEntityBounds(*r, a, b)) continue;
        min.X = std::min(min.X, a.X), min.Y = std::min(min.Y, a.Y);
        max.X = std::max(max.X, b.X), max.Y = std::max(max.Y, b.Y);
    }
    DeleteObjectList(flat.Head, flat.Tail, 2);
}

}  // namespace tolvex
