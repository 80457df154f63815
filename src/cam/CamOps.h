#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace tolvex {

struct EntityRecord;

// Most operations the CAM operation table holds.
constexpr int MaxCamOps = 100;

// One CAM operation of the drawing: the entities it machines (parents) and
// the entities it produced (children), in the order they were registered.
struct TCamOp {
    std::vector<EntityRecord*> Parents;
    std::vector<EntityRecord*> Children;
};

// The drawing's CAM operation table: entries 0 .. Count − 1 are in use.
struct CamOpTable {
    int32_t Count = 0;
    std::array<TCamOp, MaxCamOps> Ops;
};

extern CamOpTable TOpList;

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
