#pragma once
#include <initializer_list>

#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/program/LoadedJob.h"

namespace tolvex::test {

// A loaded drawing that uses these layers: a point on each, at the end of
// the view list. The test deletes the list (DeleteObjectList) at its end.
inline void DrawingUsesLayers(std::initializer_list<int> layers) {
    for (int layer : layers) {
        ListAppend(NewPointEntity(static_cast<uint8_t>(layer)), ViewList.Head, ViewList.Tail);
    }
    LoadedJob.DrawingLoaded = 1;
}

}  // namespace tolvex::test
