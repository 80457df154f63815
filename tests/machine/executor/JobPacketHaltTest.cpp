// A job whose arcs go out in packets, halted by the operator a quarter of
// the way in and continued: the unit runs every block once and ends where
// the program ends, whatever the packets were doing when the halt came (one
// waiting for room in the unit's buffer, or the next one still to gather),
// the program never hangs on a halted unit, and the halted unit's held
// blocks run before anything new goes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "comm/link/Packets.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"
#include "machine/Kinematics.h"
#include "machine/JobLink.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/moves/PositionReadback.h"
#include "machine/SettleTime.h"
#include "platform/Clock.h"
#include "support/AcceptingOperator.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

using test::Arr;

// Where the operator's halt meets the packets.
enum class HaltAt {
    BetweenPackets,  // no packet open: the blocks after the halt gather anew
    WaitingRoom,     // a closed packet is answered busy: the unit's buffer is full
};

struct HaltCase {
    const char* name;
    int packLen;
    HaltAt at;
    bool lift;  // Z lifts out of the work and comes back on Continue
};

// The shipped demo job (the flange: arcs, then G81 and G83 holes) on the
// router of the job tests, its unit holding 16 blocks and stopping over a
// ramp, the position polled as the shipped set-up polls it.
class JobPacketHaltTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        dir.Write("Gcode.gcfg", test::ShippedFile("Gcode.gcfg"));
        dir.Write("flange.nc", test::ShippedFile("demo/flange.nc"));
        Glob.ProgDir = dir.Path();
        std::filesystem::create_directories(dir.File("Logs"));
        LoadGcodeCfg();
        {
            test::AcceptingOperator accepting;
            OperatorScope scope(accepting);
            PlineAreaScope area;
            ASSERT_TRUE(LoadGcode(dir.File("flange.nc")).Loaded);
        }
        ASSERT_GT(NcLineList.Count(), 20u);
        Glob.RefBodGlob = {};
        Glob.Limit[0] = {500, 500, -50, 360};
        Glob.OnIntrUp = 0;
        Glob.IntrRetractToMcs = 0;
        Glob.IntrRetractWcs = 5;
        Glob.IntrAproachDist = 1;
        Glob.PositionInterval = 30;
        sim::SetStopRamp(link.sim, '0', 100);
        InstallMachinePositionPolls();
    }
    void TearDown() override {
        RemoveMachinePositionPolls();
        Glob.PackEn = 0;
        NcLineList.Clear();
        GcodeCfg = RGcodeCfg{};
        JobLinkTest::TearDown();
    }

    // The job's moving blocks the unit took, by text, how often: the
    // blocks of the interruption's lift and return (after "K" puts the
    // stopped blocks aside, until "G" resumes them) are the handler's.
    std::map<std::string, int> JobBlockCounts() {
        const std::vector<std::string> blocks = Blocks();
        std::map<std::string, int> counts;
        for (size_t i = 0; i < blocks.size(); ++i) {
            bool handler = false;
            for (const auto& [from, to] : handlerBlocks) handler = handler || (i >= from && i < to);
            if (!handler && blocks[i] != "L0") ++counts["0" + blocks[i]];
        }
        return counts;
    }
    // The blocks whose counts differ, for a readable failure.
    static std::string Differences(const std::map<std::string, int>& ran, const std::map<std::string, int>& clean) {
        std::string out;
        std::map<std::string, int> all = ran;
        all.insert(clean.begin(), clean.end());
        for (const auto& [text, n] : all) {
            const auto a = ran.find(text), b = clean.find(text);
            const int x = a == ran.end() ? 0 : a->second, y = b == clean.end() ? 0 : b->second;
            if (x != y) out += text + " ran " + std::to_string(x) + " times, " + std::to_string(y) + " without the halt\n";
        }
        return out;
    }
    size_t BlocksTaken() { return sim::MovesOf(link.sim, '0').blocks.size(); }

    // One run from the origin; once `due` says so (asked from the
    // program's side, whenever it lets window messages through), `event`
    // happens, once: the operator's halt, or a unit that stops taking blocks.
    bool RunFromOrigin(const std::function<bool()>& due = nullptr, const std::function<void()>& event = nullptr) {
        ResetIp1();
        sim::SetBufferCapacity(link.sim, '0', 16);
        sim::SetStopRamp(link.sim, '0', 100);
        StandAt({0, 0, 0, 0});
        handlerBlocks.clear();
        Before("K", [this](sim::Unit& u, const std::string&) { liftFrom = u.moves.blocks.size(); });
        Before("G", [this](sim::Unit& u, const std::string&) {
            if (liftFrom) handlerBlocks.emplace_back(*liftFrom, u.moves.blocks.size());
            liftFrom.reset();
        });
        RunEnabled = true;
        happened = hung = false;
        const uint64_t start = GetTickCount64ms();
        uint64_t eventAt = 0;
        op.onProcessMessages = [&, this] {
            if (happened) {
                // A program that only sends the same block again to a unit
                // that will not take it never ends: end it, and say so.
                if (!hung && GetTickCount64ms() - eventAt > hangMs) {
                    hung = true;
                    ADD_FAILURE() << "the program hangs";
                }
                if (hung) HaltRequest = true;
                return;
            }
            if (due && due()) {
                happened = true;
                eventAt = GetTickCount64ms();
                event();
            }
        };
        const bool ended = RunJob(NcLineList.Head());
        op.onProcessMessages = nullptr;
        runMs = GetTickCount64ms() - start;
        return ended;
    }
    // The run without packets and without a halt: what the unit takes and
    // where it ends; a run that takes many times as long hangs.
    void RunClean() {
        Glob.PackEn = 0;
        ASSERT_TRUE(RunFromOrigin());
        clean = JobBlockCounts();
        end = SimPosition();
        quarter = BlocksTaken() / 4;
        ASSERT_GT(quarter, 10u);
        hangMs = 3 * runMs + SettleBoundMs();
    }
    // The halt a quarter of the way in, where the case places it, and
    // Continue: the job ends where the program does, every block once.
    void HaltAndContinue(const HaltCase& c) {
        SCOPED_TRACE(c.name);
        Glob.PackEn = 1;
        Glob.PackLen = c.packLen;
        Glob.OnIntrUp = c.lift;
        op.Then(IntrContinue, "", IntrDialogName);
        const bool ended = RunFromOrigin(
            [&] {
                if (BlocksTaken() < quarter || PacketResendPending) return false;
                if (c.at == HaltAt::BetweenPackets) return PacketPos == 0;
                return PacketPos > 0 && PacketBuffer[PacketPos].rfind("0*E", 0) == 0;
            },
            [] { HaltRequest = true; });
        EXPECT_TRUE(happened) << "the halt came";
        EXPECT_FALSE(hung);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(Arr(SimPosition()), Arr(end)) << "the unit ends where the program does";
        EXPECT_EQ(Differences(JobBlockCounts(), clean), "") << "every block once";
        EXPECT_EQ(link.sim.ExecutionCount("0H"), 1);
        op.questions.clear();
        Log.ClearComLog();
    }

    // The halt while a packet waits for room, 3 % faults from then on.
    void HaltUnderLinkFaults(int packLen);

    test::TempProgDir dir;
    bool happened = false;
    bool hung = false;
    uint64_t runMs = 0;
    uint64_t hangMs = 0;
    std::map<std::string, int> clean;
    AxisSteps4 end;
    size_t quarter = 0;
    // The unit's blocks [from, to) that the interruption's lift and return took.
    std::optional<size_t> liftFrom;
    std::vector<std::pair<size_t, size_t>> handlerBlocks;
};

