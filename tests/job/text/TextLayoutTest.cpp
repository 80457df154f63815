#include "job/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "config/Glob.h"
#include "job/text/FontSlots.h"
#include "job/text/InternalFont.h"
#include "job/geometry/PlineBuilder.h"
#include "job/TextTestSupport.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// A font of height 100 whose shape 65 is the given definition line.
void OneShapeFont(test::FontsScope& fonts, const std::string& definition) {
    fonts.Add("T.SHP", "*0,4,hdr\n100,34,2,0\n*65,200,A\n" + definition + "\n");
}

void SetText(const std::string& text, long double height = 100) {
    TextPar = TextParams{};
    TextPar.FontName = "T.SHP";
    TextPar.Text = text;
    TextPar.Height = height;
}

const PlineEntity* OnlyPline(const test::OwnedList& list) {
    const auto records = list.Records();
    EXPECT_EQ(records.size(), 1u);
    if (records.size() != 1 || records[0]->Kind != EkPline) return nullptr;
    return static_cast<const PlineEntity*>(records[0]);
}

// Lays the text out on `layer` and gives its one polyline when that is a
// single segment; nullptr (and a failure) otherwise.
const PlineEntity* OneSegmentLayout(int layer, test::OwnedList& list) {
    LayoutText(LayoutStrokes, layer, list.head, list.tail);
    const PlineEntity* p = OnlyPline(list);
    if (!p) return nullptr;
    EXPECT_EQ(p->SegmentCount(), 1);
    return p->SegmentCount() == 1 ? p : nullptr;
}

struct Glob0 {
    long double osout = Glob.OSout, filter = Glob.InputFiltr;
    Glob0() { Glob.InputFiltr = 0; }
    ~Glob0() {
        Glob.OSout = osout;
        Glob.InputFiltr = filter;
    }
};

TEST(TextLayout, VectorCodesPointInTheSixteenDirections) {
    struct Case {
        int code;
        long double x, y;
    } const cases[] = {{0x10, 1, 0}, {0x21, 2, 1}, {0x14, 0, 1}, {0x1A, -1, -1}, {0x2C, 0, -2}, {0x2F, 2, -1}};
    Glob0 g;
    for (const Case& c : cases) {
        test::FontsScope fonts;
        OneShapeFont(fonts, "1," + std::to_string(c.code) + ",2,0");
        SetText("A");
        PlineAreaScope area;
        test::OwnedList list;
        const PlineEntity* p = OneSegmentLayout(3, list);
        ASSERT_NE(p, nullptr) << c.code;
        EXPECT_EQ(p->Layer, 3);
        EXPECT_NEAR(p->Segments()[0].x, c.x, 1e-12) << c.code;
        EXPECT_NEAR(p->Segments()[0].y, c.y, 1e-12) << c.code;
    }
}

TEST(TextLayout, TheNextGlyphStartsWhereThePreviousLeftThePen) {
    test::FontsScope fonts;
    InstallInternalFont();
    TextPar = TextParams{};
    TextPar.FontName = InternalFontName;
    TextPar.Height = 10;
    TextPar.Text = "A";
    EntityRecord* none = nullptr;
    EntityRecord* noneTail = nullptr;
    LayoutText(LayoutBounds, 0, none, noneTail);
    const PointXY aMin = TextPar.InkMin, aMax = TextPar.InkMax;
    // Glyph A is 60 units wide and advances 80: at 0.1 mm per unit it inks
    // 0 .. 6 mm, and B starts at 8 mm.
    EXPECT_NEAR(aMin.x, 0, 1e-12);
    EXPECT_NEAR(aMax.x, 6, 1e-12);
    EXPECT_NEAR(aMax.y, 10, 1e-12);
    TextPar.Text = "B";
    TextPar.X0 = 8;
    LayoutText(LayoutBounds, 0, none, noneTail);
    const PointXY bMax = TextPar.InkMax;
    TextPar.Text = "AB";
    TextPar.X0 = 0;
    LayoutText(LayoutBounds, 0, none, noneTail);
    EXPECT_NEAR(TextPar.InkMax.x, bMax.x, 1e-12);
    EXPECT_NEAR(TextPar.InkMin.x, aMin.x, 1e-12);
}

