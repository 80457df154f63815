#include "platform/TextDecode.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(DecodeTextFile, Utf8StaysAndWindows1250IsConverted) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"poznámka žluťoučký", "poznámka žluťoučký"},
        {"pozn\xE1mka \x9Elu\x9Dou\xE8k\xFD", "poznámka žluťoučký"},
        {"\x8A\x8E\x9A\x9E", "ŠŽšž"},
        {"\xC0\xAF", "ŔŻ"},          // an overlong UTF-8 form is no UTF-8
        {"a\x98" "b", "a?b"},        // a byte the code page leaves undefined
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.bytes;
}

// A text longer than the converter's pieces, with signs of three UTF-8 bytes
// at the pieces' edges, comes out whole.
TEST(DecodeTextFile, ALongTextIsConvertedWhole) {
    std::string bytes, text;
    for (int i = 0; i < 50000; ++i) {
        bytes += "\x80\x9E-";
        text += "€ž-";
    }
    bytes += "\x98";
    text += "?";
    EXPECT_EQ(DecodeTextFile(bytes), text);
}

TEST(IsValidUtf8, RejectsBrokenSequences) {
    EXPECT_TRUE(IsValidUtf8("žluť"));
    EXPECT_FALSE(IsValidUtf8("\xC5"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));   // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));
}

}  // namespace
}  // namespace tolvex
