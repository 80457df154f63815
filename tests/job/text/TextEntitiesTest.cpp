/*
 * Checks text entities from creation to explosion. Params fills the global TextPar, CreateText
 * turns it into a record appended to a list, and the tests then read the record's origin, corner
 * box and ink box, move it, or break it into polylines. A font must be installed before CreateText
 * runs, and Params must come first because it resets all of TextPar.
 */
#include "job/text/TextEntities.h"

#include <gtest/gtest.h>

#include <string>

#include "config/Glob.h"
#include "job/text/InternalFont.h"
#include "job/geometry/PlineBuilder.h"
#include "job/text/TextLayout.h"
#include "job/TextTestSupport.h"

namespace tolvex {
namespace {

// Starting from a fresh TextParams keeps rotation, slant or mirror of an earlier text from leaking
// into the next one.
void Params(const std::string& text, uint8_t justify, long double ox, long double oy) {
    TextPar = TextParams{};
    TextPar.FontName = InternalFontName;
    TextPar.Height = 10;
    TextPar.Text = text;
    TextPar.Justify = justify;
    TextPar.OriginX = ox;
    TextPar.OriginY = oy;
}

// With height 10 and origin y 30, Justify 0 puts the baseline at 30, 4 at 25 and 8 at 20. Justify
// 2 takes the right edge but leaves the baseline on the origin. 0x84 is 4 with bit seven set and
// must place the text just as 4 does.
TEST(TextEntities, JustifyPlacesTheInkBoxOnTheOrigin) {
    struct Case {
        uint8_t justify;
        long double inkX;  // where the box's left edge, centre or right edge lands
        int column;
        long double baselineBelow;  // origin.y − Y0
    } const cases[] = {
        {0, 20, 0, 0}, {4, 20, 1, 5}, {8, 20, 2, 10}, {2, 20, 2, 0}, {0x84, 20, 1, 5},
    };
    test::FontsScope fonts;
    InstallInternalFont();
    for (const Case& c : cases) {
        test::OwnedList list;
        Params("Hi", c.justify, 20, 30);
        TEnText::CreateText(7, list.head, list.tail);
        ASSERT_NE(list.tail, nullptr);
        const auto* t = static_cast<const TextEntity*>(list.tail);
        EXPECT_EQ(t->Kind, EkText);
        EXPECT_EQ(t->Size, TextRecordSize);
        EXPECT_EQ(t->Layer, 7);
        EXPECT_EQ(t->Justify, c.justify);
        // Column 0 picks the left ink edge, 1 the centre and 2 the right edge, since the width is
        // scaled by column / 2.
        const long double at = t->InkMin.x + (t->InkMax.x - t->InkMin.x) * c.column / 2;
        EXPECT_NEAR(at, c.inkX, 1e-9) << int(c.justify);
        EXPECT_NEAR(30 - t->Y0, c.baselineBelow, 1e-9) << int(c.justify);
        // The box stands on the baseline and is one height tall.
        EXPECT_NEAR(t->Box[0].y, t->Y0, 1e-9);
        EXPECT_NEAR(t->Box[2].y - t->Box[1].y, 10, 1e-9);
        EXPECT_EQ(std::string(t->Text.View()), "Hi");
    }
}

TEST(TextEntities, AnEmptyTextGetsAOneMillimetreBox) {
    test::FontsScope fonts;
    InstallInternalFont();
    test::OwnedList list;
    Params("", 4, 20, 30);
    TEnText::CreateText(1, list.head, list.tail);
    const auto* t = static_cast<const TextEntity*>(list.tail);
    // Unrotated empty box 0 .. 5 wide: centred and half height below.
    EXPECT_NEAR(t->X0, 17.5L, 1e-12);
    EXPECT_NEAR(t->Y0, 25, 1e-12);
    EXPECT_NEAR(t->InkMax.x - t->InkMin.x, 1, 1e-12);
    EXPECT_NEAR(t->InkMin.y, 25, 1e-12);
}

TEST(TextEntities, MoveTextMovesEverythingByTheOffset) {
    test::FontsScope fonts;
    InstallInternalFont();
    test::OwnedList list;
    Params("Tě", 0, 1, 2);
    // Replaces the UTF-8 literal passed to Params with its Windows-1250 form, where EC is ě as a
    // single byte.
    TextPar.Text = "T\xEC";
    TextPar.Rotation = 0.5L;
    TEnText::CreateText(1, list.head, list.tail);
    auto* t = static_cast<TextEntity*>(list.tail);
    // A copy by value, since MoveText changes the record in place.
    const TextEntity before = *t;
    TEnText::MoveText(t, {10, -4});
    EXPECT_NEAR(t->X0, before.X0 + 10, 1e-12);
    EXPECT_NEAR(t->OriginY, before.OriginY - 4, 1e-12);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t->Box[i].x, before.Box[i].x + 10, 1e-12);
    EXPECT_NEAR(t->InkMin.x, before.InkMin.x + 10, 1e-9);
    EXPECT_NEAR(t->InkMax.y, before.InkMax.y - 4, 1e-9);
    PointXY min, max;
    TEnText::GetTextBounds(t, min, max);
    // Compared exactly: the bounds are the stored ink box, not a new layout.
    EXPECT_EQ(min.x, t->InkMin.x);
    EXPECT_EQ(max.y, t->InkMax.y);
}

// One letter gives one polyline, which takes over layer 9 from the text.
TEST(TextEntities, ExplodingATextGivesItsStrokesOnItsLayer) {
    test::FontsScope fonts;
    InitStrokeFonts();
    test::OwnedList source;
    Params("L", 0, 0, 0);
    TEnText::CreateText(9, source.head, source.tail);
    test::OwnedList strokes;
    ExplodeEntities(source.head, strokes.head, strokes.tail, false);
    const auto records = strokes.Records();
    ASSERT_EQ(records.size(), 1u);
    const auto* p = static_cast<const PlineEntity*>(records[0]);
    EXPECT_EQ(p->Kind, EkPline);
    EXPECT_EQ(p->Layer, 9);
    // L: from the top of the stem down and along the baseline.
    EXPECT_NEAR(p->Start.y, 10, 1e-12);
    ASSERT_EQ(p->SegmentCount(), 2);
    EXPECT_NEAR(p->Segments()[1].x, 5.5L, 1e-12);
    // The shared builder must be released once the strokes have been handed over to the list.
    EXPECT_FALSE(PlineBuilder.Allocated);
}

}  // namespace
}  // namespace tolvex