TEST(TextLayout, SkipCodeDropsTheNextCodeWithItsOperands) {
    Glob0 g;
    test::FontsScope fonts;
    // Code 14 swallows "8,10,0"; the stroke is then the vector 0x14 alone.
    OneShapeFont(fonts, "1,14,8,10,0,020,2,0");
    SetText("A");
    PlineAreaScope area;
    test::OwnedList list;
    const PlineEntity* p = OneSegmentLayout(1, list);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->Start.x, 0, 1e-12);
    EXPECT_NEAR(p->Segments()[0].x, 2, 1e-12);
    EXPECT_NEAR(p->Segments()[0].y, 0, 1e-12);
}

TEST(TextLayout, AnOctantArcIsOneArcSegmentAtWidthOneAndChordsOtherwise) {
    Glob0 g;
    Glob.OSout = 0.01L;
    test::FontsScope fonts;
    // Pen down at (0,0), counterclockwise quarter from octant 0, radius 10.
    OneShapeFont(fonts, "1,10,10,(002),2,0");
    SetText("A");
    PlineAreaScope area;
    {
        test::OwnedList list;
        const PlineEntity* p = OneSegmentLayout(1, list);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->Segments()[0].angle, kPi / 2, 1e-12);
        EXPECT_NEAR(p->Segments()[0].x, -10, 1e-12);
        EXPECT_NEAR(p->Segments()[0].y, 10, 1e-12);
    }
    TextPar.WidthFactor = 2;
    test::OwnedList list;
    LayoutText(LayoutStrokes, 1, list.head, list.tail);
    const PlineEntity* p = OnlyPline(list);
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->SegmentCount(), 4);
    // Every chord end lies on the stretched circle x = 2 (cx + 10 cos a),
    // y = 10 sin a with its centre at (-10, 0) in glyph space; the chord's
    // sagitta on the unstretched circle stays within OSout.
    const long double step = (kPi / 2) / p->SegmentCount();
    EXPECT_LE(10 * (1 - std::cos(step / 2)), Glob.OSout);
    EXPECT_GT(10 * (1 - std::cos(step)), Glob.OSout);
    for (int i = 0; i < p->SegmentCount(); ++i) {
        const PlineSegment& s = p->Segments()[i];
        EXPECT_EQ(s.angle, 0);
        EXPECT_NEAR(std::hypot(s.x / 2 + 10, s.y), 10, 1e-9);
    }
    EXPECT_NEAR(p->Segments()[p->SegmentCount() - 1].x, -20, 1e-9);
}

// The ink box chords a glyph's arc to half a pixel of the 2D view's zoom: a
// half circle of radius 10 mm reaches its top only between chord ends when
// the view shows 1 pixel per mm (5 chords, ends at 0°, 36°, 72° ...), and
// within half a pixel of it zoomed in to 100; before the view has a scale
// it lays out as at 1.
TEST(TextLayout, TheInkBoxFollowsTheViewsZoom) {
    test::FontsScope fonts;
    OneShapeFont(fonts, "1,10,10,(004),2,0");
    const long double savedScale = ViewState.View2DScale;
    const struct {
        long double zoom, top, tolerance;
    } cases[] = {{1, 10 * std::sin(2 * kPi / 5), 1e-9L}, {100, 10, 0.005L}, {0, 10 * std::sin(2 * kPi / 5), 1e-9L}};
    test::OwnedList none;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.zoom));
        ViewState.View2DScale = c.zoom;
        SetText("A");
        LayoutText(LayoutBounds, 0, none.head, none.tail);
        EXPECT_NEAR(TextPar.InkMax.y, c.top, c.tolerance);
        EXPECT_NEAR(TextPar.InkMin.x, -20, 1e-9);
    }
    ViewState.View2DScale = savedScale;
}

TEST(TextLayout, MirrorNegatesArcsAndRotationTurnsVectors) {
    Glob0 g;
    test::FontsScope fonts;
    OneShapeFont(fonts, "1,10,10,(002),2,0");
    SetText("A");
    TextPar.Mirror = true;
    PlineAreaScope area;
    {
        test::OwnedList list;
        LayoutText(LayoutStrokes, 1, list.head, list.tail);
        const PlineEntity* p = OnlyPline(list);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->Segments()[0].angle, -kPi / 2, 1e-12);
        EXPECT_NEAR(p->Segments()[0].y, -10, 1e-12);
    }
    test::FontsScope other;
    OneShapeFont(other, "1,010,2,0");
    SetText("A");
    TextPar.Rotation = kPi / 2;
    TextPar.X0 = 5;
    test::OwnedList list;
    LayoutText(LayoutStrokes, 1, list.head, list.tail);
    const PlineEntity* p = OnlyPline(list);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->Start.x, 5, 1e-12);
    EXPECT_NEAR(p->Segments()[0].x, 5, 1e-12);
    EXPECT_NEAR(p->Segments()[0].y, 1, 1e-12);
}

