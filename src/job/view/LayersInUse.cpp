/*
 * Tells which tool layers a job touches, from the drawing's entities or from the layer flags.
 */
#include "job/view/LayersInUse.h"

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"

namespace tolvex {

std::array<bool, ToolLayerCount + 1> LayersInUse(bool drawingLoaded) {
    std::array<bool, ToolLayerCount + 1> used{};
    if (drawingLoaded) {
        // Entities on layers outside 1 to ToolLayerCount are passed over, which keeps the index
        // within the array.
        for (const EntityRecord* e = DrawingList.Head; e; e = e->Next)
            if (e->Kind != EkGroup && e->Layer >= 1 && e->Layer <= ToolLayerCount) used[e->Layer] = true;
    } else {
        for (int n = 1; n <= ToolLayerCount; ++n) used[static_cast<size_t>(n)] = Glob.Layer[static_cast<size_t>(n)].Use != 0;
    }
    return used;
}

bool DrawingInMemory() { return DrawingList.Head != nullptr; }

}  // namespace tolvex
