#pragma once
#include <cstdint>
#include <string>

#include "job/geometry/DrawingTypes.h"
#include "job/geometry/Entities.h"
#include "base/AxisTypes.h"

namespace tolvex {

// The parameters of the text being handled: every text operation unpacks its
// entity into this one record (or the drawing reader fills it) first.
struct TextParams {
    long double X0 = 0, Y0 = 0;  // drawing position of the first glyph's origin
    long double Height = 0;      // mm
    long double WidthFactor = 1;
    long double Rotation = 0;    // radians, counterclockwise
    long double Slant = 0;       // radians; x is shifted by y × tan(slant)
    bool Mirror = false;         // mirrored about the baseline
    long double OriginX = 0, OriginY = 0;
    // 0 .. 8: column = mod 3 (left, centre, right), row = div 3 (baseline,
    // half height, full height). Bit 7 only tells the drawing file how to
    // label the slant.
    uint8_t Justify = 0;
    PointXY InkMin, InkMax;
    PointXY Box[4];
    std::string FontName;  // upper case, at most 37 characters
    std::string Text;      // Windows-1250 bytes, one shape per byte, at most 255
};

extern TextParams TextPar;

// Layout modes: the ink box only, or the strokes as polylines.
constexpr int LayoutBounds = 2;
constexpr int LayoutStrokes = 3;

// Lays out TextPar in its font. Mode 2 sets TextPar's ink box (min 10000,
// max −10000 when nothing was inked), its glyph arcs as chords to half a
// pixel of the 2D view's zoom (ViewState.View2DScale, pixels per mm; 1
// before the view has a scale); mode 3 appends the strokes on the layer to
// the list. A missing font or an empty text lays out nothing.
void LayoutText(int mode, uint8_t layer, EntityRecord*& head, EntityRecord*& tail);

// A glyph-space point (already scaled to mm) placed in the drawing by
// TextPar's width factor, slant, mirror, rotation and start point.
AxisPos4 TransformGlyphPoint(long double x, long double y);

}  // namespace tolvex
