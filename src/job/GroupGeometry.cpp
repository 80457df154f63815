/*
 * Moves and measures entity lists that may contain nested groups. Each function switches on the
 * record's Kind and passes the work to the geometry class for that kind; groups lead back into the
 * same walk, so nesting is followed to its full depth. Kinds outside the switch are skipped.
 */
#include "job/GroupGeometry.h"

#include "job/Geometry4.h"
#include "job/PlineGeometry.h"
#include "job/TextPlacement.h"

namespace tolvex {

namespace {

// Starting limit for an inverted box: min begins at +10000 and max at -10000, so the first member
// inside that range sets both. A group without measurable members returns the box still inverted.
constexpr long double kEmptyBox = 10000;

void GrowByMembers(const GroupEntity& group, AxisPos4& min, AxisPos4& max) {
    for (const EntityRecord* r = group.ChildHead; r; r = r->Next) {
        AxisPos4 lo, hi;
        switch (r->Kind) {
            case EkPoint: lo = hi = XYToPoint(static_cast<const PointEntity*>(r)->P); break;
            case EkPline: TEnPline::GetPlineBounds(*static_cast<const PlineEntity*>(r), lo, hi); break;
            case EkPline3D: TEnSpace::GetSpaceBounds(*static_cast<const Pline3DEntity*>(r), lo, hi); break;
            case EkText: TEnText::GetTextBounds(*static_cast<const TextEntity*>(r), lo, hi); break;
            case EkGroup:
                GrowByMembers(*static_cast<const GroupEntity*>(r), min, max);
                // The recursive call has already grown the shared box, and lo and hi were not set
                // for a group, so the growing below must be skipped.
                continue;
            default: continue;
        }
        GrowBox(lo, min, max);
        GrowBox(hi, min, max);
    }
}

}  // namespace

void MoveEntities(EntityRecord* head, const AxisPos4& offset) {
    for (EntityRecord* r = head; r; r = r->Next) {
        switch (r->Kind) {
            case EkPoint: TEnPoint::MovePoint(*static_cast<PointEntity*>(r), offset); break;
            case EkPline: TEnPline::MovePline(*static_cast<PlineEntity*>(r), offset); break;
            case EkPline3D: TEnSpace::MoveSpace(*static_cast<Pline3DEntity*>(r), offset); break;
            case EkGroup: MoveGroup(*static_cast<GroupEntity*>(r), offset); break;
            case EkText: TEnText::MoveText(*static_cast<TextEntity*>(r), offset); break;
            default: break;
        }
    }
}

void MoveGroup(GroupEntity& group, const AxisPos4& offset) { MoveEntities(group.ChildHead, offset); }

void GetGroupBounds(const GroupEntity& group, AxisPos4& min, AxisPos4& max) {
    min = {kEmptyBox, kEmptyBox, 0, 0};
    max = {-kEmptyBox, -kEmptyBox, 0, 0};
    GrowByMembers(group, min, max);
}

}  // namespace tolvex
