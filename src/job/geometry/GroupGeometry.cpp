/*
 * Moves and measures linked lists of entities, in which a group owns a child list of its own. The
 * Kind of a record selects both the cast and the routine, so it must match the record's real type.
 * Moving recurses through MoveGroup, while measuring widens one box across all nested groups.
 */
#include "job/geometry/GroupGeometry.h"

#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/geometry/TextPlacement.h"

namespace tolvex {

namespace {

constexpr long double kEmptyBox = 10000;

void GrowByMembers(const GroupEntity& group, AxisPos4& min, AxisPos4& max) {
    for (const EntityRecord* r = group.ChildHead; r; r = r->Next) {
        // Nested groups widen the caller's box directly, so an empty one adds nothing.
        if (r->Kind == EkGroup) {
            GrowByMembers(*static_cast<const GroupEntity*>(r), min, max);
            continue;
        }
        AxisPos4 lo, hi;
        // On false, lo and hi hold no usable box and must not be merged.
        if (!GetEntityBounds(*r, lo, hi)) continue;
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
            case EkPath3D: TEnSpace::MoveSpace(*static_cast<Path3DEntity*>(r), offset); break;
            case EkGroup: MoveGroup(*static_cast<GroupEntity*>(r), offset); break;
            case EkText: TEnText::MoveText(*static_cast<TextEntity*>(r), offset); break;
            // Records of other kinds stay where they are.
            default: break;
        }
    }
}

void MoveGroup(GroupEntity& group, const AxisPos4& offset) { MoveEntities(group.ChildHead, offset); }

bool GetEntityBounds(const EntityRecord& r, AxisPos4& min, AxisPos4& max) {
    switch (r.Kind) {
        // A point's box has no size: both corners are the point.
        case EkPoint: min = max = XYToPoint(static_cast<const PointEntity&>(r).P); return true;
        case EkPline: TEnPline::GetPlineBounds(static_cast<const PlineEntity&>(r), min, max); return true;
        case EkPline3D: TEnSpace::GetSpaceBounds(static_cast<const Pline3DEntity&>(r), min, max); return true;
        case EkPath3D: TEnSpace::GetSpaceBounds(static_cast<const Path3DEntity&>(r), min, max); return true;
        case EkText: TEnText::GetTextBounds(static_cast<const TextEntity&>(r), min, max); return true;
        case EkGroup:
            GetGroupBounds(static_cast<const GroupEntity&>(r), min, max);
            // A group without measurable members still has its starting box, and 10000 <= -10000
            // fails, so the result is false although min and max were written.
            return min.X <= max.X && min.Y <= max.Y;
        default: return false;
    }
}

void GetGroupBounds(const GroupEntity& group, AxisPos4& min, AxisPos4& max) {
    // The box starts inverted, with min above max, so that it contains nothing until a member
    // widens it.
    min = {kEmptyBox, kEmptyBox, 0, 0};
    max = {-kEmptyBox, -kEmptyBox, 0, 0};
    GrowByMembers(group, min, max);
}

}  // namespace tolvex
