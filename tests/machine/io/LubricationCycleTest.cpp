#include "machine/io/LubricationCycle.h"

#include <gtest/gtest.h>

#include "config/records/OutputSettings.h"
#include "machine/io/DioSetup.h"
#include "machine/io/MachineModes.h"
#include "machine/states/ModesLink.h"
#include "unitsim/IoCommands.h"

namespace tolvex::test {
namespace {

using Strings = std::vector<std::string>;

// The lubrication on slot 3 of the DIO unit '4' (ModesLink).
class LubricationCycleTest : public ModesLinkTest {
protected:
    void SetUp() override {
        ModesLinkTest::SetUp();
        saved_ = OutputSettings;
        OutputSettings.LubricationInterval = 600;
        OutputSettings.LubricationDuration = 5;
        LubeWired = true;
    }
    void TearDown() override {
        OutputSettings = saved_;
        ModesLinkTest::TearDown();
    }
    Strings Timer(const char* target) { return ShownOn(target); }

private:
    TOutputSettings saved_;
};

// Lubrication enabled for Wait only: a tick in Ready or Busy does nothing;
// in Wait it switches output 6 on and arms the end timer, whose tick
// switches it off and stops itself.
TEST_F(LubricationCycleTest, MainTickLubricatesOnlyInTheModesThatAllowIt) {
    OutputSettings.LubricationOnWait = 1;
    const struct {
        void (*mode)();
        bool lubricates;
    } cases[] = {{SetMachineReady, false}, {SetMachineBusy, false}, {SetMachineWait, true}};
    for (const auto& c : cases) {
        c.mode();
        link.sim.ClearLog();
        op.shown.clear();
        DioLubMainTimerTimer();
        EXPECT_EQ(LubricationActive, c.lubricates);
        EXPECT_EQ((DioOutputs4() & 0x08) == 0, c.lubricates);
        EXPECT_EQ(Timer("DIoLubTimer"), c.lubricates ? Strings{"5000"} : Strings{});
    }
    op.shown.clear();
    DIoLubTimerTimer();
    EXPECT_FALSE(LubricationActive);
    EXPECT_NE(DioOutputs4() & 0x08, 0);
    EXPECT_EQ(Timer("DIoLubTimer"), Strings{"0"});
}

// A duration not shorter than the interval: the main timer ticks again while
// the pulse is on. The tick leaves the pulse and its end timer alone, so the
// end comes after the duration and output 6 goes off.
TEST_F(LubricationCycleTest, AMainTickDuringAPulseDoesNotPostponeItsEnd) {
    OutputSettings.LubricationOnIdle = 1;
    OutputSettings.LubricationInterval = 5;
    OutputSettings.LubricationDuration = 8;
    SetMachineReady();
    DioLubMainTimerTimer();
    ASSERT_TRUE(LubricationActive);
    ASSERT_EQ(Timer("DIoLubTimer"), Strings{"8000"});
    link.sim.ClearLog();
    op.shown.clear();
    DioLubMainTimerTimer();
    EXPECT_EQ(Timer("DIoLubTimer"), Strings{});
    EXPECT_TRUE(link.sim.Log().empty());
    DIoLubTimerTimer();
    EXPECT_FALSE(LubricationActive);
    EXPECT_NE(DioOutputs4() & 0x08, 0);
    // The next tick starts the next pulse.
    op.shown.clear();
    DioLubMainTimerTimer();
    EXPECT_TRUE(LubricationActive);
    EXPECT_EQ(Timer("DIoLubTimer"), Strings{"8000"});
}

// The end of a pulse that the unit did not take: refused (the pump runs
// on), or switched with its answer lost (the program cannot know). The end
// timer keeps ticking and sends the off again until the unit takes it;
// then the cycle goes on with the next pulse.
TEST_F(LubricationCycleTest, AnOffNotTakenIsSentAgainAtTheNextTick) {
    struct Case {
        const char* name;
        sim::Reply reply;  // what the unit does with the first off
        bool pumpStopped;  // whether output 6 went off all the same
    } cases[] = {
        {"refused", sim::Reply::Error(6), false},
        {"answer lost", sim::Reply::None(), true},
    };
    OutputSettings.LubricationOnIdle = 1;
    SetMachineReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DioLubMainTimerTimer();
        ASSERT_TRUE(LubricationActive);
        ASSERT_EQ(DioOutputs4() & 0x08, 0) << "the pump is on";
        link.sim.Edit([&c](sim::UnitSim& s) {
            sim::Unit& dio = *s.FindUnit('4');
            size_t length = 0;
            const sim::Command output = *dio.Find("O0,", length);
            dio.On("O0,", [output, reply = c.reply](sim::Unit& u, const std::string& args) {
                // Only a refusal leaves the byte as it was.
                if (reply.status == 0) output(u, args);
                return reply;
            });
        });
        op.shown.clear();
        DIoLubTimerTimer();
        EXPECT_EQ((DioOutputs4() & 0x08) != 0, c.pumpStopped);
        EXPECT_EQ(Timer("DIoLubTimer"), Strings{}) << "the end timer stopped with the off not taken";
        // Meanwhile the main timer starts nothing: the pulse is not over.
        DioLubMainTimerTimer();
        EXPECT_EQ(Timer("DIoLubTimer"), Strings{});
        Halted = false;

        link.sim.Edit([](sim::UnitSim& s) { sim::AddDioCommands(*s.FindUnit('4')); });
        DIoLubTimerTimer();
        EXPECT_FALSE(LubricationActive);
        EXPECT_NE(DioOutputs4() & 0x08, 0) << "the pump runs on";
        EXPECT_EQ(Timer("DIoLubTimer"), Strings{"0"});
        // The next pulse comes as ever.
        op.shown.clear();
        DioLubMainTimerTimer();
        EXPECT_TRUE(LubricationActive);
        EXPECT_EQ(Timer("DIoLubTimer"), Strings{"5000"});
        DIoLubTimerTimer();
        EXPECT_FALSE(LubricationActive);
    }
}

// Without a duration the end timer could never stop it: nothing starts.
TEST_F(LubricationCycleTest, NoDurationNoLubrication) {
    OutputSettings.LubricationOnIdle = 1;
    OutputSettings.LubricationDuration = 0;
    SetMachineReady();
    DioLubMainTimerTimer();
    EXPECT_FALSE(LubricationActive);
}

// The set-up runs the main timer at the interval while an output is wired,
// else stops both and ends a cycle under way.
TEST_F(LubricationCycleTest, SetUpFollowsTheWiring) {
    SetUpLubricationTimers();
    EXPECT_EQ(Timer("DioLubMainTimer"), Strings{"600000"});
    LubricationOn();
    LubeWired = false;
    op.shown.clear();
    SetUpLubricationTimers();
    EXPECT_EQ(Timer("DioLubMainTimer"), Strings{"0"});
    EXPECT_EQ(Timer("DIoLubTimer"), Strings{"0"});
    EXPECT_FALSE(LubricationActive);
}

}  // namespace
}  // namespace tolvex::test
