#pragma once
#include "job/geometry/Entities.h"
#include "base/AxisTypes.h"

namespace tolvex {

namespace TEnText {
// The text's stored ink box; no new layout.
void GetTextBounds(const TextEntity& text, AxisPos4& min, AxisPos4& max);
// Moves the insertion point, the origin, the box corners and the ink box by
// the offset's X and Y. A translated text lays out to the translated ink
// box, so the box moves with it instead of being laid out again.
void MoveText(TextEntity& text, const AxisPos4& offset);
}  // namespace TEnText

}  // namespace tolvex
