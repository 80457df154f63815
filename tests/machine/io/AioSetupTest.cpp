/*
 * Fills the global AioUnits table, lets InitAio carry it to two simulated analog units, and checks
 * the thresholds and control values the units then hold, the commands they ran, the log and the
 * display. A separate test calls ComparatorThreshold directly, since it turns a configured value
 * into the raw number sent. The table is shared state, so the fixture saves it, blanks it before
 * each test and puts it back afterwards. Table entries must be set before InitAio runs.
 */
#include "machine/io/AioSetup.h"

#include <gtest/gtest.h>

#include "machine/MoveLink.h"
#include "machine/moves/Overrides.h"
#include "config/records/AioUnits.h"
#include "unitsim/SpindleUnitCommands.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

// Analog units at '6' (AIO1) and '7' (AIO2), both with comparators.
class AioSetupTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        savedAio_ = AioUnits;
        for (auto& unit : AioUnits)
            for (auto& in : unit) in = TAioInput{};
        Glob.AIo2Adr = '7';
        sim::BuildMachine(link.sim, {"", "", "7"});
        // Indexed by unit number like AioUnits, so entries 1 and 2 are the fitted units.
        AioHasComparators = {0, 1, 1, 0};
        // Cleared last, so that the commands checked later come from the test body and not from
        // building the machine.
        link.sim.ClearLog();
    }
    void TearDown() override {
        AioUnits = savedAio_;
        MoveLinkTest::TearDown();
    }
    // A linear table 0.00 .. 10.00 in steps of 0.01.
    static void LinearTable(int unit, int input) {
        auto& tab = AioUnits[static_cast<size_t>(unit)][static_cast<size_t>(input)].LinTab;
        for (size_t k = 0; k < tab.size(); ++k) tab[k] = static_cast<long double>(k) / 100;
    }

private:
    TAioUnits savedAio_;
};

TEST_F(AioSetupTest, ThresholdsInTheTableOrInHundredths) {
    LinearTable(1, 2);
    // 5.005 lies between entry 500 (5.00) and entry 501 (5.01) and gives 500; without the table,
    // 500.5 hundredths also drop to 500. For 12, past the end at 10.00, the expected 500 is half
    // the last index, 1000.
    EXPECT_EQ(ComparatorThreshold(5.005L, true, 1, 2), 500);
    EXPECT_EQ(ComparatorThreshold(5.005L, false, 1, 2), 500);
    EXPECT_EQ(ComparatorThreshold(12, true, 1, 2), 500) << "no entry above: only the one below counts";
}

// Each comparator from the input that names it; a comparator that no input
// of the unit names gets zeros, not the previous unit's values.
TEST_F(AioSetupTest, Comparators) {
    for (auto& unit : AioUnits)
        for (auto& in : unit) in.ThOut = 9;  // no comparator
    TAioInput& in = AioUnits[1][5];
    in.ThOut = 1;
    in.ThHi = 2.5L;
    in.ThLo = 1.25L;
    in.ThWin = 1;
    TAioInput& other = AioUnits[1][6];
    other.ThOut = 2;
    other.ThHi = 7;
    ASSERT_TRUE(InitAio());
    const sim::UnitSetupState one = sim::SetupOf(link.sim, '6');
    EXPECT_EQ(one.aioTh, (std::array<int64_t, 4>{0, 250, 700, 0}));
    EXPECT_EQ(one.aioTl, (std::array<int64_t, 4>{0, 125, 0, 0}));
    // Comparators 0 and 3 are named by no input: their thresholds are zero, but their control
    // value is 0x08.
    EXPECT_EQ(one.aioTc, (std::array<int, 4>{0x08, 0x05, 0x0E, 0x08}));
    const sim::UnitSetupState two = sim::SetupOf(link.sim, '7');
    EXPECT_EQ(two.aioTh, (std::array<int64_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(two.aioTc, (std::array<int, 4>{0x08, 0x08, 0x08, 0x08}));
    EXPECT_EQ(RanOf({"6TH1"}), Strings{"6TH1,250"});
}

TEST_F(AioSetupTest, RefusalEndsTheSetUp) {
    // ThOut keeps its default here, so the test relies on that default naming a comparator.
    AioUnits[1][7].ThHi = 20;  // 2000 raw: beyond the unit's range
    EXPECT_FALSE(InitAio());
    EXPECT_TRUE(Logged("Err:Init AIO1 FAILED"));
    EXPECT_TRUE(RanOf({"7"}).empty());
    Halted = false;
}

// The override functions: a function named twice is taken from the first input.
TEST_F(AioSetupTest, OverrideInputs) {
    AioHasComparators = {};
    AioUnits[1][2].Func = 1;
    AioUnits[1][3].Func = 1;
    AioUnits[2][0].Func = 3;
    AioUnits[2][4].Func = 2;
    // The range text "0..10" expected below matches the ends of this table, on the input that wins
    // function 1.
    LinearTable(1, 2);
    ASSERT_TRUE(InitAio());
    EXPECT_TRUE(Ran().empty()) << "units without comparators get no thresholds";
    EXPECT_EQ(FeedOverrideInput.Use, 1);
    EXPECT_EQ(FeedOverrideInput.Unit, 1);
    EXPECT_EQ(FeedOverrideInput.Input, 2);
    EXPECT_EQ(SpindleOverrideInput.Unit, 2);
    EXPECT_EQ(RapidFeedOverrideInput.Input, 4);
    EXPECT_TRUE(Logged("Err:AIO func on multiple inputs (AIO:1 Ain:3 Func:Fover"));
    EXPECT_TRUE(Logged("Sys:Init Ext. feed override"));
    EXPECT_EQ(ShownOn(Display::FeedOverrideMinusShown), Strings{"0"});
    EXPECT_EQ(ShownOn(Display::RunFeedOverrideRange), Strings{"0..10"});
    EXPECT_EQ(ShownOn(Display::SpindleOverridePlusShown), Strings{"0"});
}

}  // namespace
}  // namespace tolvex::test
