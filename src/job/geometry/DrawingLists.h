#pragma once
#include <functional>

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

// Builds ViewList from DrawingList: exploded (ExplodeEntities, the CAM
// memberships moving to the view's records), then sorted by layer
// (SortListByLayer with `reregister`). A drawing of points and polylines
// only, none of them a member of a CAM operation, would explode to records
// equal to its own: the view then takes the drawing's own records, sorted,
// instead of a copy of each, and the drawing's order is kept aside for
// ForEachInDrawingOrder. A large plot or drill file is held once, not twice.
void BuildViewList(bool reregister);
// The view list holds the drawing's own records (BuildViewList). Freeing
// either list (DeleteObjectList) then empties both.
bool ViewSharesDrawing();
// The view list lets go of the drawing's records it shares (emptied); the
// drawing keeps them. DeleteObjectList's way of freeing them once.
void EndViewSharing();
// The record whose CAM memberships (GetEntityOps) are `record`'s own: its
// copy in the view when the view took copies (a group's first member in the
// drawing, where the explosion put the group's), null when the record has
// none left; else the record itself. The drawing's save writes these, so
// the operations keep the members the file gave them.
const EntityRecord* MembershipsOf(const EntityRecord* record);
// The view's copies are freed: no record's memberships are elsewhere.
// DeleteObjectList calls it when it frees the drawing or the view.
void ForgetMovedMemberships();
// Each record of the list that starts at `first`, in its order; the drawing
// that shares its records with the view in the drawing's own order, as read.
void ForEachInDrawingOrder(const EntityRecord* first, const std::function<void(const EntityRecord&)>& visit);

}  // namespace tolvex
