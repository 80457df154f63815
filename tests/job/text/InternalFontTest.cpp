/*
 * Installs the built-in stroke font and walks codes 1 to 255, laying out each defined glyph alone
 * at height 10 to check that its ink stays within fixed limits.
 */
#include "job/text/InternalFont.h"

#include <gtest/gtest.h>

#include <string>

#include "job/text/FontSlots.h"
#include "job/text/TextLayout.h"
#include "job/TextTestSupport.h"

namespace tolvex {
namespace {

TEST(InternalFont, HasItsShapesAndEachLaysOutWithinTheLineHeight) {
    test::FontsScope fonts;
    InstallInternalFont();
    const FontSlot& font = FontSlots[FindFontSlot(InternalFontName)];
    int defined = 0;
    for (int code = 1; code < 256; ++code) {
        if (!font.Defined(code)) continue;
        ++defined;
        // The glyph ends with its code 0 inside its declared count.
        EXPECT_EQ(font.Bytes[code][font.Count[code] - 1], 0) << code;
        // Line feed and space count as defined and need their closing 0, but skip the ink checks.
        if (code == 10 || code == 32) continue;
        TextPar = TextParams{};
        TextPar.FontName = InternalFontName;
        TextPar.Height = 10;
        TextPar.Text = std::string(1, static_cast<char>(code));
        EntityRecord* none = nullptr;
        EntityRecord* noneTail = nullptr;
        LayoutText(LayoutBounds, 0, none, noneTail);
        EXPECT_LE(TextPar.InkMin.x, TextPar.InkMax.x) << code;
        EXPECT_GE(TextPar.InkMin.y, -3.4L - 1e-9) << code;
        EXPECT_LE(TextPar.InkMax.y, 13) << code;
    }
    // The loop starts at 1, so the added one stands for shape 0, whose 100 and 34 give the 3.4
    // limit at height 10.
    EXPECT_EQ(defined + 1, 116);
    EXPECT_EQ(static_cast<uint8_t>(font.Bytes[0][0]), 100);
    EXPECT_EQ(font.Bytes[0][1], 34);
}

}  // namespace
}  // namespace tolvex
