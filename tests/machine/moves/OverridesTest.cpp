/*
 * Checks how operator steps and analog inputs change the feed override, and what reaches the unit
 * and the display as a result. The tests run against a simulated link: each sets global machine
 * state, calls an override function, then compares the stored factor, the commands the unit ran
 * and the texts shown. The override is kept as a factor, so 1 means 100 %, while the XM command
 * and the display carry whole percent. Because all of this state is global, the fixture sets it
 * before a test and puts it back afterwards.
 */
#include "machine/moves/Overrides.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "machine/Kinematics.h"
#include "machine/SpindleSeam.h"
#include "machine/IoLink.h"
#include "support/ScriptedOperator.h"
#include "config/records/AioUnits.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// Feeds up to 100 mm/s are accepted as they are; the programmed feed is 10 mm/s.
class OverridesTest : public test::IoLinkTest {
protected:
    void SetUp() override {
        IoLinkTest::SetUp();
        // The tests write their own linearisation tables into the global AioUnits, so the whole
        // table is copied here and restored in TearDown.
        savedAio_ = AioUnits;
        Glob.AxisMaxSpeedIp1 = {100, 100, 100, 100};
        Glob.StepsPerMmIp1 = {100, 100, 100, 100};
        Glob.MinFeedIp1 = 0.01L;
        Glob.MinSpeedValue = 1;
        Glob.MaxSpeedValue = 100000;
        Glob.SpeedScaleIp1 = 100;
        ProgFeedWord = 10;
        FeedOverride = 1;
        JobInProgress = RapidMoveActive = false;
        // Cleared inputs keep a test free of analog steering unless it configures an input itself.
        FeedOverrideInput = SpindleOverrideInput = TOverrideInput{};
    }
    void TearDown() override {
        AioUnits = savedAio_;
        FeedOverride = 1;
        // SetUp above does not set the spindle factor, so a test that changes it relies on this
        // reset to leave 1 for the next.
        SpindleOverride = 1;
        SpindleInUse = false;
        JobInProgress = RapidMoveActive = false;
        FeedOverrideInput = SpindleOverrideInput = TOverrideInput{};
        IoLinkTest::TearDown();
    }
    std::string Shown(const std::string& target) {
        std::string text = "(none)";
        for (const auto& s : op.shown)
            if (s.target == target) text = s.text;
        return text;
    }
    // Gives the latest text on one display; "(none)" tells a display that was never written from
    // one that was.
    std::string Shown(Display what) {
        const std::vector<std::string> texts = op.TextsOn(what);
        return texts.empty() ? "(none)" : texts.back();
    }

private:
    TAioUnits savedAio_;
};

