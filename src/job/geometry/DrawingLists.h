#pragma once
#include "job/geometry/Entities.h"

namespace tolvex {

// The head and tail of an entity list.
struct EntityList {
    EntityRecord* Head = nullptr;
    EntityRecord* Tail = nullptr;
};

// The loaded drawing as read, groups and texts included; saved back as drawn.
extern EntityList DrawingList;
// The drawing exploded and sorted by layer (or an NC program's preview):
// what the view draws and the CAM generator machines.
extern EntityList ViewList;

}  // namespace tolvex