// Packets of 16, the unit holding 16 blocks: a packet the unit had no room
// for when the halt came was counted as run and never sent, and the job
// ended displaced, reported as a success.
TEST_F(JobPacketHaltTest, ContinueSendsThePacketTheUnitHadNoRoomFor) {
    RunClean();
    HaltAndContinue({"halted while a packet waits for room", 16, HaltAt::WaitingRoom, false});
    HaltAndContinue({"halted while a packet waits for room, with the lift", 16, HaltAt::WaitingRoom, true});
}

// The blocks gathered after the halt, while the unit stops, reach it only
// after what the halt left has run.
TEST_F(JobPacketHaltTest, ContinueSendsWhatWasGatheredAfterTheHalt) {
    RunClean();
    HaltAndContinue({"halted between packets", 16, HaltAt::BetweenPackets, false});
    HaltAndContinue({"halted between packets, with the lift", 16, HaltAt::BetweenPackets, true});
}

// Packets of four go out one command at a time: after the halt they were
// sent again and again to a unit that holds the stopped blocks and answers
// busy until the interruption is served, and the program hung.
TEST_F(JobPacketHaltTest, ShortPacketsWaitForTheEndOfTheInterruption) {
    RunClean();
    const HaltCase cases[] = {
        {"halted between packets", 4, HaltAt::BetweenPackets, false},
        {"halted while a packet waits for room", 4, HaltAt::WaitingRoom, false},
        {"halted between packets, with the lift", 4, HaltAt::BetweenPackets, true},
    };
    for (const HaltCase& c : cases) HaltAndContinue(c);
}

