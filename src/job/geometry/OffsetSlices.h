#pragma once
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/geometry/PlineIntersect.h"

namespace tolvex {

// The offset of the closed outline built without trimming: every segment
// moved to the side `turn` (−π/2 right of travel, +π/2 left), a corner arc
// about every vertex it turns away from and a straight step across every
// vertex it turns into. That raw path is cut at all its crossings; the
// pieces that come nearer to the outline than the distance go, and the
// others are joined end to start into closed loops on `layer`, each with
// its orientation. Slower than trimming, but it decides every piece by
// what the tool would cut, not by the order in which loops are met.
EntityList OffsetBySlices(const PlineEntity& outline, const PlineIndex& outlineIndex, long double distance,
                          long double turn, uint8_t layer);

}  // namespace tolvex
