#include "job/geometry/DrawingLists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Log.h"
#include "cam/CamOpDump.h"
#include "cam/CamOps.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

// Set while the view's records are the drawing's own: freed once, with the
// drawing.
bool viewSharesDrawing = false;

// The drawing's order while the view shares its records: the file's records
// as runs of one sorting group each (SortListByLayer keeps each group
// together, in its old order). A layer change starts a run, so a plot that
// changes pens at every stroke keeps a few bytes for a stroke of hundreds.
struct GroupRun {
    uint8_t group = 0;
    uint32_t count = 0;
};
std::vector<GroupRun> drawingOrder;

// Where the drawing's records' own memberships went when the view took
// copies (a null place: the record has none any more); a record not here
// holds its own. Only records with memberships are here, so a large drawing
// without operations costs nothing.
std::unordered_map<const EntityRecord*, const EntityRecord*> movedMemberships;

// For the machining of a group's members: the drawing record each view
// copy was made of, when that record stands in a group, and the group each
// such record stands in. Kept only for a drawing with groups and
// operations.
std::unordered_map<const EntityRecord*, const EntityRecord*> copiedFrom;
std::unordered_map<const EntityRecord*, const EntityRecord*> groupOf;

void NoteGroups(const EntityRecord* first, const EntityRecord* group) {
    for (const EntityRecord* r = first; r; r = r->Next) {
        if (group) groupOf[r] = group;
        if (r->Kind == EkGroup) NoteGroups(static_cast<const GroupEntity*>(r)->ChildHead, r);
    }
}

// SortListByLayer puts the layers 1 .. 68 in turn, then every record on
// another layer in its old order: those form one group, 0.
uint8_t SortGroup(uint8_t layer) { return layer >= 1 && layer <= LayerCount ? layer : 0; }

bool DrawingIsPlain() {
    for (const EntityRecord* r = DrawingList.Head; r; r = r->Next)
        if (r->Kind == EkGroup || r->Kind == EkText) return false;
    return true;
}

std::unordered_set<const EntityRecord*> OperationMembers() {
    std::unordered_set<const EntityRecord*> members;
    for (int i = 0; i < TOpList.Count && i < MaxCamOps; ++i) {
        const TCamOp& op = TOpList.Ops[static_cast<size_t>(i)];
        members.insert(op.Parents.begin(), op.Parents.end());
        members.insert(op.Children.begin(), op.Children.end());
    }
    return members;
}

// The explosion hands a group's memberships to each of its own members in
// the drawing (after their own went to their copies): the group's are then
// read on its first member, and a member keeps none of its own there.
void NoteGroupsMoved(const EntityRecord* first, const std::unordered_set<const EntityRecord*>& members) {
    for (const EntityRecord* r = first; r; r = r->Next) {
        if (r->Kind != EkGroup) continue;
        const auto* group = static_cast<const GroupEntity*>(r);
        NoteGroupsMoved(group->ChildHead, members);
        if (!members.contains(group)) continue;
        movedMemberships[group] = group->ChildHead;
        for (const EntityRecord* m = group->ChildHead; m; m = m->Next) movedMemberships.try_emplace(m, nullptr);
    }
}

void KeepDrawingOrder() {
    drawingOrder.clear();
    for (const EntityRecord* r = DrawingList.Head; r; r = r->Next) {
        const uint8_t group = SortGroup(r->Layer);
        if (drawingOrder.empty() || drawingOrder.back().group != group || drawingOrder.back().count == UINT32_MAX)
            drawingOrder.push_back({group, 0});
        ++drawingOrder.back().count;
    }
    drawingOrder.shrink_to_fit();
}

}  // namespace

bool ViewSharesDrawing() { return viewSharesDrawing; }

void FreeJobLists() {
    movedMemberships = {};
    copiedFrom = {};
    groupOf = {};
    if (viewSharesDrawing) {
        ViewList = {};
        drawingOrder = {};
        viewSharesDrawing = false;
    }
    DeleteObjectList(DrawingList.Head, DrawingList.Tail, 0);
    DeleteObjectList(ViewList.Head, ViewList.Tail, 1);
}

void BuildViewList(bool reregister) {
    Log.AddSysLog("Sys:Explode 2d objects to view list");
    movedMemberships.clear();
    copiedFrom.clear();
    groupOf.clear();
    const std::unordered_set<const EntityRecord*> members = OperationMembers();
    // The view's copies take the memberships from the drawing's records, so
    // a drawing with members is copied; without any, no membership moves
    // and the sort need not re-register them.
    if (DrawingList.Head != nullptr && ViewList.Head == nullptr && DrawingIsPlain() && members.empty()) {
        KeepDrawingOrder();
        // As the explosion writes it when the memberships have moved.
        DumpCamOps();
        Log.AddSysLog("Sys:Sorting view list");
        SortListByLayer(DrawingList.Head, DrawingList.Tail, false);
        ViewList = DrawingList;
        viewSharesDrawing = true;
        return;
    }
    if (!members.empty() && !DrawingIsPlain()) NoteGroups(DrawingList.Head, nullptr);
    ExplodeEntities(DrawingList.Head, ViewList.Head, ViewList.Tail, true,
                    [&](const EntityRecord& source, const EntityRecord& copy) {
                        if (members.contains(&source)) movedMemberships[&source] = &copy;
                        if (groupOf.contains(&source)) copiedFrom[&copy] = &source;
                    });
    if (!members.empty()) NoteGroupsMoved(DrawingList.Head, members);
    Log.AddSysLog("Sys:Sorting view list");
    SortListByLayer(ViewList.Head, ViewList.Tail, reregister);
}

const EntityRecord* MembershipsOf(const EntityRecord* record) {
    const auto at = movedMemberships.find(record);
    return at == movedMemberships.end() ? record : at->second;
}

void GetMachiningOps(const EntityRecord* record, EntityOpTable& ops) {
    GetEntityOps(record, ops);
    const auto copied = copiedFrom.find(record);
    if (copied == copiedFrom.end()) return;
    // The explosion left each group's memberships on the group's own
    // members in the drawing: the copy's source holds its group's, a group
    // within a group the outer one's.
    for (const EntityRecord* r = copied->second; r;) {
        EntityOpTable more{};
        GetEntityOps(r, more);
        // A parent anywhere counts as parent, as GetEntityOps counts one.
        for (size_t i = 0; i < ops.size(); ++i)
            ops[i] = ops[i] == 1 || more[i] == 1 ? 1 : std::max(ops[i], more[i]);
        const auto up = groupOf.find(r);
        r = up == groupOf.end() ? nullptr : up->second;
    }
}

void ForEachInDrawingOrder(const EntityRecord* first, const std::function<void(const EntityRecord&)>& visit) {
    if (first == nullptr || first != DrawingList.Head || !ViewSharesDrawing()) {
        for (const EntityRecord* r = first; r; r = r->Next) visit(*r);
        return;
    }
    // Each group's next record in the sorted list.
    std::array<const EntityRecord*, LayerCount + 1> next{};
    for (const EntityRecord* r = first; r; r = r->Next) {
        const EntityRecord*& at = next[SortGroup(r->Layer)];
        if (at == nullptr) at = r;
    }
    for (const GroupRun& run : drawingOrder) {
        const EntityRecord*& at = next[run.group];
        for (uint32_t k = 0; k < run.count && at != nullptr; ++k, at = at->Next) visit(*at);
    }
}

}  // namespace tolvex
