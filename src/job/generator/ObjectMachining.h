#pragma once
#include "job/geometry/Entities.h"
#include "job/generator/GcodeEmitters.h"
#include "job/generator/PlungeStrategies.h"

namespace tolvex {

// The passes in use of a tool layer: from pass 1 up to the first empty one.
int CountPasses(const TRTool& tool);
// Pass by pass (machining order 1, or 2 with a stop before the last pass);
// otherwise object by object, each with all its passes.
bool PassFirstOrder(const TRTool& tool);

// The plunge strategy of a 2D polyline by its first CAM membership (in table
// order) and whether it is open; PlungeKind::None when the combination has
// none (the object then gets its approach and exit only).
PlungeChoice ChoosePlunge(const GenContext& g, const PlineEntity& pline, bool open);

// The object procedures: each leaves entities of other layers alone, refuses
// an object under a clamp, and machines the one pass `pass` in pass-first
// order or all passes of the layer in object-first order.
void GenPoint(GenContext& g, PointEntity& point, int pass);
void GenPline(GenContext& g, PlineEntity& pline, int pass);
void GenPline3D(GenContext& g, Pline3DEntity& pline, int pass);

}  // namespace tolvex
