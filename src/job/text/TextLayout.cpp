#include "job/text/TextLayout.h"

#include <cmath>
#include <numbers>

#include "config/Glob.h"
#include "job/text/FontSlots.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineBuilder.h"
#include "job/ViewState.h"

namespace tolvex {

TextParams TextPar;

namespace {

// The 2D view's pixels per mm; before the view has a scale, one.
long double ViewZoom() { return ViewState.View2DScale > 0 ? ViewState.View2DScale : 1; }

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kOctant = kPi / 4;
// Pen positions a shape may push; a deeper push is ignored.
constexpr int kStackDepth = 20;
// Subshapes may call subshapes; a font whose shapes call each other in a
// circle ends here instead of running for ever.
constexpr int kMaxShapeNesting = 16;
// A chord tolerance of 0 would ask for endless chords.
constexpr long double kMaxChords = 1000;
// Codes and chords one layout may run: subshapes calling each other twice
// over would otherwise multiply the work with every level. A real text stays
// far below it.
constexpr long kMaxLayoutSteps = 1000000;

// The 16 vector directions of the shape format, in units of the length.
constexpr long double kVectorDir[16][2] = {
    {1, 0},  {1, 0.5L},   {1, 1},   {0.5L, 1},   {0, 1},  {-0.5L, 1},  {-1, 1},  {-1, 0.5L},
    {-1, 0}, {-1, -0.5L}, {-1, -1}, {-0.5L, -1}, {0, -1}, {0.5L, -1},  {1, -1},  {1, -0.5L},
};

struct Layout {
    int mode = LayoutBounds;
    uint8_t layer = 0;
    EntityRecord** head = nullptr;
    EntityRecord** tail = nullptr;
    const FontSlot* font = nullptr;
    long double penX = 0, penY = 0;
    AxisPos4 cur;
    bool penDown = true;
    long double scale = 1;
    long steps = 0;

