#include <gtest/gtest.h>

#include <cmath>

#include "base/Log.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/SettingPagesMachine.h"
#include "settings/UnitPollView.h"
#include "machine/io/UnitCapabilities.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

// The dialog filled from a machine whose three units have steps on every
// axis and speed values that cap nothing.
class MechanicsPage : public ::testing::Test {
protected:
    void SetUp() override {
        for (Axis4* steps : {&Glob.StepsPerMmIp1, &Glob.StepsPerMmIp2, &Glob.StepsPerMmIp3}) *steps = {80, 80, 80, 80};
        Glob.MaxSpeedValue = Glob.MaxSpeedValueIp2 = Glob.MaxSpeedValueIp3 = 500000;
        Glob.MinSpeedValue = 10;
        // The pass resizes the log's ring to the stored count: a ring with
        // room for the lines, kept by the pass.
        Glob.MaxSysLogCount = 1000;
        Log.SetSysLogSize(1000);
    }
    void Fill() {
        FillPageItems(c);
        ParamToEdit(c);
    }
    TControlValue& Grid(int unit) { return c[MechGridName(unit)]; }
    // Takes everything back, answering the expected number of refusals.
    std::vector<std::string> TakeBack(size_t messages = 0) {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        for (size_t i = 0; i < messages; ++i) op.Then(MrOk, {}, MsgDialogName);
        std::vector<std::string> refused = EditToParam(c);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(op.questions.size(), messages);
        return refused;
    }

    TConfigControls c;
};

TEST_F(MechanicsPage, TheGridShowsEachAxisRowAndTakesItBack) {
    Glob.Limit[0][2] = -50;
    Glob.UseRefer[0][1] = 1;
    Glob.Vref[1][3] = 12.5L;
    Fill();
    EXPECT_EQ(CellText(Grid(0), 4, 2), "-50");
    EXPECT_EQ(CellText(Grid(0), 3, 4), "A");
    EXPECT_EQ(CellText(Grid(0), 2, 4), "N");
    EXPECT_EQ(CellText(Grid(1), 5, 3), "12.5");
    EXPECT_EQ(CellText(Grid(1), 5, 0), "A");
    EXPECT_EQ(CellText(Grid(0), 0, 2), "Limit");
    EXPECT_EQ(CellText(Grid(2), 0, 2), "Ref.Lim");
    EXPECT_EQ(CellText(Grid(0), 5, 1), "");  // Ip1's A has a page of its own
    SetCell(Grid(2), 3, 5, "-2,5");
    SetCell(Grid(0), 2, 6, "7");
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.RefRetract[2][1], -2.5L);
    EXPECT_EQ(Glob.StartStop[0][0], 7);
    EXPECT_EQ(Glob.Limit[0][2], -50);
    EXPECT_EQ(Glob.UseRefer[0][1], 1);
}

// Ip1 counts Z downwards: its limit is not positive, the auxiliary units'
// limits not negative; a refused cell keeps the setting and names its grid.
TEST_F(MechanicsPage, TheLimitOfZHasItsUnitsSign) {
    const struct {
        int unit;
        const char* text;
        bool refused;
    } cases[] = {{0, "-50", false}, {0, "5", true}, {1, "-50", true}, {2, "-50", true}, {1, "50", false}};
    for (const auto& t : cases) {
        Glob.Limit[static_cast<size_t>(t.unit)][2] = 0;
        c.clear();
        Fill();
        SetCell(Grid(t.unit), 4, 2, t.text);
        const std::vector<std::string> refused = TakeBack(t.refused ? 1 : 0);
        if (t.refused) {
            EXPECT_EQ(refused, std::vector<std::string>{MechGridName(t.unit)}) << t.unit << " " << t.text;
            EXPECT_EQ(Glob.Limit[static_cast<size_t>(t.unit)][2], 0) << t.unit << " " << t.text;
        } else {
            EXPECT_TRUE(refused.empty()) << t.unit << " " << t.text;
            EXPECT_EQ(Glob.Limit[static_cast<size_t>(t.unit)][2], std::stold(t.text)) << t.unit;
        }
    }
}

