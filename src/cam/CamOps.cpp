/*
 * Holds the shared CAM operation table and maintains the links between operations and drawing
 * entities. The helpers search the lists by address and never follow the pointers.
 */
#include "cam/CamOps.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"

namespace tolvex {

CamOpTable TOpList;

namespace {

bool Contains(const std::vector<EntityRecord*>& list, const EntityRecord* entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

void AddUnique(std::vector<EntityRecord*>& list, EntityRecord* entity) {
    if (!Contains(list, entity)) list.push_back(entity);
}

void RemoveFirst(std::vector<EntityRecord*>& list, const EntityRecord* entity) {
    auto it = std::find(list.begin(), list.end(), entity);
    if (it != list.end()) list.erase(it);
}

// The index is checked against the table's size and not Count, so entities can be linked to an
// operation that is not counted yet.
bool ValidOp(const EntityRecord* entity, int op) { return entity && op >= 0 && op < MaxCamOps; }

}  // namespace

void InitOps() {
    Log.AddSysLog("Sys:Init CamOps");
    // Covers the unused entries too, so nothing stays behind in a slot that a later load fills.
    for (TCamOp& op : TOpList.Ops) {
        TCamOp fresh;
        fresh.OpStatus = op.OpStatus;
        fresh.OpMID = op.OpMID;
        fresh.OpDepth = -1;
        op = std::move(fresh);
    }
    TOpList.Count = 0;
}

void GetEntityOps(const EntityRecord* entity, EntityOpTable& table) {
    table.fill(0);
    const int count = std::clamp<int32_t>(TOpList.Count, 0, MaxCamOps);
    for (int i = 0; i < count; ++i) {
        if (Contains(TOpList.Ops[i].Children, entity)) table[i] = 2;
        // Tested after the children so that parent overwrites child when an entity is in both
        // lists.
        if (Contains(TOpList.Ops[i].Parents, entity)) table[i] = 1;
    }
}

void AddOpParent(EntityRecord* entity, int op) {
    if (ValidOp(entity, op)) AddUnique(TOpList.Ops[op].Parents, entity);
}

void AddOpChild(EntityRecord* entity, int op) {
    if (ValidOp(entity, op)) AddUnique(TOpList.Ops[op].Children, entity);
}

void DeleteOpParent(EntityRecord* entity, int op) {
    if (ValidOp(entity, op)) RemoveFirst(TOpList.Ops[op].Parents, entity);
}

void DeleteOpChild(EntityRecord* entity, int op) {
    if (ValidOp(entity, op)) RemoveFirst(TOpList.Ops[op].Children, entity);
}

}  // namespace tolvex
