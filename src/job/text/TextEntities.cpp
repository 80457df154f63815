/*
 * Creates, moves and explodes text entities by way of the shared record TextPar, which the layout
 * code reads. Moving and exploding first unpack the entity into TextPar; creating expects the
 * caller to have filled it. Creating and moving then measure the text and pack the record back
 * into the entity. Each of these overwrites TextPar, so its previous contents do not survive them.
 */
#include "job/text/TextEntities.h"

#include <cmath>

#include "job/text/TextLayout.h"

namespace tolvex {
namespace {

// A layout starts with min above max, so limits still inverted mean that nothing was inked. A
// single inked point gives min equal to max and counts as ink.
bool InkEmpty() { return TextPar.InkMin.x > TextPar.InkMax.x || TextPar.InkMin.y > TextPar.InkMax.y; }

// Lays out the ink box where the text now stands; a text that inks nothing
// gets a box of 1 mm at its start point, so it can still be found and picked.
void LayoutInkBox() {
    // Bounds mode appends no entities; these only satisfy the list parameters.
    EntityRecord* none = nullptr;
    EntityRecord* noneTail = nullptr;
    LayoutText(LayoutBounds, 0, none, noneTail);
    if (InkEmpty()) {
        TextPar.InkMin = {TextPar.X0, TextPar.Y0};
        TextPar.InkMax = {TextPar.X0 + 1, TextPar.Y0 + 1};
    }
}

// Mirrored about the x axis, then rotated about the origin.
PointXY RotateMirror(PointXY p) {
    // Mirror before rotation, as TransformGlyphPoint does, or the box would part from the glyphs.
    // Mirrored and turned by 90 degrees, (0,1) goes to (1,0); the other order would give (-1,0).
    if (TextPar.Mirror) p.y = -p.y;
    const long double c = std::cos(TextPar.Rotation), s = std::sin(TextPar.Rotation);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

namespace TEnText {

void UnpackText(const TextEntity* text) {
    TextParams& t = TextPar;
    t.X0 = text->X0;
    t.Y0 = text->Y0;
    t.Height = text->Height;
    t.WidthFactor = text->WidthFactor;
    t.Rotation = text->Rotation;
    t.Slant = text->Slant;
    t.Mirror = text->Mirror != 0;
    t.Justify = text->Justify;
    t.OriginX = text->OriginX;
    t.OriginY = text->OriginY;
    t.InkMin = text->InkMin;
    t.InkMax = text->InkMax;
    for (int i = 0; i < 4; ++i) t.Box[i] = text->Box[i];
    t.FontName = std::string(text->FontName.View());
    t.Text = std::string(text->Text.View());
}

// Does not write the layer, which stays as the entity was created.
void PackText(TextEntity* text) {
    const TextParams& t = TextPar;
    text->X0 = t.X0;
    text->Y0 = t.Y0;
    text->Height = t.Height;
    text->WidthFactor = t.WidthFactor;
    text->Rotation = t.Rotation;
    text->Slant = t.Slant;
    text->Mirror = t.Mirror ? 255 : 0;
    text->Justify = t.Justify;
    text->OriginX = t.OriginX;
    text->OriginY = t.OriginY;
    text->InkMin = t.InkMin;
    text->InkMax = t.InkMax;
    for (int i = 0; i < 4; ++i) text->Box[i] = t.Box[i];
    text->FontName.Set(t.FontName);
    text->Text.Set(t.Text);
}

void CreateText(uint8_t layer, EntityRecord*& head, EntityRecord*& tail) {
    TextEntity* text = NewTextEntity(layer);
    ListAppend(text, head, tail);
    TextParams& t = TextPar;

    // The unrotated box at the glyph origin first.
    const long double rotation = t.Rotation;
    const bool mirror = t.Mirror;
    // Rotation and mirror are switched off for measuring, because the justification needs the
    // width along the baseline.
    t.X0 = t.Y0 = 0;
    t.Rotation = 0;
    t.Mirror = false;
    EntityRecord* none = nullptr;
    EntityRecord* noneTail = nullptr;
    LayoutText(LayoutBounds, 0, none, noneTail);
    if (InkEmpty()) {
        // A text without ink, such as one of blanks, gets a nominal box so the anchor and corners
        // can still be computed.
        t.InkMin = {0, 0};
        t.InkMax = {t.Height / 2, t.Height};
    }
    // Must be restored before RotateMirror is called, since it reads both from TextPar.
    t.Rotation = rotation;
    t.Mirror = mirror;

    // Bit 7 of the justification is the drawing file's business only.
    const int justify = t.Justify & 0x7F;
    // Example: justification 4 gives column 1 and row 1. With ink from x 0 to 40 and height 10,
    // the anchor before rotation is (20, 5).
    const int column = justify % 3, row = justify / 3;
    const PointXY anchor = RotateMirror(
        {t.InkMin.x + (t.InkMax.x - t.InkMin.x) * column / 2, row * t.Height / 2});
    // The box runs from the baseline to the text height, not to the ink's own limits in y.
    const PointXY corners[4] = {{t.InkMin.x, 0}, {t.InkMax.x, 0}, {t.InkMax.x, t.Height}, {t.InkMin.x, t.Height}};
    const long double dx = t.OriginX - anchor.x, dy = t.OriginY - anchor.y;
    for (int i = 0; i < 4; ++i) {
        const PointXY c = RotateMirror(corners[i]);
        t.Box[i] = {c.x + dx, c.y + dy};
    }
    // The glyph origin stays at (0,0) under rotation and mirror, so the shift that brings the
    // anchor to the origin is also the start point.
    t.X0 = dx;
    t.Y0 = dy;
    // Replaces the measuring limits with the ink box at the final place.
    LayoutInkBox();
    PackText(text);
}

void ExplodeText(const TextEntity* text, EntityRecord*& head, EntityRecord*& tail) {
    UnpackText(text);
    LayoutText(LayoutStrokes, text->Layer, head, tail);
}

// The ink box is laid out again rather than shifted, so it depends on the font being in a slot;
// without it the 1 mm box results.
void MoveText(TextEntity* text, const PointXY& offset) {
    UnpackText(text);
    TextParams& t = TextPar;
    t.X0 += offset.x;
    t.Y0 += offset.y;
    t.OriginX += offset.x;
    t.OriginY += offset.y;
    for (PointXY& c : t.Box) {
        c.x += offset.x;
        c.y += offset.y;
    }
    LayoutInkBox();
    PackText(text);
}

void GetTextBounds(const TextEntity* text, PointXY& min, PointXY& max) {
    min = text->InkMin;
    max = text->InkMax;
}

}  // namespace TEnText

}  // namespace tolvex
