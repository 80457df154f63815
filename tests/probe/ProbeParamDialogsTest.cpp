#include "base/runstate/ProbeRunState.h"
#include "probe/ProbeParamDialogs.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

class ProbeParamDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Glob;
        Log.SetSysLogSize(1000);
    }
    void TearDown() override { Glob = saved_; }
    TGlob saved_;
};

// A stored corner 0 shows "Není vybráno" in the not-set colour and keeps OK
// disabled until a corner and a first axis are chosen; the first axis
// switches its measuring on.
TEST_F(ProbeParamDialogsTest, CornerNeedsCornerAndFirstAxis) {
    ProbeParamModel m(1);
    m.Open();
    EXPECT_EQ(m.cornerLabel, "Hledaný roh: Není vybráno");
    EXPECT_FALSE(m.originLabelSet);
    EXPECT_EQ(m.firstAxisLabel, "Výchozí osa: Není vybráno");
    EXPECT_TRUE(test::Logged("Err:Probe first axis not recognized"));
    EXPECT_EQ(m.Ok({"1", "2"}), 0);
    m.SetCorner(3);
    EXPECT_EQ(m.cornerLabel, "Hledaný roh: Pravý horní");
    EXPECT_FALSE(m.OkEnabled());
    m.SetFirstAxis(2);
    EXPECT_EQ(m.Pending().mea[1], 1);
    EXPECT_TRUE(m.OkEnabled());
    EXPECT_EQ(m.Ok({"4", "3"}), MrOk);
    const TRProbingSet& b = Glob.Probing[1];
    EXPECT_EQ(b.Origin, 3);
    EXPECT_EQ(b.FirstAxis, 2);
    EXPECT_EQ(ProbeRun.ProbeAxes[0], 2);
    EXPECT_EQ(b.Dist, 4);
    EXPECT_EQ(b.Depth, 3);
    EXPECT_TRUE(test::Logged("Usr:Corner=Right-Up"));
    EXPECT_TRUE(test::Logged("Usr:FirstAxis=Y"));
    EXPECT_TRUE(test::Logged("Usr:Y enabled"));
}

// The start positions switch on and lock the axes they need.
TEST_F(ProbeParamDialogsTest, StartPositionsLockTheirAxes) {
    struct Case {
        int type, origin;
        std::array<uint8_t, 3> on;      // switched on by the position
        std::array<bool, 3> refused;  // clicks refused
    };
    const Case cases[] = {
        {3, 2, {1, 0, 1}, {true, false, true}},
        {3, 5, {0, 1, 1}, {false, true, true}},
        {3, 1, {0, 0, 0}, {false, false, false}},
        {4, 1, {0, 0, 1}, {false, false, true}},
        {4, 2, {1, 0, 0}, {true, false, false}},
        {4, 3, {0, 1, 0}, {false, true, false}},
    };
    for (const Case& c : cases) {
        Glob.Probing[static_cast<size_t>(c.type)] = {};
        ProbeParamModel m(c.type);
        m.Open();
        EXPECT_FALSE(m.OkEnabled());
        m.SetOriginPos(c.origin);
        EXPECT_TRUE(m.OkEnabled());
        EXPECT_EQ(m.originLabel, "Výchozí poloha:");
        EXPECT_EQ(m.Pending().mea, c.on) << c.type << "/" << c.origin;
        for (int a = 0; a < 3; ++a) EXPECT_EQ(m.ClickMea(a), !c.refused[static_cast<size_t>(a)]) << c.type << "/" << c.origin << " " << a;
    }
}

