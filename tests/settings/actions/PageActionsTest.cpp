#include "settings/actions/PageActions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/MsgTable.h"
#include "comm/HwLink.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/MachineFlags.h"
#include "stats/StateLine.h"
#include "machine/MoveLink.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/sequences/MotionSequences.h"
#include "config/records/PlcRecord.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "unitsim/EepromValueCommands.h"
#include "unitsim/InterpolatorCommands.h"
#include "unitsim/MoveCommands.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

using test::Arr;

TEST(ChordDeviation, ShowsTheDeviationOrQuestionMarks) {
    const struct {
        const char *r, *n, *shown;
    } cases[] = {{"1", "10", "0.048943483705"}, {"100", "36", "0.380530190825"}, {"abc", "10", "???"},
                 {"1", "-4", "???"},            {"1", "0", "???"},              {"2,5", "2", "2.5"}};
    for (const auto& c : cases) EXPECT_EQ(ChordDeviation(c.r, c.n), c.shown) << c.r << " / " << c.n;
}

TEST(ParkGrid, AllPositionsTakeTheParkRowsTexts) {
    TControlValue g;
    const char* park[] = {"Park.", "10", "20", "-5", "0"};
    for (int c = 0; c < 5; ++c) SetCell(g, 1, c, park[c]);
    SetCell(g, 3, 0, "Pos.2");
    BtnAllParkClick(g);
    for (int row : {2, 3, 65}) EXPECT_EQ(g.cells.at(static_cast<size_t>(row)), (std::vector<std::string>{row == 3 ? "Pos.2" : "", "10", "20", "-5", "0"}));
    EXPECT_EQ(CellText(g, 1, 0), "Park.");
}

class MagazineSizeTest : public ::testing::Test {
protected:
    void TearDown() override { Glob.RVymenaNastroje.ToolsInMag.fill(0); }
};

// New positions show "n" where no tool is stored, others keep their text.
TEST_F(MagazineSizeTest, RaisingTheSizeMarksFreePositions) {
    TConfigControls c;
    Glob.RVymenaNastroje.ToolsInMag.fill(0);
    Glob.RVymenaNastroje.ToolsInMag[2] = 7;
    SetCell(c[ToolNumGrid], 1, 1, "5");
    c["CboxMaxToolPos"].index = 3;
    EXPECT_EQ(CboxMaxToolPosChange(c), 3);
    const TControlValue& g = c[ToolNumGrid];
    EXPECT_EQ(CellText(g, 0, 3), "3");
    EXPECT_EQ(CellText(g, 1, 1), "n");
    EXPECT_EQ(CellText(g, 1, 2), "") << "a stored tool keeps the cell's text";
    EXPECT_EQ(CellText(g, 1, 4), "");
    c["CboxMaxToolPos"].index = 0;
    EXPECT_EQ(CboxMaxToolPosChange(c), 0);
}

TEST(PlcDebugSwitch, FollowsTheDebugBoxAtOnce) {
    TConfigControls c;
    c["ChBoxPlcDebug"].checked = true;
    ChBoxPlcDebugClick(c);
    EXPECT_EQ(RPlc.PlcDebug, 1);
    c["ChBoxPlcDebug"].checked = false;
    ChBoxPlcDebugClick(c);
    EXPECT_EQ(RPlc.PlcDebug, 0);
}

TEST(DataFolders, APickedFolderIsStoredAtOnce) {
    const std::string saved = Glob.DataDir3D;
    StoreDataDir(true, "/data/3d");
    EXPECT_EQ(Glob.DataDir3D, "/data/3d");
    Glob.DataDir3D = saved;
}

// Existing help files are read in the table's order, a missing one is
// skipped, and one that cannot be read ends the loading.
TEST(HelpMemos, ReadFromTheHelpFolder) {
    test::TempProgDir dir;
    dir.Write("HelpFile/HelpView.txt", "Zobrazení\r\ndruhý řádek\r\n");
    dir.Write("HelpFile/helpmpg.TXT", "MPG");
    dir.Write("HelpFile/HelpSonda.txt", "sonda");
    auto memos = ReadHelpMemos();
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_EQ(memos[0].first, "MemoHelpView");
    EXPECT_EQ(memos[0].second, (std::vector<std::string>{"Zobrazení", "druhý řádek"}));
    EXPECT_EQ(memos[1].first, "MemoHelpMpg");
    std::filesystem::create_directories(dir.File("HelpFile/HelpVystupy.txt"));  // exists, cannot be read
    memos = ReadHelpMemos();
    ASSERT_EQ(memos.size(), 2u);
    EXPECT_EQ(memos[1].first, "MemoHelpMpg");
}

// Re-park over Ip1 at '0' (100 steps/mm on X and Y, 200 on Z), parking X and Y.
class ReparkTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.Limit[0] = {50, 40, -30, 360};
        TRVymenaNastroje& t = Glob.RVymenaNastroje;
        t.Park = {1, 2, -3, 4};
        t.UsePark = {1, 1, 0, 0};
        InstallPointMove(PointMoveSequence);
        ReadPositionIp1();
        link.sim.ClearLog();
    }
    void TearDown() override {
        InstallPointMove(nullptr);
        MoveLinkTest::TearDown();
    }
    static TControlValue Grid(const std::vector<std::string>& park) {
        TControlValue g;
        SetCell(g, 1, 0, "Park.");
        for (size_t i = 0; i < park.size(); ++i) SetCell(g, 1, static_cast<int>(i) + 1, park[i]);
        return g;
    }
};

