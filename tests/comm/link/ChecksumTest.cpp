/*
 * Tests the removal of the checksum from an answer: a matching one is cut off together with its
 * comma, and otherwise the answer stays as it came.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "comm/link/Checksum.h"

namespace tolvex {
namespace {

TEST(ChecksumTest, AnswerChecksumIsCheckedAndStripped) {
    const std::string body = "0P1,2,3";
    // The sum covers the comma as well, so it is worked out over "0P1,2,3," and not over the body
    // alone.
    const std::string sum = LineChecksumHex(body + ",");
    std::string lower = sum;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Case {
        const char* name;
        std::string answer;
        bool ok;
        std::string left;  // the answer afterwards
    } cases[] = {
        {"matching sum", body + "," + sum, true, body},
        {"lower-case digits", body + "," + lower, true, body},
        {"wrong sum", body + ",00", false, body + ",00"},
        {"not hex", body + ",G1", false, body + ",G1"},
        {"too short", "0", false, "0"},
    };
    for (const auto& c : cases) {
        // A marker value: an answer shorter than the two digits of a sum must leave it untouched.
        uint8_t computed = 0x5A;
        std::string answer = c.answer;
        EXPECT_EQ(StripAnswerChecksum(answer, computed), c.ok) << c.name;
        EXPECT_EQ(answer, c.left) << c.name;
        if (c.answer.size() < 2) { EXPECT_EQ(computed, 0x5A) << c.name << ": the caller's sum stays for the log"; }
    }
}

}  // namespace
}  // namespace tolvex