TEST_F(MechanicsPage, AHomingCellHomesTheAxisOnlyForTheLetterA) {
    const struct {
        const char* text;
        uint8_t homed;
    } cases[] = {{"a", 1}, {" A ", 1}, {"A", 1}, {"ANO", 0}, {"", 0}, {"N", 0}};
    Fill();
    for (const auto& t : cases) {
        SetCell(Grid(1), 3, 4, t.text);
        SetCell(c["StrGridAxA"], 2, 4, t.text);
        EXPECT_TRUE(TakeBack().empty());
        EXPECT_EQ(Glob.UseRefer[1][1], t.homed) << "'" << t.text << "'";
        EXPECT_EQ(Glob.UseRefer[0][3], t.homed) << "'" << t.text << "'";
    }
}

TEST_F(MechanicsPage, TheOriginListsShowAndStoreTheReferenceSide) {
    Glob.RefOrig[0][0] = 0;
    Glob.RefOrig[0][1] = 1;
    Glob.RefOrig[1][3] = 1;
    Fill();
    EXPECT_EQ(SelectedText(c["CboxRefOrigX"]), StrMechRefOrig2);
    EXPECT_EQ(SelectedText(c["CboxRefOrigY"]), StrMechRefOrig1);
    EXPECT_EQ(SelectedText(c["CBoxreforigA2"]), StrMechRefOrig1);
    c["CboxRefOrigX"].index = 0;
    c["CboxRefOrigY"].index = -1;
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.RefOrig[0][0], 1);
    EXPECT_EQ(Glob.RefOrig[0][1], 0);
    EXPECT_EQ(Glob.RefOrig[1][3], 1);
}

// The derived values, from what the pages hold after the pass.
TEST_F(MechanicsPage, VmaxIsHeldToTheUnitsLargestSpeedAndTheRapidFeedToTheXYSpeed) {
    Fill();
    c["EditMaxPulsu"].text = "20000";
    c["EditMinPulsu"].text = "40";
    SetCell(Grid(0), 2, 1, "100");
    SetCell(Grid(0), 2, 7, "250");
    SetCell(Grid(0), 3, 1, "80");
    SetCell(Grid(0), 3, 7, "150");
    SetCell(Grid(0), 4, 1, "400");
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.AxisMaxSpeedIp1[0], 200);
    EXPECT_EQ(Glob.AxisMaxSpeedIp1[1], 150);
    EXPECT_EQ(Glob.SpeedScaleIp1, 80);
    EXPECT_EQ(Glob.MinFeedIp1, 0.5L);

    for (const auto& [rapid, expected] : {std::pair{500.0L, std::sqrt(300.0L * 300 * 2)}, {400.0L, 400.0L}}) {
        Glob.DefaultRychloposuv = rapid;
        c["EditMaxPulsu"].text = "500000";
        SetCell(Grid(0), 2, 7, "300");
        SetCell(Grid(0), 3, 7, "300");
        EXPECT_TRUE(TakeBack().empty());
        EXPECT_NEAR(static_cast<double>(Glob.DefaultRychloposuv), static_cast<double>(expected), 1e-9);
    }
    EXPECT_NEAR(static_cast<double>(Glob.DefaultRychloposuv), 400, 1e-9);
    EXPECT_NEAR(std::sqrt(300.0 * 300 * 2), 424.26, 0.01);
}

TEST_F(MechanicsPage, TheAuxiliaryUnitsAreCappedByTheirOwnSpeedValues) {
    Glob.MaxSpeedValueIp2 = 8000;
    Fill();
    SetCell(Grid(1), 5, 7, "150");
    SetCell(Grid(2), 5, 7, "150");
    SetCell(Grid(1), 5, 1, "40");
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.AxisMaxSpeedIp2[3], 150);  // 8000 / 40 = 200
    EXPECT_EQ(Glob.AxisMaxSpeedIp3[3], 150);
    Glob.MaxSpeedValueIp2 = 4000;
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.AxisMaxSpeedIp2[3], 100);
    EXPECT_EQ(Glob.SpeedScaleIp2, 40);
}

// Without steps there is no speed to cap to: Vmax stays, the log says so,
// and the lowest feed is 0 rather than a division by zero.
TEST_F(MechanicsPage, ZeroStepsPerMmKeepVmaxAndLogIt) {
    Fill();
    SetCell(Grid(0), 2, 1, "0");
    SetCell(Grid(0), 2, 7, "250");
    SetCell(Grid(0), 4, 1, "0");  // a Z that never moves needs no limit, nor a log line
    SetCell(Grid(0), 4, 7, "0");
    Log.SysRing().Clear();
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.AxisMaxSpeedIp1[0], 250);
    EXPECT_EQ(Glob.MinFeedIp1, 0);
    EXPECT_TRUE(test::Logged("Err:Cfg VmaxX not limited, KrNaMmX is 0"));
    EXPECT_FALSE(test::LoggedWith("VmaxY"));
    EXPECT_FALSE(test::LoggedWith("VmaxZ"));
}

