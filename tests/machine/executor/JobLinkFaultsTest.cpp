#include "machine/executor/JobRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/DroppedInput.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "machine/JobLink.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/moves/MoveBlock.h"
#include "support/AcceptingOperator.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

using sim::Fault;

// A job whose second block the link gives up on: its answer lost and every
// repeat query's answer with it. The unit, asked where it stands once its
// axes rest, tells what became of the block; when it cannot be asked, the
// job ends there and says why.
class JobLinkFaultsTest : public test::JobLinkTest {
protected:
    void SetUp() override {
        JobLinkTest::SetUp();
        // As in the running program: link failures are reported.
        ComErrReport = LogComErrors = 1;
        ForgetOwedAnswers();
    }
    void TearDown() override {
        ForgetOwedAnswers();
        JobLinkTest::TearDown();
    }

    static Fault At(Fault::Kind kind, const std::string& match) { return Fault{kind, 0, {}, match}; }
    // The repeat queries of the block's send, each answer lost.
    void LoseQueryAnswers() {
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(At(Fault::Drop, "0>"));
    }
    std::vector<std::string> ErrLines() {
        std::vector<std::string> out;
        for (const std::string& line : Log.SysRing().InOrder())
            if (line.find("Err:") != std::string::npos) out.push_back(line);
        return out;
    }

    // The program's last block: 20 mm in X after 10 mm.
    const std::string block = MoveBlock('0', 'C', {2000, 0, 0, 0});
};

TEST_F(JobLinkFaultsTest, AGivenUpBlockIsAskedAfterAndTheJobReachesItsEnd) {
    struct Case {
        const char* name;
        Fault::Kind blockFault;  // the unit ran it (answer lost) or never had it (line lost)
    };
    const Case cases[] = {{"answer lost", Fault::Drop}, {"line lost", Fault::Lose}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt({});
        ForgetOwedAnswers();
        Log.SysRing().Clear();
        RunEnabled = true;
        const int ranBefore = link.sim.ExecutionCount(block);
        link.sim.Inject(At(c.blockFault, block));
        LoseQueryAnswers();
        EXPECT_TRUE(Run({"G1 X10 F600", "G1 X30"}));
        EXPECT_EQ(link.sim.ExecutionCount(block) - ranBefore, 1) << ::testing::PrintToString(Moves());
        EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 3000);
        EXPECT_TRUE(ErrLines().empty()) << ErrLines().front();
        // A failure the unit's answer mended is no failure to the operator.
        EXPECT_TRUE(op.questions.empty());
    }
}

TEST_F(JobLinkFaultsTest, AJobThatEndsEarlyNamesTheLineTheCommandAndWhatTheLinkDid) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    link.sim.Inject(At(Fault::Drop, block));
    LoseQueryAnswers();
    // Nor can the unit be asked afterwards: every answer is lost for a while.
    for (int i = 0; i < 12; ++i) link.sim.Inject(At(Fault::Drop, "0"));

    EXPECT_FALSE(Run({"G1 X10 F600", "G1 X30", "G1 X45"}));
    // It may have run; sent again, it would have run twice. The job went
    // no further.
    EXPECT_EQ(link.sim.ExecutionCount(block), 1);
    for (char letter : {'L', 'C'}) EXPECT_EQ(link.sim.ExecutionCount(MoveBlock('0', letter, {1500, 0, 0, 0})), 0);

    const std::string cause = Msg(39) + " " + Msg(425);
    std::string err;
    for (const std::string& line : ErrLines())
        if (line.find("Err:Job ended early") != std::string::npos) err = line;
    ASSERT_FALSE(err.empty()) << "no error line in the system log";
    EXPECT_NE(err.find("line 2: G1 X30"), std::string::npos) << err;
    EXPECT_NE(err.find("command " + block + ": " + cause), std::string::npos) << err;
    std::string told;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(423)) != std::string::npos) told = text;
    ASSERT_FALSE(told.empty()) << "the operator was not told";
    EXPECT_NE(told.find(Msg(423) + " 2: G1 X30"), std::string::npos) << told;
    EXPECT_NE(told.find(Msg(424) + " " + block), std::string::npos) << told;
    EXPECT_NE(told.find(cause), std::string::npos) << told;
}

// The unit stands neither where the given-up block starts nor where it
// ends (an axis stalled on the way): sent again, the block would be cut
// from the wrong place. The job ends and says so.
TEST_F(JobLinkFaultsTest, AGivenUpBlockThatEndedShortEndsTheJob) {
    test::AcceptingOperator accepting;
    OperatorScope scope(accepting);
    StandAt({});
    sim::SetObstacle(link.sim, '0', 0, 2500);
    link.sim.Inject(At(Fault::Drop, block));
    LoseQueryAnswers();

    EXPECT_FALSE(Run({"G1 X10 F600", "G1 X30", "G1 X45"}));
    sim::SetObstacle(link.sim, '0', 0, std::nullopt);
    EXPECT_EQ(link.sim.ExecutionCount(block), 1);
    std::string told;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(423)) != std::string::npos) told = text;
    EXPECT_NE(told.find(Msg(423) + " 2: G1 X30"), std::string::npos) << told;
    EXPECT_NE(told.find(Msg(427)), std::string::npos) << told;
}

// The operator presses STOP while the job's position poll finds the unit
// busy: the poll gives up on it, but the halt is the operator's. The unit
// gets its "H", the interruption dialog is offered, and the job the
// operator stopped there is not told as one the link ended early.
TEST_F(JobLinkFaultsTest, StopWhileThePositionPollFindsTheUnitBusy) {
    StandAt({});
    Log.SysRing().Clear();
    Glob.PositionInterval = 20;
    // One busy answer before the press, then every round of the poll.
    const size_t busy = 1 + static_cast<size_t>(Glob.ErrorMaxAtempts) + 1;
    bool injected = false;
    bool pressed = false;
    op.onProcessMessages = [&] {
        // Once the axes run the first line: it is the move loop's poll.
        if (!injected && sim::StateOf(link.sim, '0').counts[0] > 1000) {
            injected = true;
            for (size_t i = 0; i < busy; ++i) link.sim.Inject(At(Fault::Busy, "0P4"));
        }
        if (pressed || link.sim.Injected().empty()) return;
        pressed = true;
        HaltRequest = true;
    };
    op.Then(IntrStop, "", IntrDialogName);
    EXPECT_FALSE(Run({"G1 X100 F600", "G1 X200"}));
    ASSERT_TRUE(pressed) << "the job never polled its position";
    EXPECT_EQ(link.sim.Injected().size(), busy) << "the poll's rounds";
    EXPECT_TRUE(op.Done()) << "no interruption dialog";
    EXPECT_EQ(RanCount("0H"), 1);
    EXPECT_TRUE(JobEndedByOperator);
    EXPECT_FALSE(LinkFailure.failed) << LinkFailureText();
    EXPECT_TRUE(ErrLines().empty()) << ErrLines().front();
    link.sim.ClearFaults();
}

}  // namespace
}  // namespace tolvex
