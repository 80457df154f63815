#pragma once
#include <functional>

#include "cam/CamOps.h"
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
// The view list holds the drawing's own records (BuildViewList), lent
// until the job's lists are freed.
bool ViewSharesDrawing();
// The record whose CAM memberships (GetEntityOps) are `record`'s own: its
// copy in the view when the view took copies (a group's first member in the
// drawing, where the explosion put the group's), null when the record has
// none left; else the record itself. The drawing's save writes these, so
// the operations keep the members the file gave them.
const EntityRecord* MembershipsOf(const EntityRecord* record);
// The CAM memberships a view record is machined with (GetEntityOps' table):
// its own and those of every group it stood in in the drawing. The
// explosion leaves a group's memberships on the group's members in the
// drawing, not on their copies, so that the save finds them there; a
// member in a group is machined as the same record outside it would be.
void GetMachiningOps(const EntityRecord* record, EntityOpTable& ops);
// Frees the drawing and the view, each record once, whether the view holds
// copies or the drawing's own records, and forgets where memberships went:
// both lists are empty afterwards. Every drop of the loaded job goes here,
// never through DeleteObjectList on one of the two.
void FreeJobLists();
// Each record of the list that starts at `first`, in its order; the drawing
// that shares its records with the view in the drawing's own order, as read.
void ForEachInDrawingOrder(const EntityRecord* first, const std::function<void(const EntityRecord&)>& visit);

}  // namespace tolvex