// A unit that stops taking blocks while its axes stand keeps a short
// packet's command busy for good: the wait ends at the settling bound, the
// job stops with that cause told, and nothing ran twice.
TEST_F(JobPacketHaltTest, AShortPacketKeptBusyEndsTheJobWithItsCause) {
    RunClean();
    Glob.PackEn = 1;
    Glob.PackLen = 4;
    op.Then(MrOk, {}, MsgDialogName);
    const bool ended = RunFromOrigin(
        [&] { return BlocksTaken() >= quarter && PacketPos > 0 && PacketBuffer[PacketPos].rfind("0*E", 0) == 0; },
        [this] { sim::SetBufferCapacity(link.sim, '0', 0); });
    EXPECT_TRUE(happened);
    EXPECT_FALSE(hung);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(CountComLines(" [MAIN] ; ===PacketBusy timeout=== "), 1);
    ASSERT_FALSE(op.questions.empty());
    EXPECT_NE(op.questions.back().text.find(Msg(426)), std::string::npos) << op.questions.back().text;
    for (const auto& [text, n] : JobBlockCounts()) {
        const auto once = clean.find(text);
        EXPECT_LE(n, once == clean.end() ? 0 : once->second) << text << " ran twice";
    }
}

// The same halt and Continue while 3 % of the answers from the halt on are
// lost, garbled, late or busy, a quarter of them each: the job ends where
// the program ends with every block once, or stops with its cause told;
// nothing runs twice either way.
void JobPacketHaltTest::HaltUnderLinkFaults(int packLen) {
    RunClean();
    Glob.PackEn = 1;
    Glob.PackLen = packLen;
    Glob.OnIntrUp = 0;
    // Continue in the interruption dialog, OK to whatever box the faults bring.
    struct Continuing final : Operator {
        explicit Continuing(Operator& o) : inner(o) {}
        Answer Ask(const Question& q) override {
            asked.push_back(q.dialog);
            return {q.dialog == IntrDialogName ? IntrContinue : MrOk, {}};
        }
        void ProcessMessages() override { inner.ProcessMessages(); }
        void Show(Display, const std::string&) override {}
        Operator& inner;
        std::vector<std::string> asked;
    } continuing(op);
    OperatorScope scope(continuing);
    // The link's failures reach the operator, as in the running program.
    const uint8_t report = ComErrReport;
    ComErrReport = 1;
    sim::FaultRates rates;
    rates.drop = rates.garble = rates.delay = rates.busy = 0.75;
    rates.delayMs = 301;
    rates.seed = static_cast<uint32_t>(packLen);
    const bool ended = RunFromOrigin(
        [&] {
            if (BlocksTaken() < quarter || PacketResendPending) return false;
            return PacketPos > 0 && PacketBuffer[PacketPos].rfind("0*E", 0) == 0;
        },
        [this, rates] {
            HaltRequest = true;
            link.sim.SetFaultRates(rates);
        });
    link.sim.SetFaultRates({});
    EXPECT_TRUE(happened);
    EXPECT_FALSE(hung);
    EXPECT_FALSE(link.sim.Injected().empty());
    const auto told = std::count(continuing.asked.begin(), continuing.asked.end(), MsgDialogName);
    if (ended) {
        EXPECT_EQ(Arr(SimPosition()), Arr(end)) << "the unit ends where the program does";
        EXPECT_EQ(Differences(JobBlockCounts(), clean), "") << "every block once";
    } else {
        EXPECT_GE(told, 1) << "a job that stops early tells why";
        for (const auto& [text, n] : JobBlockCounts()) {
            const auto once = clean.find(text);
            EXPECT_LE(n, once == clean.end() ? 0 : once->second) << text << " ran twice";
        }
    }
    ComErrReport = report;
    Log.ClearComLog();
}

TEST_F(JobPacketHaltTest, AHaltUnderLinkFaultsRunsNothingTwice) { HaltUnderLinkFaults(16); }
TEST_F(JobPacketHaltTest, AHaltUnderLinkFaultsRunsNothingTwiceInShortPackets) { HaltUnderLinkFaults(4); }

}  // namespace
}  // namespace tolvex

