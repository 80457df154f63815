/*
 * Reads and shifts the positions stored in a text record, moving them all by one offset so that
 * they stay consistent with each other.
 */
#include "job/geometry/TextPlacement.h"

namespace tolvex {

namespace {

void Shift(PointXY& p, const AxisPos4& offset) {
    p.x += offset.X;
    p.y += offset.Y;
}

}  // namespace

namespace TEnText {

void GetTextBounds(const TextEntity& text, AxisPos4& min, AxisPos4& max) {
    // The stored corners have only x and y, so Z and A are 0.
    min = {text.InkMin.x, text.InkMin.y, 0, 0};
    max = {text.InkMax.x, text.InkMax.y, 0, 0};
}

void MoveText(TextEntity& text, const AxisPos4& offset) {
    text.X0 += offset.X;
    text.Y0 += offset.Y;
    text.OriginX += offset.X;
    text.OriginY += offset.Y;
    for (PointXY& corner : text.Box) Shift(corner, offset);
    Shift(text.InkMin, offset);
    Shift(text.InkMax, offset);
}

}  // namespace TEnText

}  // namespace tolvex
