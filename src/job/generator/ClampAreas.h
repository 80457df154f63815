#pragma once
#include <string>
#include <vector>

#include "base/AxisTypes.h"
#include "job/geometry/DrawingLists.h"
#include "job/generator/GcodeEmitters.h"

namespace tolvex {

// The drawing's clamp outlines (closed 2D polylines on layer 66 at the top
// level of the drawing) offset outwards by the tool distance of the layer
// being machined. Rebuilt for every layer; the last layer's stay after a run.
constexpr uint8_t ClampLayer = 66;
extern EntityList ClampAreas;

// Rebuilds ClampAreas for the layer: false (and the list empty) when the
// layer's tool distance cannot be told or a clamp outline cannot be offset.
// A drawing without clamps gives an empty list and true. Every clamp that
// could not be offset is logged and named in `unoffset` ("upínka 2 (X10.000
// Y5.000)": its place among the clamps and its start).
bool PrepareClampAreas(int layer, std::vector<std::string>* unoffset = nullptr);
// Before an approach: lifts the tool to the traverse height above the clamps
// when the straight way from `from` to `to` crosses a clamp area (not for the
// first object of a layer, which comes from the traverse height).
void ClampHop(GenContext& g, const AxisPos4& from, const AxisPos4& to);
// Whether a point lies inside a clamp area, and whether a polyline starts
// inside one or touches one.
bool PointUnderClamp(const AxisPos4& p);
bool PlineUnderClamp(PlineEntity& pline);

}  // namespace tolvex
