/*
 * Measures the loaded drawing by walking its exploded entities. X and Y come from the entities'
 * own bounds; Z comes from the tool records of the layers in use, because the depth is a matter of
 * the tool and not of the drawn shape. Both measurements use the same layer test. The Z one also
 * leaves its verdict on the layers' tools in LayerToolsOk and BadToolLayer, so each call replaces
 * the verdict of the one before.
 */
#include "mainwindow/view/DrawingExtents.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/GroupGeometry.h"
#include "job/generator/PlungeStrategies.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// The range test must come first, since the layer then indexes Glob.Layer. Even with MinMaxVisible
// off, an entity on layer 0 or above ToolLayerCount does not count.
bool LayerCounts(int layer) {
    if (layer < 1 || layer > ToolLayerCount) return false;
    return !Glob.MinMaxVisible || Glob.Layer[static_cast<size_t>(layer)].Run;
}

}  // namespace

void Find2DMinmaxXY(AxisPos4& min, AxisPos4& max) {
    // The box starts inside out, so a min above its max means that nothing counted. Z and A stay 0
    // here.
    min = {4000, 4000, 0, 0};
    max = {-4000, -4000, 0, 0};
    Log.AddSysLog("Sys:Explode 2d objects to exploded list");
    // Measured in place: a copy of a large drawing would double its memory.
    ForEachExploded(DrawingList.Head, [&](const EntityRecord& r) {
        if (!LayerCounts(r.Layer)) return;
        AxisPos4 a, b;
        if (!GetEntityBounds(r, a, b)) return;
        // A point plunged by a helix is cut on the helix's circle about it:
        // the travel check must see the circle, not its centre.
        if (r.Kind == EkPoint) {
            const TRTool& tool = Glob.RTool[static_cast<size_t>(r.Layer)];
            if (tool.Material.Plunges[0].Method == 3) {
                // The absolute value keeps a negative radius from shrinking the box. A point at X
                // 10 with radius 3 spans 7 to 13.
                const long double radius = std::fabs(PointHelixRadius(tool));
                a.X -= radius, a.Y -= radius;
                b.X += radius, b.Y += radius;
            }
        }
        min.X = std::min(min.X, a.X), min.Y = std::min(min.Y, a.Y);
        max.X = std::max(max.X, b.X), max.Y = std::max(max.Y, b.Y);
    });
}

void Find2DMinMaxZ(bool withCorrections, long double& minZ, long double& maxZ) {
    minZ = 9999;
    maxZ = -9999;
    std::array<bool, ToolLayerCount + 1> used{};
    ForEachExploded(DrawingList.Head, [&](const EntityRecord& r) {
        if (r.Kind != EkGroup && r.Layer >= 1 && r.Layer <= ToolLayerCount) used[r.Layer] = true;
    });
    const long double travel = Glob.DefaultPrejezdNadMat >= Glob.DefaultPrejezdNadUpin ? Glob.DefaultPrejezdNadMat
                                                                                          : Glob.DefaultPrejezdNadUpin;
    int last = 0;
    for (int layer = 1; layer <= ToolLayerCount; ++layer) {
        if (!used[static_cast<size_t>(layer)] || !LayerCounts(layer)) continue;
        last = layer;
        const TRTool& t = Glob.RTool[static_cast<size_t>(layer)];
        // A tool record without a tool number falls back to the layer's own: layer 5 then takes
        // correction 5.
        const int tool = t.CisloNastroje > 0 ? t.CisloNastroje : layer;
        long double correction = 0;
        if (withCorrections && tool < static_cast<int>(StaticCorrections.size())) {
            const TStaticCorrection& c = StaticCorrections[static_cast<size_t>(tool)];
            correction = c.Length + c.Second;
        }
        // With corrections the longest tool decides: 50 and 80 with a traverse height of 20 give
        // 120 - 20 = 100. Without them the height is the same for every layer.
        maxZ = withCorrections ? std::max(maxZ, correction + travel) : travel;
        for (int p = 1; p <= ToolPassCount; ++p) {
            const long double depth = t.Passes[static_cast<size_t>(p)].Hloubka;
            // A depth of -1 ends the list of passes, so later ones are not read. Depths count
            // downwards: 12 with a correction of 50 gives a Z of 38.
            if (depth == -1) break;
            minZ = std::min(minZ, -depth + correction);
        }
    }
    // minZ still at its start means that no counting layer gave a depth. BadToolLayer is then 0 if
    // no layer counted at all.
    if ((minZ == 9999 || maxZ == -9999) && LoadedJob.DrawingLoaded) {
        LayerToolsOk = false;
        BadToolLayer = last;
    } else {
        LayerToolsOk = true;
        BadToolLayer = 0;
    }
}

}  // namespace tolvex
