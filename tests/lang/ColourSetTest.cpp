#include "lang/ColourSet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "lang/WindowsColours.h"

namespace tolvex {
namespace {

// Each of the 110 values has a place of its own: setting one to all ones
// changes no other value.
TEST(ColourSet, EveryValueHasItsOwnPlaceIn108Slots) {
    std::map<CsKind, int> kinds;
    for (int n = 1; n <= ColourFieldCount; ++n) {
        const auto f = static_cast<CsField>(n);
        ++kinds[KindOf(f)];
        TColourSet set{};
        SetCsValue(set, f, -1);
        for (int m = 1; m <= ColourFieldCount; ++m)
            if (m != n) { ASSERT_EQ(CsValue(set, static_cast<CsField>(m)), 0) << KeyName(f) << " / " << m; }
        EXPECT_EQ(CsValue(set, f), KindOf(f) == CsKind::Colour || KindOf(f) == CsKind::Width ? -1 : 255);
    }
    EXPECT_EQ(kinds[CsKind::Colour], 73);
    EXPECT_EQ(kinds[CsKind::Flag], 32);
    EXPECT_EQ(kinds[CsKind::Width], 4);
    EXPECT_EQ(kinds[CsKind::Byte], 1);
    TColourSet last{};
    SetCsValue(last, CsField::PrgbarBordCol, 7);
    EXPECT_EQ(last[ColourSetSize - 1], 7);
    // BtnImg is the low byte of the first slot, as the button pictures read it
    TColourSet first{};
    SetCsValue(first, CsField::BtnImg, 1);
    EXPECT_EQ(first[0], 1);
}

TEST(ColourSet, TheKeyTableNamesEveryFieldOnceBesideTheTwoSecondKeys) {
    std::set<CsField> fields;
    for (const StyleKey& k : StyleKeys()) fields.insert(k.field);
    EXPECT_EQ(fields.size(), static_cast<size_t>(ColourFieldCount));
    EXPECT_STREQ(StyleKeys()[0].key, "BtnImg");
    EXPECT_STREQ(StyleKeys()[86].key, "StatBarCol");
    EXPECT_EQ(StyleKeys()[86].field, CsField::StatbarCol);
    EXPECT_STREQ(KeyName(CsField::StatbarCol), "StatbarCol");
    EXPECT_STREQ(KeyName(CsField::EditBold), "EditBold");
}

TEST(ColourSet, TheSetTravelsAsTextAndBack) {
    TColourSet set{};
    for (size_t i = 0; i < set.size(); ++i) set[i] = static_cast<int32_t>(i * 1000003) - 50000000;
    set[5] = INT32_MIN;
    TColourSet back{};
    ASSERT_TRUE(ColourSetFromText(ColourSetToText(set), back));
    EXPECT_EQ(back, set);
    for (const std::string& bad : {std::string(), std::string("1 2 3"), ColourSetToText(set) + " 4",
                                  ColourSetToText(set) + "x", std::string("a") + ColourSetToText(set)}) {
        TColourSet kept = set;
        EXPECT_FALSE(ColourSetFromText(bad, kept)) << bad.substr(0, 20);
        EXPECT_EQ(kept, set);
    }
}

TEST(WindowsColours, RgbColoursSwapTheirBytesAndSystemColoursTakeTheDesktops) {
    EXPECT_EQ(ColourToRgb(0x00112233), 0x332211u);
    EXPECT_EQ(ColourToRgb(0x000000FF), 0xFF0000u);
    EXPECT_EQ(ColourToRgb(static_cast<int32_t>(0x8000000F)), 0xF0F0F0u);  // button face
    EXPECT_EQ(ColourToRgb(static_cast<int32_t>(0x80000005)), 0xFFFFFFu);  // window
    EXPECT_EQ(ColourToRgb(static_cast<int32_t>(0x800000FF)), 0u);         // no such index
    // the top byte of an RGB colour is not part of the colour
    EXPECT_EQ(ColourToRgb(0x1F00FF00), 0x00FF00u);
}

}  // namespace
}  // namespace tolvex