// OK takes readable values of 0 or more ("12,5" is 12.5) and keeps the
// opening's value for any other; rapid transfer becomes every cycle's.
TEST_F(ProbeParamDialogsTest, OkWritesTheBlockAndTheSharedTransfer) {
    TRProbingSet& b = Glob.Probing[3];
    b.Origin = 1, b.Dist = 2, b.Depth = 7, b.Dia = 30;
    ProbeParamModel m(3);
    m.Open();
    EXPECT_EQ(m.editTexts, (Strings{"2.000", "7.000", "30.000"}));
    EXPECT_FALSE(m.editLabelSet[1]);
    m.EditChanged(1);
    EXPECT_TRUE(m.editLabelSet[1]);
    m.SetTransfer(1);
    test::AcceptingOperator op;
    OperatorScope scope(op);
    // A negative is refused as a whole: nothing is written, the dialog stays.
    EXPECT_EQ(m.Ok({"3", "-3", "12,5"}), 0);
    EXPECT_EQ(b.Dist, 2);
    EXPECT_EQ(b.Dia, 30);
    ASSERT_EQ(op.asked.size(), 1u);
    EXPECT_EQ(op.asked[0].text, Msg(74) + "Hloubka (mm): -3");
    EXPECT_EQ(m.Ok({"3", " 7", "12,5"}), MrOk);
    EXPECT_EQ(b.Dist, 3);
    EXPECT_EQ(b.Depth, 7);
    EXPECT_EQ(b.Dia, 12.5L);
    EXPECT_EQ(ProbeRun.ProbeTransferMode, 1);
    EXPECT_TRUE(test::Logged("Usr:Transfer=rapid"));
}

// A value that reads but is no finite number (the keypad's arithmetic
// overflowed: an infinity, or an infinity times 0) is no value: OK keeps
// the opening's (the dialog stays open on it), and the keypad takes none.
TEST_F(ProbeParamDialogsTest, NoFiniteNumberIsKeptOut) {
    TRProbingSet& b = Glob.Probing[3];
    b.Origin = 1, b.Dist = 2, b.Depth = 7, b.Dia = 30;
    ProbeParamModel m(3);
    m.Open();
    test::AcceptingOperator op;
    OperatorScope scope(op);
    EXPECT_EQ(m.Ok({"1e4900*1e4900*0", "1e4900*1e4900", "12"}), 0);
    EXPECT_EQ(m.Ok({"2", "1e4900*1e4900", "12"}), 0);
    EXPECT_EQ(b.Dist, 2);
    EXPECT_EQ(b.Depth, 7);
    EXPECT_EQ(b.Dia, 30);
    std::string shown = "kept";
    EXPECT_FALSE(ProbeParamModel::KeypadValue("1e4900*1e4900*0", shown));
    EXPECT_EQ(shown, "kept");
}

// Cancel writes nothing; the next opening starts from the block again.
TEST_F(ProbeParamDialogsTest, CancelWritesNothing) {
    Glob.Probing[4].Origin = 2;
    Glob.Probing[4].Height = 4;
    ProbeParamModel m(4);
    m.Open();
    m.SetOriginPos(1);
    m.SetTransfer(1);
    EXPECT_EQ(m.Cancel(), MrCancel);
    m.Close();
    EXPECT_EQ(Glob.Probing[4].Origin, 2);
    EXPECT_EQ(ProbeRun.ProbeTransferMode, 0);
    m.Open();
    EXPECT_EQ(m.Pending().origin, 2);
    EXPECT_EQ(m.editTexts[3], "4.000");
    EXPECT_TRUE(test::Logged("Sys:Probe4ParamDg Close"));
    EXPECT_TRUE(test::Logged("Usr:Traverse=over"));
}

// The keypad takes what OK stores: a number of 0 or more; a negative is
// told (message 74) and leaves the edit as it was.
TEST_F(ProbeParamDialogsTest, KeypadTakesWhatOkStores) {
    test::AcceptingOperator op;
    OperatorScope scope(op);
    std::string shown;
    EXPECT_TRUE(ProbeParamModel::KeypadValue(" 2,5", shown));
    EXPECT_EQ(shown, "2.500");
    EXPECT_FALSE(ProbeParamModel::KeypadValue("-2,5", shown));
    EXPECT_EQ(shown, "2.500");
    ASSERT_EQ(op.asked.size(), 1u);
    EXPECT_EQ(op.asked[0].text, Msg(74) + "-2,5");
}

}  // namespace
}  // namespace tolvex
