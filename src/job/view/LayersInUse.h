#pragma once
#include <array>

#include "config/ToolLayerRecord.h"

namespace tolvex {

// The tool layers the loaded job uses: with a drawing, those that carry an
// object of its top level (a group makes no layer used); otherwise those the
// NC program uses (Glob.Layer[n].Use). Entry 0 is unused.
std::array<bool, ToolLayerCount + 1> LayersInUse(bool drawingLoaded);
// A drawing is in memory (its entity list is not empty).
bool DrawingInMemory();

}  // namespace tolvex
