/*
 * Checks that a configuration password is stored hashed, compares without regard to letter case,
 * and never matches an empty entry.
 */
#include "config/CfgPassword.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(CfgPassword, HashVerifiesUpperCaseEntries) {
    const std::string hash = HashCfgPassword("Heslo");
    ASSERT_TRUE(IsCfgPasswordHash(hash));
    // Entries are upper-cased before hashing, so a leak of the clear text would show as HESLO.
    EXPECT_EQ(hash.find("HESLO"), std::string::npos);
    EXPECT_TRUE(CfgPasswordMatches(hash, "heslo"));
    EXPECT_FALSE(CfgPasswordMatches(hash, "hesla"));
    EXPECT_FALSE(CfgPasswordMatches(hash, ""));
}

TEST(CfgPassword, StoredValuesForTheFile) {
    EXPECT_EQ(CfgPasswordForFile(""), "");
    EXPECT_EQ(CfgPasswordForFile("dusk"), "dusk");
    const std::string hash = HashCfgPassword("x");
    // A value already hashed passes through unchanged; hashing it again on a later save would lock
    // out the real password.
    EXPECT_EQ(CfgPasswordForFile(hash), hash);
    const std::string fromClear = CfgPasswordForFile("OLDWORD");
    EXPECT_TRUE(IsCfgPasswordHash(fromClear));
    EXPECT_TRUE(CfgPasswordMatches(fromClear, "oldword"));
}

TEST(CfgPassword, SentinelAndEmpty) {
    EXPECT_TRUE(CfgLockOpen("DUSK"));
    EXPECT_TRUE(CfgLockOpen("Dusk"));
    EXPECT_FALSE(CfgLockOpen(""));
    EXPECT_FALSE(CfgPasswordMatches("", ""));
    EXPECT_TRUE(CfgPasswordMatches("ABC", "abc"));   // a clear value not yet rewritten
}

}  // namespace
}  // namespace tolvex
