#include "comm/link/UnitCaptions.h"

#include <gtest/gtest.h>

#include "config/Glob.h"

namespace tolvex {
namespace {

class UnitCaptionsTest : public testing::Test {
protected:
    void TearDown() override { ResetAddressLabelCaptions(); }
};

// The language file's keys come upper-cased; a label's name in any case
// finds it, another control's name changes nothing.
TEST_F(UnitCaptionsTest, LanguageLinesRenameTheUnitsTheLinkReports) {
    Glob.IpAdr = '0';
    Glob.DIo2Adr = '5';
    ApplyAddressCaptionLine("LABIPADR", "Interpolator 1 (main)");
    ApplyAddressCaptionLine("LABDIO3ADR", "Digital I/O 3");
    ApplyAddressCaptionLine("LABBAUD", "Baud");
    EXPECT_EQ(UnitCaption('0'), "Interpolator 1 (main)");
    EXPECT_EQ(UnitCaption('5'), "Digital. I/O 2");

    ResetAddressLabelCaptions();
    EXPECT_EQ(UnitCaption('0'), "Interpolace 1 (hlavní)");
}

}  // namespace
}  // namespace tolvex