TEST(TextLayout, TransformAppliesWidthSlantMirrorRotationAndStart) {
    TextPar = TextParams{};
    TextPar.WidthFactor = 2;
    TextPar.Slant = kPi / 4;
    TextPar.X0 = 100;
    TextPar.Y0 = 50;
    AxisPos4 p = TransformGlyphPoint(1, 2);
    EXPECT_NEAR(p.X, 104, 1e-12);  // 1 × 2 + 2 × tan 45°
    EXPECT_NEAR(p.Y, 52, 1e-12);
    TextPar.Mirror = true;
    TextPar.Rotation = kPi;
    p = TransformGlyphPoint(1, 2);
    EXPECT_NEAR(p.X, 96, 1e-12);
    EXPECT_NEAR(p.Y, 52, 1e-12);
}

TEST(TextLayout, HostileDefinitionsStayInsideTheirShapes) {
    struct Case {
        const char* name;
        const char* definition;
    } const cases[] = {
        {"calls itself", "1,7,65,0"},
        {"pushes past the stack", "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,6,6,6,0"},
        {"pops an empty stack", "6,6,1,010,0"},
        {"divides by zero", "3,0,1,010,0"},
        {"has no end code", "1,010,010,010"},
        {"endless vector list", "9,1,1,1,1"},
        {"unknown code 15", "15,1,010,0"},
        {"bulge arcs", "1,12,10,0,127,13,10,10,-128,5,5,0,0,0,0"},
        {"fractional arc", "1,11,10,20,0,10,-043,0"},
        {"skips a list", "14,13,1,1,1,0,0,1,010,0"},
    };
    Glob0 g;
    Glob.OSout = 0;
    for (const Case& c : cases) {
        test::FontsScope fonts;
        OneShapeFont(fonts, c.definition);
        SetText("AAA");
        PlineAreaScope area;
        test::OwnedList list;
        LayoutText(LayoutStrokes, 1, list.head, list.tail);
        EntityRecord* none = nullptr;
        EntityRecord* noneTail = nullptr;
        LayoutText(LayoutBounds, 0, none, noneTail);
        EXPECT_EQ(none, nullptr) << c.name;
    }
}

TEST(TextLayout, SubshapesCallingEachOtherTwiceStopAtTheLayoutsBudget) {
    Glob0 g;
    Glob.OSout = 0;  // every circle asks for the most chords
    // Shape 65 runs 66 twice, 66 runs 67 twice ... sixteen levels down to a
    // circle: 65,536 circles if nothing stopped it.
    std::string shp = "*0,4,hdr\n100,34,2,0\n";
    for (int k = 65; k < 81; ++k) shp += "*" + std::to_string(k) + ",5,s\n7," + std::to_string(k + 1) + ",7," + std::to_string(k + 1) + ",0\n";
    shp += "*81,7,circle\n1,10,100,(000),2,0\n";
    test::FontsScope fonts;
    fonts.Add("T.SHP", shp);
    SetText("A", 1);
    TextPar.WidthFactor = 2;
    PlineAreaScope area;
    test::OwnedList list;
    LayoutText(LayoutStrokes, 1, list.head, list.tail);
    const size_t circles = list.Records().size();
    EXPECT_GT(circles, 100u);
    EXPECT_LT(circles, 2000u);
}

TEST(TextLayout, NoFontNoHeightOrNoTextLaysOutNothing) {
    test::FontsScope fonts;
    fonts.Add("ZERO.SHP", "*0,4,hdr\n0,34,2,0\n*65,3,A\n1,010,0\n");
    EntityRecord* none = nullptr;
    EntityRecord* noneTail = nullptr;
    for (const char* font : {"ZERO.SHP", "MISSING.SHP"}) {
        TextPar = TextParams{};
        TextPar.FontName = font;
        TextPar.Height = 10;
        TextPar.Text = "A";
        LayoutText(LayoutBounds, 0, none, noneTail);
        EXPECT_GT(TextPar.InkMin.x, TextPar.InkMax.x) << font;
    }
}

}  // namespace
}  // namespace tolvex