// A step is in percent points: 1.0 with step 10 gives 1.1, sent as 110. Two separate bounds stop a
// step up. 9.95 + 0.05 would give a factor of 10, refused although 10 × 10 mm/s is still within
// the 100 mm/s clamp; at 95 mm/s a factor of 1.1 means 104.5 mm/s, which the clamp refuses.
TEST_F(OverridesTest, OperatorSteps) {
    struct Case {
        const char* name;
        bool up;
        long double from, step, progFeed;
        bool rapid;
        long double to;
        Strings sent;
    } cases[] = {
        {"up", true, 1.0L, 10, 10, false, 1.1L, {"0XM110"}},
        {"up below the limit", true, 9.90L, 5, 10, false, 9.95L, {"0XM995"}},
        {"up to the limit refused", true, 9.95L, 5, 10, false, 9.95L, {}},
        {"up past the feed clamp refused", true, 1.0L, 10, 95, false, 1.0L, {}},
        {"down", false, 1.0L, 5, 10, false, 0.95L, {"0XM95"}},
        {"down to 0.01 refused", false, 0.02L, 1, 10, false, 0.02L, {}},
        {"down during a rapid move: shown, not sent", false, 0.5L, 10, 10, true, 0.4L, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedOverride = c.from;
        Glob.ZmenaPosuvu = c.step;
        ProgFeedWord = c.progFeed;
        RapidMoveActive = c.rapid;
        op.ClearShown();
        link.sim.ClearLog();
        c.up ? FeedOverrideUp() : FeedOverrideDown();
        EXPECT_NEAR(static_cast<double>(FeedOverride), static_cast<double>(c.to), 1e-9);
        EXPECT_EQ(Ran(), c.sent);
        // A refused step must leave the display untouched too, so a text is expected only where
        // the factor moves.
        const bool changed = c.from != c.to;
        EXPECT_EQ(Shown(Display::ProgramFeedPercent), changed ? std::to_string(RoundHalfEven(c.to * 100)) : "(none)");
    }
}

// The analog input steers the feed only while a job runs.
TEST_F(OverridesTest, AnalogStepsWhileAJobRuns) {
    // The last index of -999 is farther from 500 than the hysteresis, so the first poll of the
    // running job sends 100 % even though the factor is already 1.
    FeedOverrideInput = {1, 1, 2, -999};
    for (int k = 0; k < LinTableSize; ++k) AioUnits[1][2].LinTab[k] = k / 5.0L;  // 1000 → 200 %
    AioUnits[1][2].Hyst = 3;
    sim::SetAnalog(link.sim, '6', 2, 500);
    ApplyAnalogOverrides();
    EXPECT_TRUE(Ran().empty());
    EXPECT_EQ(FeedOverride, 1);

    JobInProgress = true;
    // The order matters, because each reading is compared with the last one taken, not the last
    // one read: 503 and 497 are both 3 away from 500 and change nothing, though they are 6 apart.
    // 504 is 4 away and is taken; 504 / 5 = 100.8 %, kept as 1.008 but sent rounded as 101.
    struct Case {
        int32_t reading;
        long double override_;
        Strings sent;
    } cases[] = {
        {500, 1.0L, {"6I2", "0XM100"}},
        {503, 1.0L, {"6I2"}},       // within the hysteresis
        {497, 1.0L, {"6I2"}},
        {504, 1.008L, {"6I2", "0XM101"}},
        {5000, 2.0L, {"6I2", "0XM200"}},  // beyond the table: its last entry
        {-20, 2.0L, {"6I2", "0XM0"}},     // 0 %: the unit refuses it, the override stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        sim::SetAnalog(link.sim, '6', 2, c.reading);
        link.sim.ClearLog();
        ApplyAnalogOverrides();
        EXPECT_NEAR(static_cast<double>(FeedOverride), static_cast<double>(c.override_), 1e-9);
        EXPECT_EQ(Ran(), c.sent);
    }
    // The operator's steps are locked out meanwhile.
    link.sim.ClearLog();
    FeedOverrideUp();
    EXPECT_TRUE(Ran().empty());
}

// A read that fails is no reading: the override stays, nothing is sent, and
// the failure stays visible to the move loop; the spindle input is not read after it.
TEST_F(OverridesTest, FailedAnalogReadKeepsTheOverride) {
    FeedOverrideInput = {1, 1, 2, 500};
    SpindleOverrideInput = {1, 1, 3, 500};
    SpindleInUse = true;
    for (int k = 0; k < LinTableSize; ++k) AioUnits[1][2].LinTab[k] = k / 5.0L;
    JobInProgress = true;
    // A factor that is neither the default nor the table's value for index 500 (100 %) shows any
    // unwanted write.
    FeedOverride = 1.25L;
    Glob.ErrorMaxAtempts = 1;
    struct Case {
        const char* name;
        sim::Reply reply;
    } cases[] = {{"no answer", sim::Reply::None()}, {"refused", sim::Reply::Error(5)}, {"no number", sim::Reply::Ok("x")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.sim.Edit([&](sim::UnitSim& s) {
            // The handler stays in the simulator after this call, so it holds its own copy of the
            // reply.
            s.FindUnit('6')->On("I", [r = c.reply](sim::Unit&, const std::string&) { return r; });
        });
        link.sim.ClearLog();
        ApplyAnalogOverrides();
        EXPECT_TRUE(Halted);
        EXPECT_EQ(static_cast<double>(FeedOverride), 1.25);
        EXPECT_EQ(FeedOverrideInput.LastIndex, 500);
        for (const std::string& line : link.sim.Received()) {
            EXPECT_EQ(line.find("XM"), std::string::npos);
            EXPECT_EQ(line.find("6I3"), std::string::npos);
        }
    }
}

// Busy is "send again": the override reaches the unit. One the unit refuses
// is not the program's either, and an analog reading it did not take is
// read again at the next poll.
TEST_F(OverridesTest, OverrideTheUnitDidNotTakeIsNotKept) {
    Glob.ZmenaPosuvu = 10;
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0XM"});
    link.sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0XM"});
    FeedOverrideUp();
    // Ran lists the command once despite two busy answers, as only the accepted sending counts as
    // run.
    EXPECT_EQ(Ran(), Strings{"0XM110"});
    EXPECT_NEAR(static_cast<double>(FeedOverride), 1.1, 1e-9);
    EXPECT_EQ(Shown(Display::ProgramFeedPercent), "110");

    link.sim.Edit([](sim::UnitSim& s) { s.Main().On("XM", [](sim::Unit&, const std::string&) { return sim::Reply::Error(5); }); });
    op.ClearShown();
    // This step would give 1.2; the refusal must leave both the factor and the display as they
    // were.
    FeedOverrideUp();
    EXPECT_NEAR(static_cast<double>(FeedOverride), 1.1, 1e-9);
    EXPECT_EQ(Shown(Display::ProgramFeedPercent), "(none)");
    EXPECT_TRUE(Halted);

    FeedOverrideInput = {1, 1, 2, 100};
    for (int k = 0; k < LinTableSize; ++k) AioUnits[1][2].LinTab[k] = k / 5.0L;
    sim::SetAnalog(link.sim, '6', 2, 500);
    JobInProgress = true;
    ApplyAnalogOverrides();
    EXPECT_NEAR(static_cast<double>(FeedOverride), 1.1, 1e-9);
    // Keeping index 100 is what brings the retry: the next poll again finds 500 far from it.
    // Storing 500 would hide the reading behind the hysteresis.
    EXPECT_EQ(FeedOverrideInput.LastIndex, 100);
    EXPECT_TRUE(Halted);
}

// The shown feed includes the override: 12.5 × 0.8 = 10 mm/s, or 600 mm/min. The mm/min text is
// padded to seven characters, the mm/s text has two decimals.
TEST_F(OverridesTest, FeedDisplay) {
    ProgFeed = 12.5L;
    FeedOverride = 0.8L;
    Glob.FeedUnitmmpm = 1;
    ShowFeed();
    EXPECT_EQ(Shown(Display::ProgramFeedUnit), "(mm/min)");
    EXPECT_EQ(Shown(Display::ProgramFeed), "    600");
    EXPECT_EQ(Shown(Display::ProgramFeedPercent), "80");
    Glob.FeedUnitmmpm = 0;
    ShowFeed();
    EXPECT_EQ(Shown(Display::ProgramFeedUnit), "(mm/s)");
    EXPECT_EQ(Shown(Display::ProgramFeed), "10.00");
}

// Reading the spindle input for the idle display looks up the table (400 gives 75) and shows it,
// but must not touch the factor used for the spindle.
TEST_F(OverridesTest, IdleDisplayLeavesTheFactor) {
    SpindleOverrideInput = {1, 1, 3, -999};
    AioUnits[1][3].LinTab[400] = 75;
    sim::SetAnalog(link.sim, '6', 3, 400);
    ReadSpindleOverride();
    EXPECT_EQ(Shown(Display::IdleSpindleOverrideBar), "75");
    EXPECT_EQ(Shown(Display::IdleSpindlePercent), "75");
    EXPECT_EQ(SpindleOverride, 1);
    EXPECT_EQ(clock.Count(5), 1);
    // No unit: nothing read.
    link.sim.ClearLog();
    FeedOverrideInput.Unit = 99;
    ReadFeedOverride();
    EXPECT_TRUE(Ran().empty());
}

}  // namespace
}  // namespace tolvex
