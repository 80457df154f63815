#include "machine/homing/Homing.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "base/Log.h"
#include "base/MainWindowControls.h"
#include "base/Operator.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkState.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLink.h"
#include "machine/sequences/MotionSequences.h"
#include "support/AcceptingOperator.h"
#include "unitsim/HomingRouter.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

// Homing over the real transport to units that lose, garble, delay (one to
// three time-outs late) and answer busy a share of their answers, drawn from
// a seed so that a run that fails repeats. What the link's rules absorb (a
// busy unit asked again, a lost or damaged answer retrieved or the line sent
// again within the attempts) must not end a homing; a homing that ends all
// the same tells why, and no move runs twice.
struct FaultCase {
    double percent;  // of the answers, for each kind of fault
    uint32_t firstSeed;
    int seeds;
    // Every homing homes: what faults there are, the link's retries absorb.
    bool allHome;
};

const FaultCase kCases[] = {
    {1, 1, 10, true},    {1, 11, 10, true},   {1, 21, 10, true},   {1, 31, 10, true},
    {5, 121, 5, false},  {5, 126, 5, false},  {5, 131, 5, false},  {5, 136, 5, false},
};

class HomingLinkFaultsTest : public test::MoveLinkTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        test::UseHomingRouter(link.sim);
        MainWindowStandIn() = TMainWindowStandIn{};
        // As the running program: link failures are told, with the shipped
        // link's retries.
        ComErrReport = LogComErrors = 1;
        Glob.ErrorMaxAtempts = 3;
        ForgetOwedAnswers();
        // The clock stands while the units have lines to deal with, and a
        // read that can only wait for a late answer or its time-out passes
        // at once: hundreds of faults cost no real time.
        clock.StandOn([this] { return link.server.Settled(); });
        link.PassIdleWaits(clock);
    }
    void TearDown() override {
        link.sim.SetFaultRates({});
        ForgetOwedAnswers();
        HomingRunning = false;
        MoveLinkTest::TearDown();
    }
    // Where the unit's axes stand, whatever its counters say.
    std::array<int64_t, 3> Places() {
        std::array<int64_t, 3> at{};
        link.sim.Edit([&](sim::UnitSim& s) {
            const sim::InterpolatorState& ip = s.AddUnit('0').ip;
            for (size_t a = 0; a < 3; ++a) at[a] = ip.Place(a);
        });
        return at;
    }
    // One homing from the same start, the unit afresh; true when it homed.
    bool HomeFrom(const sim::InterpolatorState::Counts& start, sim::FaultRates rates, test::AcceptingOperator& said) {
        ResetIp1();
        ForgetOwedAnswers();
        test::AddRouterSwitches(link.sim);
        sim::SetCounts(link.sim, '0', start);
        link.sim.SetFaultRates(rates);
        const OperatorScope scope(said);
        const bool homed = RunMachineReference(0);
        link.sim.SetFaultRates({});
        return homed;
    }
};

TEST_P(HomingLinkFaultsTest, EveryHomingEndsAtTheReferenceOrIsToldWhyNot) {
    const FaultCase& c = GetParam();
    const sim::InterpolatorState::Counts start{5000, 3000, 4000, 0};
    test::AcceptingOperator clean;
    ASSERT_TRUE(HomeFrom(start, {}, clean));
    // The switches close at 0; homed, an axis stands the retract (3 mm)
    // beyond where its switch opened, the slow leave's few steps past it.
    const std::array<int64_t, 3> reference = Places();
    const std::array<int64_t, 3> retract{300, 300, 600};
    for (size_t a = 0; a < 3; ++a) {
        EXPECT_GE(reference[a], retract[a]) << a;
        EXPECT_LE(reference[a], retract[a] + 10) << a;
    }
    std::map<std::string, int> blocks;
    for (const auto& [text, n] : link.sim.ExecutionCounts())
        if (text.size() > 1 && text[1] == 'L' && text != "0L0") blocks[text] = n;
    for (uint32_t seed = c.firstSeed; seed < c.firstSeed + static_cast<uint32_t>(c.seeds); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        sim::FaultRates rates;
        rates.drop = rates.garble = rates.delay = rates.busy = c.percent;
        rates.delayMs = Glob.TimeoutCmd + 1;
        rates.delayMaxMs = 3 * Glob.TimeoutCmd;
        rates.seed = seed;
        test::AcceptingOperator said;
        const bool homed = HomeFrom(start, rates, said);
        std::string told;
        for (const std::string& t : said.texts) told += t + "\n";
        std::string errs;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find("Err:") != std::string::npos) errs += line + "\n";
        EXPECT_FALSE(link.sim.Injected().empty());
        EXPECT_EQ(homed, !HomingFailed);
        std::map<std::string, int> ran;
        for (const auto& [text, n] : link.sim.ExecutionCounts())
            if (text.size() > 1 && text[1] == 'L' && text != "0L0") ran[text] = n;
        if (c.allHome) { EXPECT_TRUE(homed) << told << errs; }
        if (homed) {
            EXPECT_EQ(Places(), reference);
            EXPECT_EQ(sim::StateOf(link.sim, '0').counts, (sim::InterpolatorState::Counts{0, 0, 0, 0}));
            EXPECT_EQ(ran, blocks);
            EXPECT_TRUE(said.asked.empty()) << told;
        } else {
            // Nothing ran twice, and the operator reads why: what the link
            // could not do, or the axis and what became of it.
            for (const auto& [text, n] : ran) EXPECT_LE(n, 1) << text;
            EXPECT_NE(told.find("Reference stroje se nezdařila"), std::string::npos) << told;
            const bool cause = told.find("Chyba komunikace: ") != std::string::npos ||
                               told.find("Osa bez reference: ") != std::string::npos;
            EXPECT_TRUE(cause) << told;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HomingLinkFaultsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             const FaultCase& c = info.param;
                             return std::to_string(static_cast<int>(c.percent)) + "PerCentSeeds" +
                                    std::to_string(c.firstSeed) + "To" +
                                    std::to_string(c.firstSeed + static_cast<uint32_t>(c.seeds) - 1);
                         });

}  // namespace
}  // namespace tolvex