    // Counts work done; true once the layout has run out of its budget.
    bool Spend(long n) {
        steps += n;
        return steps > kMaxLayoutSteps;
    }
};

// Reads a shape's bytes; past its end every byte reads as 0 (end of shape).
struct ByteReader {
    const std::vector<int8_t>& bytes;
    size_t at = 0;
    int Signed() { return at < bytes.size() ? bytes[at++] : 0; }
    int Unsigned() { return static_cast<uint8_t>(Signed()); }
};

void Grow(const AxisPos4& p) {
    TextPar.InkMin.x = std::fmin(TextPar.InkMin.x, p.X);
    TextPar.InkMin.y = std::fmin(TextPar.InkMin.y, p.Y);
    TextPar.InkMax.x = std::fmax(TextPar.InkMax.x, p.X);
    TextPar.InkMax.y = std::fmax(TextPar.InkMax.y, p.Y);
}

void FinishStroke(Layout& l) {
    if (l.mode != LayoutStrokes || PlineBuilder.Kind != EkPline) return;
    AddPlineLine(l.cur);
    EndPline(l.layer, *l.head, *l.tail);
}

void MoveTo(Layout& l, long double x, long double y) {
    l.penX = x;
    l.penY = y;
    l.cur = TransformGlyphPoint(x, y);
    if (!l.penDown) return;
    if (l.mode == LayoutBounds) {
        Grow(l.cur);
    } else {
        AddPlineSegment(l.cur, 0, Glob.InputFiltr);
    }
}

// An arc of the glyph from the pen, which lies on the circle at `startDir`.
void ArcFrom(Layout& l, long double cx, long double cy, long double r, long double startDir, long double sweep) {
    const bool trueArc = l.mode == LayoutStrokes && std::fabs(TextPar.WidthFactor - 1) <= 1e-6L &&
                         std::fabs(TextPar.Slant) <= 1e-6L;
    if (trueArc) {
        l.penX = cx + r * std::cos(startDir + sweep);
        l.penY = cy + r * std::sin(startDir + sweep);
        l.cur = TransformGlyphPoint(l.penX, l.penY);
        if (l.penDown) AddPlineSegment(l.cur, TextPar.Mirror ? -sweep : sweep, Glob.InputFiltr);
        return;
    }
    const long double t = l.mode == LayoutStrokes ? Glob.OSout : 1 / (2 * ViewZoom());
    long double n = 1;
    if (r > t && t > 0) {
        n = std::trunc(std::fabs(sweep) / (2 * std::acos((r - t) / r))) + 1;
    } else if (r > t) {
        n = kMaxChords;
    }
    if (!(n <= kMaxChords)) n = kMaxChords;
    const int chords = static_cast<int>(n);
    if (l.Spend(chords)) return;
    for (int i = 1; i <= chords; ++i) {
        const long double a = startDir + sweep * i / chords;
        MoveTo(l, cx + r * std::cos(a), cy + r * std::sin(a));
    }
}

// Arc of codes 10 and 11: the pen is at `startDir` on a circle of radius r.
void OctantArc(Layout& l, long double r, long double startDir, long double sweep) {
    const long double cx = l.penX - r * std::cos(startDir);
    const long double cy = l.penY - r * std::sin(startDir);
    ArcFrom(l, cx, cy, r, startDir, sweep);
}

void BulgeTo(Layout& l, int dx, int dy, int bulge) {
    const long double ex = l.penX + dx * l.scale;
    const long double ey = l.penY + dy * l.scale;
    if (bulge == 0) {
        MoveTo(l, ex, ey);
        return;
    }
    const long double angle = 4 * std::atan(bulge / 127.0L);
    const AxisPos4 start{l.penX, l.penY, 0, 0};
    const AxisPos4 end{ex, ey, 0, 0};
    AxisPos4 centre;
    long double r = 0;
    ArcFromChord(start, end, angle, centre, r);
    ArcFrom(l, centre.X, centre.Y, r, std::atan2(l.penY - centre.Y, l.penX - centre.X), angle);
}

// Octant count and direction of an octant byte.
void OctantByte(int octant, int& start, int& count, int& sign) {
    sign = octant < 0 ? -1 : 1;
    const int v = octant < 0 ? -octant : octant;
    start = (v >> 4) & 7;
    count = v & 7;
    if (count == 0) count = 8;
}

// Reads and drops the operands of a code (code 14 skips the next code).
void SkipCode(ByteReader& in) {
    const int code = in.Unsigned();
    switch (code) {
        case 3: case 4: case 7: in.Signed(); break;
        case 8: in.Signed(); in.Signed(); break;
        case 10: in.Signed(); in.Signed(); break;
        case 11: for (int i = 0; i < 5; ++i) in.Signed(); break;
        case 12: for (int i = 0; i < 3; ++i) in.Signed(); break;
        case 9:
        case 13:
            while (true) {
                const int dx = in.Signed(), dy = in.Signed();
                if (dx == 0 && dy == 0) break;
                if (code == 13) in.Signed();
            }
            break;
        default: break;
    }
}

void RunShape(Layout& l, int shape, int nesting) {
    if (shape == 0 || !l.font->Defined(shape) || nesting > kMaxShapeNesting) return;
    ByteReader in{l.font->Bytes[shape]};
    long double stackX[kStackDepth], stackY[kStackDepth];
    int depth = 0;
    l.penDown = true;
    while (true) {
        if (l.Spend(1)) {
            FinishStroke(l);
            return;
        }
        const int code = in.Unsigned();
        switch (code) {
            case 0: FinishStroke(l); return;
            case 1:
                l.penDown = true;
                l.cur = TransformGlyphPoint(l.penX, l.penY);
                if (l.mode == LayoutBounds) {
                    Grow(l.cur);
                } else {
                    BeginPline({l.cur.X, l.cur.Y});
                }
                break;
            case 2:
                l.penDown = false;
                FinishStroke(l);
                break;
            case 3: {
                const int n = in.Unsigned();
                if (n != 0) l.scale /= n;
                break;
            }
            case 4: {
                const int n = in.Unsigned();
                if (n != 0) l.scale *= n;
                break;
            }
            case 5:
                if (depth < kStackDepth) {
                    stackX[depth] = l.penX;
                    stackY[depth] = l.penY;
                    ++depth;
                }
                break;
            case 6:
                FinishStroke(l);
                if (depth > 0) {
                    --depth;
                    l.penX = stackX[depth];
                    l.penY = stackY[depth];
                    l.cur = TransformGlyphPoint(l.penX, l.penY);
                }
                break;
            case 7: RunShape(l, in.Unsigned(), nesting + 1); break;
            case 8: {
                const int dx = in.Signed(), dy = in.Signed();
                MoveTo(l, l.penX + dx * l.scale, l.penY + dy * l.scale);
                break;
            }
            case 9:
                while (true) {
                    const int dx = in.Signed(), dy = in.Signed();
                    if (dx == 0 && dy == 0) break;
                    MoveTo(l, l.penX + dx * l.scale, l.penY + dy * l.scale);
                }
                break;
            case 10: {
                const long double r = in.Unsigned() * l.scale;
                int s, n, sign;
                OctantByte(in.Signed(), s, n, sign);
                OctantArc(l, r, s * kOctant, sign * n * kOctant);
                break;
            }
            case 11: {
                const long double fraction = kOctant / 256;
                const long double startOffset = in.Unsigned() * fraction;
                const long double endOffset = in.Unsigned() * fraction;
                const int high = in.Unsigned();
                const long double r = (high * 256 + in.Unsigned()) * l.scale;
                int s, n, sign;
                OctantByte(in.Signed(), s, n, sign);
                if (endOffset != 0) --n;
                OctantArc(l, r, s * kOctant + sign * startOffset, sign * (n * kOctant + endOffset));
                break;
            }
            case 12: {
                const int dx = in.Signed(), dy = in.Signed();
                BulgeTo(l, dx, dy, in.Signed());
                break;
            }
            case 13:
                while (true) {
                    const int dx = in.Signed(), dy = in.Signed();
                    if (dx == 0 && dy == 0) break;
                    BulgeTo(l, dx, dy, in.Signed());
                }
                break;
            case 14: SkipCode(in); break;
            default:
                if (code >= 16) {
                    const long double length = (code >> 4) * l.scale;
                    MoveTo(l, l.penX + kVectorDir[code & 15][0] * length, l.penY + kVectorDir[code & 15][1] * length);
                }
                break;
        }
    }
}

}  // namespace

AxisPos4 TransformGlyphPoint(long double x, long double y) {
    const TextParams& t = TextPar;
    x *= t.WidthFactor;
    x += y * std::tan(t.Slant);
    if (t.Mirror) y = -y;
    const long double c = std::cos(t.Rotation), s = std::sin(t.Rotation);
    return {x * c - y * s + t.X0, x * s + y * c + t.Y0, 0, 0};
}

void LayoutText(int mode, uint8_t layer, EntityRecord*& head, EntityRecord*& tail) {
    if (mode == LayoutBounds) {
        TextPar.InkMin = {10000, 10000};
        TextPar.InkMax = {-10000, -10000};
    }
    const int slot = FindFontSlot(TextPar.FontName);
    if (slot < 0 || TextPar.Text.empty()) return;
    const FontSlot& font = FontSlots[slot];
    // Shape 0's first byte is the height above the baseline; a font without
    // it cannot be scaled and draws nothing.
    if (!font.Defined(0) || static_cast<uint8_t>(font.Bytes[0][0]) == 0) return;

    XYPlaneScope xy;
    Layout l;
    l.mode = mode;
    l.layer = layer;
    l.head = &head;
    l.tail = &tail;
    l.font = &font;
    l.scale = TextPar.Height / static_cast<uint8_t>(font.Bytes[0][0]);
    if (mode == LayoutStrokes) {
        // Exploding a text outside a batch of entity creation still needs
        // the builder's area.
        if (!PlineBuilder.Allocated) {
            PlineAreaScope area;
            for (unsigned char c : TextPar.Text) RunShape(l, c, 0);
            FinishStroke(l);
            return;
        }
        ResetPline();
    }
    for (unsigned char c : TextPar.Text) RunShape(l, c, 0);
    FinishStroke(l);
}

}  // namespace tolvex