// Without a link the main unit is silent: its jerk is not available, its box
// shows the record and OK keeps it, whatever an earlier answer told; the
// auxiliary units never take jerk, so OK clears theirs. The opening itself
// writes no UseJerk (Cancel changes nothing). The boxes are never editable.
TEST_F(MechanicsPage, TheJerkControlsOfASilentMainUnit) {
    for (const uint8_t capable : {0, 1}) {
        for (const uint8_t used : {0, 1}) {
            SCOPED_TRACE(std::to_string(capable) + "/" + std::to_string(used));
            UnitFeatures.JerkAvailable = capable;
            Glob.UseJerk = {used, 1, 1};
            c.clear();
            Fill();
            EXPECT_EQ(Glob.UseJerk, (std::array<uint8_t, 3>{used, 1, 1}));
            EXPECT_EQ(c["ChBoxUseJerk"].checked, used != 0);
            for (const char* edit : {"EditJerk", "EditJerk2", "EditJerk3"}) EXPECT_FALSE(c[edit].enabled) << edit;
            for (const char* box : {"ChBoxUseJerk", "ChBoxUseJerk2", "ChBoxUseJerk3"}) {
                EXPECT_FALSE(c[box].enabled) << box;
            }
            EXPECT_FALSE(c["ChBoxUseJerk3"].checked);
            EXPECT_TRUE(TakeBack().empty());
            EXPECT_EQ(Glob.UseJerk, (std::array<uint8_t, 3>{used, 0, 0}));
        }
    }
}

TEST_F(MechanicsPage, TheAAxisPage) {
    Glob.AxisAType = AxisAOwn;
    Glob.AxisAAcc = 1000;
    Fill();
    EXPECT_EQ(CellText(c["StrGridAxA"], 1, 1), "kr/stupeň");
    EXPECT_EQ(c["EditAxisAAcc"].text, "1000");
    c["EditAxisAAcc"].text = "12.9";
    c["CboxAxisAType"].index = AxisAFollowsY;
    SetCell(c["StrGridAxA"], 2, 1, "1000");  // KrNaStupen
    SetCell(c["StrGridAxA"], 2, 8, "600");   // VmaxA, above 500000 / 1000
    SetCell(c["StrGridAxA"], 2, 5, "-3");    // RefARetreat, any sign
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.AxisAAcc, 12);
    EXPECT_EQ(Glob.AxisAType, AxisAFollowsY);
    EXPECT_EQ(AxisARun.Slaved, 1);
    EXPECT_EQ(Glob.AxisMaxSpeedIp1[3], 500);
    EXPECT_EQ(Glob.RefRetreat[0][3], -3);

    c["EditAxisAAcc"].text = "-3";
    c["CboxAxisAType"].index = AxisAKnife;
    EXPECT_EQ(TakeBack(1), std::vector<std::string>{"EditAxisAAcc"});
    EXPECT_EQ(Glob.AxisAAcc, 12);
    EXPECT_EQ(AxisARun.Slaved, 0);
}

// The IP41 decides its A axis itself: the A axis's kind does not change it.
TEST_F(MechanicsPage, AnIp41KeepsTheAAxisAsTheUnitSetIt) {
    Fill();
    c["CboxAxisAType"].index = AxisAOwn;
    for (const auto& [version, slaved] : {std::pair{"IP41/100 v7", 1}, {"IP52 v10", 0}}) {
        AxisARun.Slaved = 1;
        c[Ip1VersionBox].text = version;
        EXPECT_TRUE(TakeBack().empty());
        EXPECT_EQ(AxisARun.Slaved, slaved) << version;
    }
}

// What OK judges first changes no derived value either.
TEST_F(MechanicsPage, TheDryPassDerivesNothing) {
    Glob.AxisMaxSpeedIp1[0] = 250;
    Glob.AxisAType = AxisAFollowsX;
    Fill();
    c["EditMaxPulsu"].text = "8000";
    EXPECT_TRUE(RefusedEntries(c).empty());
    EXPECT_EQ(Glob.AxisMaxSpeedIp1[0], 250);
    EXPECT_EQ(AxisARun.Slaved, 0);
    EXPECT_EQ(Glob.SpeedScaleIp1, 0);
}

}  // namespace
}  // namespace tolvex
