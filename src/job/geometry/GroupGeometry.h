#pragma once
#include "job/geometry/Entities.h"
#include "base/AxisTypes.h"

namespace tolvex {

// Moves every record of a list from `head` on by its kind, the members of
// nested groups included.
void MoveEntities(EntityRecord* head, const AxisPos4& offset);
// Moves every member of the group by its kind, nested groups included.
void MoveGroup(GroupEntity& group, const AxisPos4& offset);
// The box of all members; a group without members keeps the start box
// (10000, 10000)–(−10000, −10000).
void GetGroupBounds(const GroupEntity& group, AxisPos4& min, AxisPos4& max);
// The box of any entity by its kind; false for an empty group or an
// unknown kind.
bool GetEntityBounds(const EntityRecord& entity, AxisPos4& min, AxisPos4& max);

}  // namespace tolvex