TEST_F(ReparkTest, AYesMovesToTheNewParkPosition) {
    op.Then(MrYes, "", ConfirmDialogName);
    EXPECT_TRUE(BtnNewParkClick(Grid({"10", "100", "-2", "0"})));
    const AxisPos4& park = Glob.RVymenaNastroje.Park;
    EXPECT_EQ(park.X, 10);
    EXPECT_EQ(park.Y, 40) << "held to the travel";
    EXPECT_EQ(park.Z, -2);
    // The position is read after the yes, then the move goes between MU and MD.
    const std::vector<std::string> sent = link.sim.Received();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], "!0P4");
    EXPECT_EQ(sent[1], "!0MU");
    EXPECT_EQ(sent.back(), "!0MD");
    EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1000, 4000, 0, 0}));
}

TEST_F(ReparkTest, ANoSendsNothing) {
    op.Then(MrNo, "", ConfirmDialogName);
    EXPECT_FALSE(BtnNewParkClick(Grid({"10", "20", "-2", "0"})));
    EXPECT_EQ(Glob.RVymenaNastroje.Park.X, 10) << "the values are stored all the same";
    EXPECT_TRUE(link.sim.Received().empty());
}

// A park Z of 5 is refused with message 74 and keeps ParkZ; the other cells
// are stored, and the machine does not move to a position the operator did
// not mean.
TEST_F(ReparkTest, ARefusedCellKeepsItsSettingAndNothingMoves) {
    op.Then(MrOk);
    EXPECT_FALSE(BtnNewParkClick(Grid({"10", "20", "5", "7"})));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_NE(op.questions[0].text.find("Špatné číslo: 5"), std::string::npos) << op.questions[0].text;
    const AxisPos4& park = Glob.RVymenaNastroje.Park;
    EXPECT_EQ(park.X, 10);
    EXPECT_EQ(park.Y, 20);
    EXPECT_EQ(park.Z, -3);
    EXPECT_EQ(park.A, 7);
    EXPECT_TRUE(link.sim.Received().empty());
}

// The park lies in machine coordinates: where the configuration requires
// homing (the shipped set-up does), a machine not homed is refused before the
// question and nothing moves; the park's cells are stored all the same.
TEST_F(ReparkTest, AMachineNotHomedIsRefusedWhereHomingIsRequired) {
    const struct {
        bool require, homed, moves;
    } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "require " << c.require << ", homed " << c.homed);
        Glob.RequireRefMoveOk = c.require;
        MachineHomed = c.homed;
        op.questions.clear();
        if (c.moves) op.Then(MrYes, "", ConfirmDialogName);
        else op.Then(MrOk);
        ResetIp1();
        ReadPositionIp1();
        link.sim.ClearLog();
        EXPECT_EQ(BtnNewParkClick(Grid({"10", "20", "-2", "0"})), c.moves);
        EXPECT_EQ(Glob.RVymenaNastroje.Park.X, 10);
        if (c.moves) {
            EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{1000, 2000, 0, 0}));
            continue;
        }
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_NE(op.questions[0].text.find(Msg(144)), std::string::npos) << op.questions[0].text;
        EXPECT_TRUE(link.sim.Received().empty());
        EXPECT_EQ(Arr(SimPosition()), (std::array<int64_t, 4>{0, 0, 0, 0}));
    }
    Glob.RequireRefMoveOk = false;
    MachineHomed = false;
}

TEST_F(ReparkTest, AtTheParkPositionNothingIsAsked) {
    EXPECT_FALSE(BtnNewParkClick(Grid({"0", "0", "0", "0"})));
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(link.sim.Received().empty());
}

