#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

struct EntityRecord;

// Most operations the CAM operation table holds.
constexpr int MaxCamOps = 100;

// One CAM operation of the drawing: its settings, the entities it machines
// (parents) and the entities it produced (children), in the order they were
// registered. The table does not own the entities. The lists grow as entities
// are added, so no addition can land outside them; ParentCount and
// ChildCount are the operation's own fields and carry no capacity.
struct TCamOp {
    std::string OpName;
    uint8_t OpStatus = 0;
    int32_t OpMID = 0;  // master operation
    int32_t OpType = 0;
    int32_t OpLa1 = 0;  // first and second layer
    int32_t OpLa2 = 0;
    std::vector<EntityRecord*> Parents;
    std::vector<EntityRecord*> Children;
    int32_t ParentCount = 0;
    int32_t ChildCount = 0;
    uint8_t OpFlag1 = 0, OpFlag2 = 0, OpFlag3 = 0, OpFlag4 = 0, OpFlag5 = 0, OpFlag6 = 0;
    long double OpValue1 = 0, OpValue2 = 0, OpValue3 = 0;
    uint8_t OpFlag7 = 0;
    uint8_t C3D = 0;  // a 3D contour
    long double C3DAngle = 0;
    uint8_t OpByte1 = 0, OpByte2 = 0, OpByte3 = 0;
    long double OpValue4 = 0, OpValue5 = 0;
    uint8_t OpFlag8 = 0;
    long double OpValue6 = 0, OpValue7 = 0, OpValue8 = 0, OpValue9 = 0, OpValue10 = 0, OpValue11 = 0;
    long double OpDepth = 0;  // -1 when not set
};

// The drawing's CAM operation table: entries 0 .. Count − 1 are in use.
struct CamOpTable {
    int32_t Count = 0;
    std::array<TCamOp, MaxCamOps> Ops;
};

extern CamOpTable TOpList;

// TToolDialog.InitOps: logs "Sys:Init CamOps" and empties the table: every
// operation's settings to their defaults (depth -1, not set) and its lists
// emptied; OpStatus and OpMID keep their values; Count 0.
void InitOps();

// Membership of an entity per operation index 0 .. Count − 1: 0 none,
// 1 parent, 2 child (an entity that is both counts as parent); the rest 0.
using EntityOpTable = std::array<uint8_t, MaxCamOps>;
void GetEntityOps(const EntityRecord* entity, EntityOpTable& table);

// Append the entity to an operation's parents or children unless it is
// there already; remove it closing the gap. A null entity or an index outside
// the table does nothing.
void AddOpParent(EntityRecord* entity, int op);
void AddOpChild(EntityRecord* entity, int op);
void DeleteOpParent(EntityRecord* entity, int op);
void DeleteOpChild(EntityRecord* entity, int op);

}  // namespace tolvex
