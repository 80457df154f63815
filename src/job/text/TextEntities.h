#pragma once
#include <cstdint>

#include "job/geometry/DrawingTypes.h"
#include "job/geometry/Entities.h"

namespace tolvex {

namespace TEnText {

// Between a text entity and TextPar (job/text/TextLayout.h).
void UnpackText(const TextEntity* text);
void PackText(TextEntity* text);

// Builds a text entity from TextPar, justified to its origin, and appends it.
void CreateText(uint8_t layer, EntityRecord*& head, EntityRecord*& tail);
// The text's strokes as polylines on its layer, appended to the list.
void ExplodeText(const TextEntity* text, EntityRecord*& head, EntityRecord*& tail);
// Moves the text, its origin and its box by the offset and lays it out anew.
void MoveText(TextEntity* text, const PointXY& offset);
// The stored ink box; no new layout.
void GetTextBounds(const TextEntity* text, PointXY& min, PointXY& max);

}  // namespace TEnText

}  // namespace tolvex