// "Nastavit Baud" on the main unit of the simulator: the rate's divisor goes
// into the unit's EEPROM and the unit restarts, only after the operator's
// yes; a unit that refuses a byte is told to the operator, not passed over.
class SetBaudButtonTest : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        AddEepromValues();
        // The restarted unit is brought to rest and set up again: it stops,
        // reads its position and takes its speed mode as an interpolator does.
        link.sim.Edit([](sim::UnitSim& s) {
            sim::AddMoveCommands(s.Main());
            sim::AddInterpolatorCommands(s.Main());
        });
        Glob.AtcWIndexAdr.clear();
        Glob.AtcTnumAdr.clear();
        link.sim.ClearLog();
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The unit restarted counts from 0 wherever its axes stand: a machine
// homed before is homed no more, and the operator reads so.
TEST_F(SetBaudButtonTest, AYesWritesTheRateAndRestartsTheUnit) {
    MachineHomed = true;
    HomingFailed = false;
    op.Then(MrYes, "", ConfirmDialogName).Then(MrOk);
    EXPECT_TRUE(BtnSetBaudClick("19200"));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_NE(op.questions[0].text.find("19200"), std::string::npos) << op.questions[0].text;
    EXPECT_EQ(op.questions[1].text, "Jednotka byla restartována, stroj nemá referenci.");
    const auto e = link.sim.Executed();
    // The restarted unit holds none of the start's set-up: it gets it again,
    // its identity first, then whatever it may still run is brought to rest
    // (halted, its position read, outputs off), then its interrupt masks,
    // its speed mode and its axes' limits.
    ASSERT_EQ(e.size(), 36u) << ::testing::PrintToString(e);
    EXPECT_EQ(e.front(), "0EWB0,06");
    EXPECT_EQ(e[16], "0EWFE,06");
    EXPECT_EQ(e[17], "0J");
    EXPECT_EQ(e[18], "0?");
    EXPECT_EQ(e[19], "0H");
    EXPECT_EQ(e[22], "0D");
    EXPECT_EQ(e[23], "0O0,FF");
    EXPECT_EQ(e[26], "0P4");
    EXPECT_EQ(e[27], "0Q");
    EXPECT_EQ(e[28], "0SW0,00");
    EXPECT_EQ(e[31], "0SW3,00");
    EXPECT_EQ(e[32], "0VN");
    EXPECT_EQ(e[35].rfind("0VL", 0), 0u) << e[35];
    EXPECT_EQ(Eeprom(0xB7), 0x06);
    EXPECT_EQ(test::SysLines(),
              (std::vector<std::string>{"Usr:Set baud=19200", "Sys:Set baud End", "Sys:Unit restarted, machine not homed",
                                        "Sys:Unit set-up again Start", "Sys:Restored unit to rest Start",
                                        "Sys:Output=Coolant OFF Start", "Sys:Output=Coolant OFF End",
                                        "Sys:Output=Laser Off Start", "Sys:Output=Laser Off End",
                                        "Sys:Output=Airblow OFF Start", "Sys:Output=Airblow OFF End",
                                        "Sys:Restored unit to rest End", "Sys:Unit set-up again End"}));
    EXPECT_FALSE(MachineHomed);
    EXPECT_TRUE(HomingFailed);
    EXPECT_TRUE(LinkOpen);
    EXPECT_FALSE(StateLine.Text.find("[Připraven]") != std::string::npos) << StateLine.Text;
    EXPECT_NE(StateLine.Text.find("[Bez reference]"), std::string::npos) << StateLine.Text;
    HomingFailed = false;
}

// A unit that comes back at the new rate hears nothing of what the
// program sends at the old one: the link is lost, the state line says so
// and never Ready, and the operator reads how the link comes back.
TEST_F(SetBaudButtonTest, AUnitDeafAtTheOldRateIsALostLink) {
    MachineHomed = true;
    HomingFailed = false;
    Glob.YkcDetect = 0;
    for (int i = 0; i < 20; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0?"});
    op.Then(MrYes, "", ConfirmDialogName).Then(MrOk);
    EXPECT_TRUE(BtnSetBaudClick("19200"));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text,
              "Spojení s jednotkou bylo ztraceno, stroj nemá referenci.\r\nSpojení obnovíte jen novým spuštěním programu.");
    EXPECT_FALSE(LinkOpen);
    EXPECT_TRUE(LinkLost);
    EXPECT_FALSE(MachineHomed);
    EXPECT_TRUE(test::Logged("Err:Link lost (unit restarted at another rate)"));
    EXPECT_EQ(StateLine.Text, "[Bez spojení][Bez reference]");
    link.sim.ClearFaults();
    LinkLost = false;
    HomingFailed = false;
}

TEST_F(SetBaudButtonTest, ANoWritesNothing) {
    op.Then(MrNo, "", ConfirmDialogName);
    EXPECT_FALSE(BtnSetBaudClick("9600"));
    EXPECT_TRUE(link.sim.Received().empty());
    EXPECT_EQ(Eeprom(0xB0), 0xFF);
    EXPECT_TRUE(test::Logged("Usr:Set baud=No"));
}

TEST_F(SetBaudButtonTest, ARefusedByteIsToldAndTheUnitNotRestarted) {
    link.sim.Edit([](sim::UnitSim& s) {
        size_t key = 0;
        const sim::Command write = *s.Main().Find("EW", key);
        s.Main().On("EW", [write](sim::Unit& u, const std::string& args) {
            return args.rfind("B2,", 0) == 0 ? sim::Reply::Error(5) : write(u, args);
        });
    });
    Glob.ErrorMaxAtempts = 1;
    op.Then(MrYes, "", ConfirmDialogName).Then(MrOk);
    EXPECT_FALSE(BtnSetBaudClick("38400"));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, Msg(415));
    EXPECT_EQ(op.questions[1].kind, MkError);
    const auto e = link.sim.Executed();
    EXPECT_EQ(std::count(e.begin(), e.end(), "0J"), 0);
    EXPECT_EQ(Eeprom(0xB1), 0x03);
    EXPECT_EQ(Eeprom(0xB3), 0xFF);
    EXPECT_TRUE(test::Logged("Err:Set baud refused"));
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
