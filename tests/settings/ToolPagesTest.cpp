/*
 * Drives the tool part of the settings dialog from the outside: the controls are filled from the
 * global settings, cells, edits and buttons are changed as an operator would, and the entries are
 * taken back. The checks then look at the stored settings, the list of refused controls, the
 * message boxes and the log. The settings, spindle tool and output states are globals shared by
 * both fixtures, so a test sets the ones it judges before filling, and filling comes before any
 * edit. The second fixture runs the same round trip over a simulated main unit to see what reaches
 * its registers and the tool clamp.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/AxisHelpers.h"
#include "base/ErrorSink.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "comm/HwLink.h"
#include "comm/units/DeviceDetect.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/OutputStates.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "tools/MagazineTools.h"
#include "tools/SpindleTool.h"
#include "tools/ToolStartSeam.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

// Joins code and text into one line, so a test compares both at once, as in "6002 Err:T7 not in
// tool mag".
struct ErrorsSeen : ErrorSink {
    void AddErrorToStats(int code, const std::string& text) override {
        lines.push_back(std::to_string(code) + " " + text);
    }
    std::vector<std::string> lines;
};

// The dialog over a machine with travel 500 × 400 × -100 (A 360) whose
// magazine table and tool queries are the tool area's own.
class ToolPages : public ::testing::Test {
protected:
    void SetUp() override {
        Glob.Limit[0] = {500, 400, -100, 360};
        Glob.MaxSysLogCount = 1000;
        Log.SetSysLogSize(1000);
        // The ring is global and outlives a test; emptied here, a line that Logged finds was
        // written by the running test.
        Log.SysRing().Clear();
    }
    // The save service installed by one of the tests holds a reference to that test's local
    // counter. Replacing the services with empty ones keeps a later OK from calling into a dead
    // stack frame.
    void TearDown() override { InstallToolStartServices({}); }
    // Does not empty the controls first, so a test that fills a second time calls c.clear() before
    // it.
    void Fill() {
        FillPageItems(c);
        ParamToEdit(c);
    }
    // Takes everything back, the operator answering `answers` in turn.
    std::vector<std::string> TakeBack(std::vector<int> answers = {}) {
        // The operator lives for this one call, so answers never carry over to the next OK. Every
        // answer is bound to the message dialog.
        test::ScriptedOperator op;
        OperatorScope scope(op);
        for (int a : answers) op.Then(a, {}, MsgDialogName);
        std::vector<std::string> refused = EditToParam(c);
        // An answer left over means that an expected box did not open, which fails the test even
        // if the stored values are right.
        EXPECT_TRUE(op.Done());
        // Replaced at every call: the texts are those of the latest OK alone.
        texts = op.TextsOf(MsgDialogName);
        return refused;
    }
    TControlValue& Positions() { return c[ChangeGrid]; }
    TControlValue& ToolNumbers() { return c[ToolNumGrid]; }
    // Positions count from 1, so {3, 0, 7} puts T3 at index 1, leaves index 2 free and puts T7 at
    // index 3. Index 0 and the positions after the list keep what they held.
    void Magazine(std::initializer_list<int32_t> tools) {
        int p = 1;
        for (int32_t t : tools) Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(p++)] = t;
    }

    // Declared before the scope that is built on it: members are constructed in this order and
    // destroyed in reverse, so the magazine outlives its use by the tool queries.
    MagazineTools magazine;
    ToolQueriesScope tools{magazine};
    TConfigControls c;
    std::vector<std::string> texts;
};

// Without a changer of its own every position is one the machine reaches:
// held within Ip1's travel, also when the entry was refused; with one, a
// magazine position lies anywhere, the park position never.
TEST_F(ToolPages, PositionsAreHeldWithinTheTravelUnlessTheMagazineIsAutomatic) {
    // `old` is in the setting before the dialog is filled, `stored` is expected after OK. Columns
    // 1 to 4 are X, Y, Z and A.
    struct Case {
        const char* name;
        bool changer;
        int row, col;
        const char* text;
        long double old;
        long double stored;
        bool refused;
    };
    // A refused entry falls back to the old value, and that value is still held within the travel:
    // "abc" over 450 in Y ends as 400. Z runs from -100 up to 0, so -150 becomes -100 while 5 is
    // refused. The changer rows repeat X entries that fail or are cut without one, and show the
    // park position cut in spite of it.
    const Case cases[] = {
        {"X beyond the travel", false, 4, 1, "600", 0, 500, false},
        {"refused Y, old value beyond the travel", false, 4, 2, "abc", 450, 400, true},
        {"Z below the travel", false, 4, 3, "-150", 0, -100, false},
        {"A within the travel", false, 4, 4, "90", 0, 90, false},
        {"negative X refused", false, 4, 1, "-20", 7, 7, true},
        {"changer: negative X", true, 4, 1, "-20", 0, -20, false},
        {"changer: X beyond the travel", true, 4, 1, "600", 0, 600, false},
        {"park Z above 0 refused", true, 1, 3, "5", -3, -3, true},
        {"park Z below the travel", true, 1, 3, "-150", 0, -100, false},
        {"park X beyond the travel", true, 1, 1, "600", 0, 500, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Glob.RVymenaNastroje.AutomatickaVymena = k.changer;
        // Row 1 is the park position and row n + 1 is magazine position n, so row 4 edits
        // PosTool[3].
        AxisPos4& pos = k.row == 1 ? Glob.RVymenaNastroje.Park : Glob.RVymenaNastroje.PosTool[3];
        pos = {};
        // Column 0 holds the row's caption, hence the axis index is one less than the column.
        AxisOf(pos, k.col - 1) = k.old;
        c.clear();
        Fill();
        SetCell(Positions(), k.row, k.col, k.text);
        // A refusal opens one box, which needs its OK; the other cases script no answer.
        const std::vector<std::string> refused = TakeBack(k.refused ? std::vector<int>{MrOk} : std::vector<int>{});
        EXPECT_EQ(AxisOf(pos, k.col - 1), k.stored);
        EXPECT_EQ(refused.size(), k.refused ? 1u : 0u);
    }
}

TEST_F(ToolPages, TheGridShowsThePositionsInTheirRows) {
    Glob.RVymenaNastroje.Park = {10, 20, -30, 0};
    // Position 64 stands in row 65, one lower than its number, because the park position takes the
    // first row.
    Glob.RVymenaNastroje.PosTool[64] = {1.5, 2, -3, 4};
    Fill();
    EXPECT_EQ(CellText(Positions(), 1, 0), "Park.");
    EXPECT_EQ(CellText(Positions(), 1, 3), "-30");
    EXPECT_EQ(CellText(Positions(), 65, 0), "Pos.64");
    EXPECT_EQ(CellText(Positions(), 65, 1), "1.5");
    EXPECT_EQ(CellText(Positions(), 65, 4), "4");
}

TEST_F(ToolPages, TheProbeSpeedsAreHeldToWhatTheMachineStopsWithinTheOvertravel) {
    // The cap is 0.9 · sqrt(2 · acceleration · overtravel). With 1000 and 2 this is 0.9 ·
    // sqrt(4000) = 0.9 · 63.246 = 56.92, so the entered 100 is cut to that.
    Glob.AkceleraceG0[0] = 1000;
    Fill();
    c["EditProbeOverTravelXY"].text = "2";
    c["EditProbeOverTravelZ"].text = "0";
    c["EditProbeVmaxXY"].text = "100";
    c["EditProbeVmaxZ"].text = "5";
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_NEAR(static_cast<double>(Glob.ProbeVMaxXY), 0.9 * std::sqrt(4000.0), 1e-9);
    EXPECT_LT(Glob.ProbeVMaxXY, 56.93L);
    EXPECT_EQ(Glob.ProbeVMaxZ, 0);  // no overtravel: the probe must not move onto it
    c["EditProbeOverTravelZ"].text = "8";
    // The XY overtravel is still 2, so 50 lies below the 56.92 cap and is stored as entered.
    c["EditProbeVmaxXY"].text = "50";
    c["EditProbeVmaxZ"].text = "5";
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.ProbeVMaxXY, 50);
    EXPECT_EQ(Glob.ProbeVMaxZ, 5);
}

TEST_F(ToolPages, TheIndependentAxisTakesItsLimitWholeAndItsInputsWithinTheUnit) {
    // Type 2 belongs to neither radio button, so both must show unchecked; checking the touch
    // button below makes it 1.
    Glob.IndepZCalType = 2;
    Fill();
    EXPECT_FALSE(c["RbtnCalOnStart"].checked);
    EXPECT_FALSE(c["RbtnCalOnTouch"].checked);
    EXPECT_EQ(CellText(c[IndepZGrid], 4, 1), "Nahoru");
    // The limit loses its sign and is rounded: -12.6 is stored as 13.
    c["EditIndepZLimity"].text = "-12.6";
    c["EditIndepZKrNaMm"].text = "400.5";
    c["EditIndepZCalRetract"].text = "12.5";  // whole mm, as the file keeps it
    // Column 2 takes the input number and column 3 its active level. Input 5 gets level 1, input 9
    // is left without one, so both enable bits are set but only bit 5 of the level mask.
    SetCell(c[IndepZGrid], 4, 2, "5");  // up
    SetCell(c[IndepZGrid], 4, 3, "1");
    SetCell(c[IndepZGrid], 5, 2, "9");  // down
    SetCell(c[IndepZGrid], 1, 2, "12");  // calibration
    SetCell(c[IndepZGrid], 1, 3, "1");
    SetCell(c[IndepZGrid], 2, 2, "16");  // OK: beyond the unit's inputs
    c["RbtnCalOnTouch"].checked = true;
    const uint8_t okBefore = Glob.IndepZInOkNum;
    // The grid is reported once, by its name, for the bad OK input. The refusal covers that cell
    // alone: the valid rows of the same grid are stored, as the masks below show.
    EXPECT_EQ(TakeBack({MrOk}), std::vector<std::string>{IndepZGrid});
    EXPECT_EQ(Glob.IndepZLimit, 13);
    EXPECT_EQ(Glob.IndepZKrNaMm, 400);  // half to even
    EXPECT_EQ(Glob.IndepZCalRetract, 12);
    EXPECT_EQ(Glob.IndepZInOkNum, okBefore);
    EXPECT_EQ(Glob.IndepZCalType, 1);
    EXPECT_NE(Glob.IndepZIntrEnableMask & (1u << 5), 0u);
    EXPECT_NE(Glob.IndepZIntrEnableMask & (1u << 9), 0u);
    EXPECT_NE(Glob.IndepZInputLevelMask & (1u << 5), 0u);
    EXPECT_EQ(Glob.IndepZInputLevelMask & (1u << 9), 0u);
    EXPECT_EQ(Glob.IndepZInputLevelMask & (1u << 12), 0u);  // the calibration level never
}

TEST_F(ToolPages, TheSensorButtonsAreOneSettingOfTwoFlags) {
    const struct {
        uint8_t movable, fixed;
        const char* shown;
    } fills[] = {{0, 0, "RBtnNoSensor"}, {1, 0, "RBtnPohybSens"}, {0, 1, "RBtnPevnySens"}, {1, 1, "RBtnObaSens"}};
    for (const auto& f : fills) {
        SCOPED_TRACE(f.shown);
        Glob.RSens[SensMovable].Use = f.movable;
        Glob.RSens[SensFixed].Use = f.fixed;
        c.clear();
        Fill();
        for (const char* b : {"RBtnNoSensor", "RBtnPohybSens", "RBtnPevnySens", "RBtnObaSens"})
            EXPECT_EQ(c[b].checked, std::string(b) == f.shown) << b;
    }
    // The last fill left the button for both sensors checked. The controls here are plain values,
    // so checking one radio button does not clear another and the test does it by hand.
    c["RBtnObaSens"].checked = false;
    c["RBtnPevnySens"].checked = true;
    // Set after filling, so the 0 expected below must come from taking the controls back with the
    // movable sensor switched off.
    Glob.RSens[SensMovable].InToolMag = 1;
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.RSens[SensMovable].Use, 0);
    EXPECT_EQ(Glob.RSens[SensFixed].Use, 1);
    EXPECT_EQ(Glob.RSens[SensMovable].InToolMag, 0);
    // With no button checked at all, the result is the same as for no sensor.
    c["RBtnPevnySens"].checked = false;
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.RSens[SensFixed].Use, 0);
}

TEST_F(ToolPages, TheFixedSensorStartFollowsTheChangerAsTheOperatorSetIt) {
    Fill();
    c["EditPevnySensStartX"].text = "-20";
    // Ticked in the same opening: the dry pass judges by the box, not the setting.
    c["ChBoxAutomatChange"].checked = true;
    EXPECT_TRUE(RefusedEntries(c).empty());
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.RSens[SensFixed].Start.X, -20);
    c["ChBoxAutomatChange"].checked = false;
    // With the changer unticked, a negative X is refused. The earlier -20 stays as it is, although
    // it too lies below the travel.
    c["EditPevnySensStartX"].text = "-30";
    EXPECT_EQ(TakeBack({MrOk}), std::vector<std::string>{"EditPevnySensStartX"});
    EXPECT_EQ(Glob.RSens[SensFixed].Start.X, -20);
}

TEST_F(ToolPages, TheToolNumberGridShowsThePositionsOfTheMagazineSize) {
    Glob.MaxToolPos = 5;
    // Position 6 holds T40 but lies past the size of 5, so its cell stays blank, while a free
    // position within the size shows "N".
    Magazine({3, 0, 7, 0, 12, 40});
    Fill();
    const std::vector<std::string> row = {CellText(ToolNumbers(), 1, 1), CellText(ToolNumbers(), 1, 2),
                                          CellText(ToolNumbers(), 1, 3), CellText(ToolNumbers(), 1, 4),
                                          CellText(ToolNumbers(), 1, 5), CellText(ToolNumbers(), 1, 6)};
    EXPECT_EQ(row, (std::vector<std::string>{"3", "N", "7", "N", "12", ""}));
    // A size of 0 blanks even the first cell, though position 1 still holds T3.
    Glob.MaxToolPos = 0;
    c.clear();
    Fill();
    EXPECT_EQ(CellText(ToolNumbers(), 1, 1), "");
}

// The cells become the table: "N", text and an emptied cell free their
// position; raising the size frees none of the positions not shown.
TEST_F(ToolPages, TheMagazineTableComesBackAndARaisedSizeKeepsEveryTool) {
    Glob.MaxToolPos = 3;
    Magazine({3, 4, 5, 8, 9, 10, 11});
    Fill();
    // Cells 1 and 2 become 0 and "6.5" becomes 6. Position 4 was hidden and untouched, so it keeps
    // T8; position 5 was hidden too, but the typed 15 replaces T9. Positions 6 and 7 keep T10 and
    // T11, the latter even beyond the new size.
    SetCell(ToolNumbers(), 1, 1, "N");
    SetCell(ToolNumbers(), 1, 2, "");
    SetCell(ToolNumbers(), 1, 3, "6.5");
    SetCell(ToolNumbers(), 1, 5, "15");
    // The list index is the size itself, with entry 0 for no positions.
    c["CboxMaxToolPos"].index = 6;
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(Glob.MaxToolPos, 6);
    const auto& t = Glob.RVymenaNastroje.ToolsInMag;
    // Index 0 is skipped, since positions start at 1; the range covers positions 1 to 7.
    EXPECT_EQ(std::vector<int32_t>(t.begin() + 1, t.begin() + 8), (std::vector<int32_t>{0, 0, 6, 8, 15, 10, 11}));
}

TEST_F(ToolPages, AChangedMagazineIsSavedAndAnUnchangedOneNot) {
    int saves = 0;
    InstallToolStartServices({.SaveToolMagStatus = [&saves] { ++saves; }});
    Glob.InputTClamp = 1;
    Glob.MaxToolPos = 2;
    Magazine({3, 4});
    Fill();
    // Taking back the cells just as they were filled must not count as a change; the later edit of
    // position 2 from T4 to T5 brings exactly one save.
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(saves, 0);
    SetCell(ToolNumbers(), 1, 2, "5");
    EXPECT_TRUE(TakeBack().empty());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 5);
}

TEST_F(ToolPages, TheReferenceToolMustBeInTheMagazineOfAnAutomaticChanger) {
    Glob.MaxToolPos = 2;
    Magazine({3, 4});
    Glob.ReferenceToolNum = 3;
    Fill();
    c["EditTnumRef"].text = "7";
    EXPECT_TRUE(RefusedEntries(c).empty());  // the check never stops OK
    EXPECT_TRUE(TakeBack().empty());         // no changer: any tool
    EXPECT_EQ(Glob.ReferenceToolNum, 7);

    // The pass before stored 7. Going back to 3 makes it visible that the failed check keeps the
    // old number, as the edit still says 7.
    Glob.ReferenceToolNum = 3;
    c["ChBoxAutomatChange"].checked = true;
    ErrorsSeen errors;
    InstallErrorSink(&errors);
    // The box opens and the number is not stored, yet the entry is not listed as refused.
    EXPECT_TRUE(TakeBack({MrOk}).empty());
    // The sink is a local object, so it is uninstalled before it goes out of scope.
    InstallErrorSink(nullptr);
    EXPECT_EQ(Glob.ReferenceToolNum, 3);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"6002 Err:T7 not in tool mag"});
    EXPECT_EQ(texts, std::vector<std::string>{"Nástroj T7 není v zásobníku nástrojů"});

    // T4 is in the magazine; -2 is in no position and is still taken without a box.
    for (const char* accepted : {"4", "-2"}) {
        c["EditTnumRef"].text = accepted;
        EXPECT_TRUE(TakeBack().empty());
        EXPECT_EQ(Glob.ReferenceToolNum, std::stoi(accepted));
    }
}

// A tool in the spindle that has no place left: the operator takes it out
// and the spindle counts as empty; closing the box otherwise leaves it.
TEST_F(ToolPages, ASpindleToolWithoutAPlaceIsTakenOutByTheOperator) {
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    Glob.MaxToolPos = 2;
    Magazine({3, 5});
    SpindleTool.AktTool = 5;
    SpindleTool.ToolLengthCorr = 1.5L;
    Fill();
    // Freeing position 2 removes T5, the tool now in the spindle, from the magazine.
    SetCell(ToolNumbers(), 1, 2, "N");
    TakeBack({MrClosed});
    EXPECT_EQ(SpindleTool.AktTool, 5);
    EXPECT_TRUE(test::Logged("Usr:T5 manual unload canceled by user"));
    ASSERT_EQ(texts.size(), 1u);
    // The space after the number keeps a longer one such as T50 from matching.
    EXPECT_NE(texts[0].find("T5 "), std::string::npos);

    // Nothing else changed: the tool still has no place, so it is asked again.
    TakeBack({MrOk});
    // Confirming moves the number to LastTool and clears the length correction, which was set to
    // 1.5 above so that the clearing shows.
    EXPECT_EQ(SpindleTool.AktTool, 0);
    EXPECT_EQ(SpindleTool.LastTool, 5);
    EXPECT_EQ(SpindleTool.ToolLengthCorr, 0);
    TakeBack();  // an empty spindle asks nothing
}

// The main unit that keeps the movable sensor's thickness gets it at every
// OK, in micrometres, edited or not; another unit gets nothing.
class ToolPagesOnTheUnit : public test::HwLinkTest {
protected:
    // The flag is a global set from the unit's version answer; cleared here, it cannot leak into
    // the next test.
    void TearDown() override { AccessoryDetectFeature = false; }
    int32_t Register5() {
        int32_t v = 0;
        // The value spans three registers, lowest byte first: 18234 is 0x473A, so register 5 holds
        // 0x3A, register 6 holds 0x47 and register 7 holds 0.
        EditMemory([&](sim::HwMemory& m) { v = m.registers[5] | m.registers[6] << 8 | m.registers[7] << 16; });
        return v;
    }
    void OkTwice() {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        TConfigControls c;
        FillPageItems(c);
        ParamToEdit(c);
        c["EditPohybSensThick"].text = "18.2345";
        EXPECT_TRUE(EditToParam(c).empty());
        // Wiping the registers between the two OKs means that a value found afterwards was written
        // by the second one, where nothing had been edited.
        EditMemory([](sim::HwMemory& m) { m.registers[5] = m.registers[6] = m.registers[7] = 0; });
        EXPECT_TRUE(EditToParam(c).empty());
    }
};

TEST_F(ToolPagesOnTheUnit, TheSensorThicknessGoesIntoRegister5OfAUnitThatKeepsIt) {
    // The version must be in place before OkTwice, because filling the dialog asks the unit for
    // it.
    link.sim.Edit([](sim::UnitSim& s) { s.Main().version = "IP171 x19 v2.1"; });
    OkTwice();
    EXPECT_TRUE(AccessoryDetectFeature);  // "x19" in the version
    // 18.2345 mm is 18234.5 micrometres and arrives as 18234, not rounded up.
    EXPECT_EQ(Register5(), 18234);
}

TEST_F(ToolPagesOnTheUnit, AUnitWithoutTheSensorRegistersGetsNoWrite) {
    link.sim.Edit([](sim::UnitSim& s) { s.Main().version = "IP171 v2.1"; });
    OkTwice();
    EXPECT_FALSE(AccessoryDetectFeature);
    EXPECT_EQ(Register5(), 0);
    // The zero register alone proves little, since OkTwice wipes it after the first OK. The
    // received lines cover both OKs and must hold no write command.
    for (const std::string& line : link.sim.Received()) EXPECT_EQ(line.find("#W"), std::string::npos) << line;
}

// The operator confirmed the removal but left the clamp released and then
// closed the reminder: the clamp is closed on the unit, the spindle empty.
TEST_F(ToolPagesOnTheUnit, AReleasedClampIsClosedWhenTheOperatorLeavesTheReminder) {
    Glob.RVymenaNastroje.AutomatickaVymena = 1;
    SpindleTool.AktTool = 5;
    // The clamp starts released, which is what makes the reminder follow the confirmed removal.
    OutputStates.ToolReleased[0] = 1;
    MagazineTools magazine;
    ToolQueriesScope tools(magazine);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The first OK confirms the removal. The second answers the reminder while the clamp is still
    // released, so the same reminder opens again, and closing that one ends the loop.
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName).Then(MrClosed, {}, MsgDialogName);
    TConfigControls c;
    FillPageItems(c);
    ParamToEdit(c);
    EXPECT_TRUE(EditToParam(c).empty());
    EXPECT_TRUE(op.Done());
    const std::vector<std::string> texts = op.TextsOf(MsgDialogName);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], Msg(123));
    EXPECT_EQ(texts[2], Msg(123));
    EXPECT_EQ(OutputStates.ToolReleased[0], 0);
    // The removal was confirmed in the first box, so closing the reminder does not bring T5 back,
    // unlike closing the removal box itself.
    EXPECT_EQ(SpindleTool.AktTool, 0);
    EXPECT_EQ(SpindleTool.LastTool, 5);
}

}  // namespace
}  // namespace tolvex
