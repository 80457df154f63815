#include "base/TextInPlace.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvex {
namespace {

// Every length up to past the short texts: the copy is the text, nothing
// beside it is written, and a text compares equal to itself and unequal
// with any one byte changed, wherever that byte stands.
TEST(ShortText, CopiesAndComparesEveryLength) {
    for (size_t n = 0; n <= 2 * kShortText + 3; ++n) {
        SCOPED_TRACE(n);
        std::string text(n, ' ');
        for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>('A' + (i * 7) % 26);
        std::string to(n + 4, '#');
        CopyText(to.data() + 2, text.data(), n);
        EXPECT_EQ(to, "##" + text + "##");

        EXPECT_TRUE(SameText(text.data(), to.data() + 2, n));
        for (size_t i = 0; i < n; ++i) {
            std::string other = text;
            other[i] = static_cast<char>(other[i] ^ 0x20);
            EXPECT_FALSE(SameText(text.data(), other.data(), n)) << "byte " << i;
        }
    }
}

}  // namespace
}  // namespace tolvex
