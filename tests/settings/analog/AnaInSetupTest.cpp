/*
 * Drives the analog input set-up without its window. The fixture fills one stored input in
 * AioUnits, AnaInCfgShow takes a copy of it, and the point, import and delete functions work on
 * that copy, which EditedInput returns. AnaInCfgOk writes the copy back and AnaInCfgCancel drops
 * it. What the operator would answer is queued with op.Then, so each answer has to be queued
 * before the call that asks for it. AioUnits, Glob, AnaInCfg and Log are globals shared with the
 * code under test.
 */
#include "settings/analog/AnaInSetup.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "settings/analog/LinPointEdits.h"
#include "machine/moves/Overrides.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* Box = "TTolvMsgDialog";
constexpr const char* Confirm = "TConfirmDialog";

// Input 2 of AIO2 being set up: set points at 0 V (0), 5 V (50) and 10 V (100).
class AnaInSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the loop below overwrites the inputs; TearDown puts the units and the
        // address back.
        saved_ = AioUnits;
        savedAddress_ = Glob.AIo2Adr;
        Glob.AIo2Adr = 'N';
        Log.SetSysLogSize(200);
        Log.SysRing().Clear();
        for (auto& unit : AioUnits)
            for (TAioInput& in : unit) {
                in = TAioInput{};
                // LinNoPoint marks an entry without a set point. Zero would not do, as 0 is a real
                // value and would make a point of each entry.
                in.LinPoints.fill(LinNoPoint);
                in.LinPoints[0] = 0;
                // The index is the voltage times 100, so entry 1000 is 10 V. With 0 at entry 0
                // every input starts as a straight line of 1 per volt.
                in.LinPoints[1000] = 10;
                // Outputs are stored as 0 to 3 and 4 stands for none.
                in.ThOut = 4;
            }
        TAioInput& in = AioUnits[2][2];
        in.Name = "Tlak";
        in.Units = "bar";
        in.LinPoints[500] = 50;
        in.LinPoints[1000] = 100;
        // LinTab is derived from LinPoints, so it is rebuilt after the points are changed by hand.
        AnaInLinPointsToTab(2, 2);
        // Unit and input are chosen before AnaInCfgShow, because it copies the input that these
        // two fields select.
        AnaInCfg.AioCfgUnit = 2;
        AnaInCfg.AioCfgInput = 2;
        AnaInCfgShow();
    }
    void TearDown() override {
        AioUnits = saved_;
        Glob.AIo2Adr = savedAddress_;
    }
    // The point dialog answers OK with a voltage and a value.
    void PointDialog(const std::string& voltage, const std::string& value) {
        // This only queues the answer, so it runs before the call that opens the dialog. The texts
        // go in the order of the dialog's edits, voltage first.
        op.Then(Answer{MrOk, {}, {voltage, value}}, AnaInLinDialogName);
    }
    // Lists the edited copy, not the stored input, so changes show here before OK.
    Strings Rows() const { return LinPointRows(EditedInput().LinPoints); }

    // Declared before the scope that refers to it: members are destroyed in reverse order, so the
    // scope ends while the operator still exists.
    test::ScriptedOperator op;
    OperatorScope scope{op};
    test::TempProgDir dir;

private:
    TAioUnits saved_;
    char savedAddress_ = 0;
};

TEST_F(AnaInSetupTest, OpeningTakesACopyAndListsItsPoints) {
    EXPECT_TRUE(test::Logged("Sys:AIoCfgDg Open (AIo:2 Ain:2)"));
    // The largest of the set values 0, 50 and 100.
    EXPECT_EQ(AnaInCfg.LinMaxValue, 100);
    EXPECT_EQ(Rows(), (Strings{" 0.00 (V)=0.000", " 5.00 (V)=50.000", "10.00 (V)=100.000"}));
    const TAnaInFields f = AnaInCfgFields();
    EXPECT_EQ(f.name, "Tlak");
    EXPECT_EQ(f.threshOut, 0) << "output 4 is the not-used item";
    EXPECT_EQ(ThreshOutItems(2), (Strings{"Nepoužito", "AIO2 OUT0", "AIO2 OUT1", "AIO2 OUT2", "AIO2 OUT3"}));
    EXPECT_FALSE(AnaInLiveReadRuns()) << "the unit's address is N";
}

// Rows stand for set points counted from index 0; the ends cannot be deleted.
TEST_F(AnaInSetupTest, RowsAndTheirIndexes) {
    // A reference into the edited copy, in which entries 0, 500 and 1000 are set and so form rows
    // 0, 1 and 2. Row 3 is one past the last and -1 is no row; both give index -1 and cannot be
    // deleted.
    const TLinPoints& p = EditedInput().LinPoints;
    const struct {
        int row, index;
        bool deletable;
    } cases[] = {{0, 0, false}, {1, 500, true}, {2, 1000, false}, {3, -1, false}, {-1, -1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(LinPointIndexOfRow(p, c.row), c.index) << c.row;
        EXPECT_EQ(DeleteEnabledForRow(p, c.row), c.deletable) << c.row;
    }
}

TEST_F(AnaInSetupTest, AddingAPointAsksBeforeOverwriting) {
    // A decimal comma is accepted like a point, so "2,5" names entry 250.
    PointDialog("2,5", "12.345");
    EXPECT_TRUE(AddLinPoint("bar"));
    EXPECT_EQ(op.questions.back().items, (Strings{"(bar)", "0.000", ""})) << "the live voltage is offered";
    EXPECT_EQ(Rows()[1], " 2.50 (V)=12.345");
    // Entry 125 lies halfway between 0 at entry 0 and 12.345 at entry 250, which gives 6.1725.
    EXPECT_NEAR(static_cast<double>(EditedInput().LinTab[125]), 6.1725, 1e-9) << "the preview is re-interpolated";

    // The same voltage written with a point leads to entry 250 again, which is now set, so a
    // confirmation is queued after the dialog's answer.
    PointDialog("2.5", "99");
    op.Then(MrNo, {}, Confirm);
    EXPECT_FALSE(AddLinPoint("bar"));
    EXPECT_EQ(op.TextsOf(Confirm), Strings{"Pro toto napětí hodnota\r\njiž existuje, přepsat?"});
    EXPECT_EQ(EditedInput().LinPoints[250], 12.345L);
    EXPECT_EQ(AioUnits[2][2].LinPoints[250], LinNoPoint) << "only the copy is edited";
}

// A voltage must name a table entry (0 .. 10 V), a value must be a number.
TEST_F(AnaInSetupTest, TypedPointsOutsideTheTableAreRefused) {
    // A voltage becomes an index by multiplying by 100: 10.01 would be 1001, one past the last
    // entry, and 1e300 fits no index at all. The voltage is good in the last two cases, so there
    // the message names the value.
    const struct {
        const char *voltage, *value, *message;
    } cases[] = {
        {"10.01", "1", "Špatně zadaná hodnota Napětí vstupu (0-10)"},
        {"1e300", "1", "Špatně zadaná hodnota Napětí vstupu (0-10)"},
        {"-1", "1", "Špatně zadaná hodnota Napětí vstupu (0-10)"},
        {"", "1", "Špatně zadaná hodnota Napětí vstupu (0-10)"},
        {"3", "", "Špatně zadaná hodnota Hodnota"},
        {"3", "x", "Špatně zadaná hodnota Hodnota"},
    };
    // Compared after the loop, to show that none of the refused entries touched a point.
    const TLinPoints before = EditedInput().LinPoints;
    for (const auto& c : cases) {
        PointDialog(c.voltage, c.value);
        op.Then(1, {}, Box);
        EXPECT_FALSE(AddLinPoint("bar")) << c.voltage;
        EXPECT_EQ(op.TextsOf(Box).back(), c.message) << c.voltage;
    }
    EXPECT_EQ(EditedInput().LinPoints, before);
    // 10.009 V gives 1000.9, which is cut to entry 1000. That end point is already set, hence the
    // question.
    PointDialog("10.009", "7");
    op.Then(MrYes, {}, Confirm);
    EXPECT_TRUE(AddLinPoint("bar")) << "still the 10 V entry, asked first";
    EXPECT_EQ(EditedInput().LinPoints[1000], 7);
}

TEST_F(AnaInSetupTest, EditingToAnotherVoltageKeepsTheOldPoint) {
    // Only the message box is queued: without a selected row the edit ends before the point dialog
    // opens.
    op.Then(1, {}, Box);
    EXPECT_FALSE(EditLinPoint(-1, "bar"));
    EXPECT_EQ(op.TextsOf(Box), Strings{"Není vybrána hodnota k editaci"});

    PointDialog("6", "60");
    // Row 1 is the 5 V point, offered to the operator as "5" and "50". The answer of 6 V sets
    // entry 600 and leaves entry 500 alone, and since entry 600 was unset no overwrite question
    // comes.
    EXPECT_TRUE(EditLinPoint(1, "bar"));
    EXPECT_EQ(op.questions.back().items, (Strings{"(bar)", "5", "50"}));
    EXPECT_EQ(Rows(), (Strings{" 0.00 (V)=0.000", " 5.00 (V)=50.000", " 6.00 (V)=60.000", "10.00 (V)=100.000"}));
}

TEST_F(AnaInSetupTest, DeletingAPointButNotTheEnds) {
    // Rows 0 and 2 are the 0 V and 10 V ends. They are refused without a message: the box texts
    // checked at the end hold just the one for row 5.
    EXPECT_FALSE(DeleteLinPoint(0));
    EXPECT_FALSE(DeleteLinPoint(2));
    EXPECT_TRUE(DeleteLinPoint(1));
    EXPECT_EQ(Rows(), (Strings{" 0.00 (V)=0.000", "10.00 (V)=100.000"}));
    // With the middle point gone the line runs from 0 at entry 0 to 100 at entry 1000, so entry
    // 500 is interpolated to 50.
    EXPECT_NEAR(static_cast<double>(EditedInput().LinTab[500]), 50, 1e-12);
    op.Then(1, {}, Box);
    EXPECT_FALSE(DeleteLinPoint(5));
    EXPECT_EQ(op.TextsOf(Box), Strings{"Není vybrána hodnota k editaci"});
}

// The export's name: no extension gets ".ylt", ".YLT" stays, others are refused.
TEST_F(AnaInSetupTest, ExportByExtension) {
    EXPECT_TRUE(ExportLinTable(dir.File("a")));
    EXPECT_TRUE(dir.Exists("a.ylt"));
    EXPECT_TRUE(ExportLinTable(dir.File("b.YLT")));
    EXPECT_TRUE(dir.Exists("b.YLT"));
    EXPECT_FALSE(dir.Exists("b.YLT.ylt"));

    // Cleared so that the check below finds the line of the refused export and nothing from the
    // two good ones.
    Log.SysRing().Clear();
    op.Then(1, {}, Box);
    EXPECT_FALSE(ExportLinTable(dir.File("c.txt")));
    EXPECT_FALSE(dir.Exists("c.txt"));
    EXPECT_EQ(op.TextsOf(Box), Strings{"Chybná přípona pro uložení, neuloženo."});
    EXPECT_EQ(test::SysLines(), Strings{"Err:Save AnaIn lin. table ext (.txt)"});
    EXPECT_EQ(Log.SysRing().InOrder().size(), 1u);

    // An existing file is replaced only after a yes.
    op.Then(MrNo, {}, Confirm);
    // A point that the existing file lacks. Whether LinPt300 is in the file then tells if the
    // export replaced it: not after the no, but after the yes.
    EditedInput().LinPoints[300] = 3;
    EXPECT_FALSE(ExportLinTable(dir.File("a.ylt")));
    EXPECT_EQ(op.TextsOf(Confirm), Strings{"Soubor:a.ylt\r\n\r\njiž existuje, přepsat?"});
    EXPECT_EQ(dir.Read("a.ylt").find("LinPt300"), std::string::npos);
    op.Then(MrYes, {}, Confirm);
    EXPECT_TRUE(ExportLinTable(dir.File("a.ylt")));
    EXPECT_NE(dir.Read("a.ylt").find("  LinPt300=3\r\n"), std::string::npos);
}

// An imported file without its ends shows them unset; Cancel keeps the
// stored input as it was, OK puts back the edited input only.
TEST_F(AnaInSetupTest, ImportThenCancelOrOk) {
    dir.Write("m.ylt", "LinPt100=1\nLinPt900=9\n");
    EXPECT_TRUE(ImportLinTable(dir.File("m.ylt")));
    EXPECT_EQ(Rows(), (Strings{" 0.00 (V)=-999999.000", " 1.00 (V)=1.000", " 9.00 (V)=9.000", "10.00 (V)=-999999.000"}));
    // The unset ends hold a large negative number and so do not count as the maximum; 9 comes from
    // entry 900.
    EXPECT_EQ(AnaInCfg.LinMaxValue, 9);
    // The input before any OK, used for the cancel check here and again below for the field whose
    // new text is refused.
    const TAioInput stored = AioUnits[2][2];
    EXPECT_EQ(AnaInCfgCancel(), MrCancel);
    AnaInCfgClose();
    EXPECT_EQ(AioUnits[2][2].LinPoints, stored.LinPoints);

    // Opening again takes a fresh copy of the stored input, so the import has to be repeated.
    AnaInCfgShow();
    ASSERT_TRUE(ImportLinTable(dir.File("m.ylt")));
    // Changed in the stored table while the set-up is open. OK must write back input 2 alone;
    // writing a whole unit would lose this name.
    AioUnits[2][5].Name = "set up meanwhile";
    TAnaInFields f = AnaInCfgFields();
    f.name = "Tlak oleje v hlavním okruhu stroje";  // cut to 20 characters
    f.hyst = "3.7";
    f.maxChange = "-5";  // refused: the old value stays
    f.threshOut = 2;
    f.winIn = 0;
    // The thresholds do not travel in the fields given to OK; these calls set them in the edited
    // copy directly.
    SetThreshHi("2,5");
    SetThreshLo("-1");  // refused
    EXPECT_EQ(AnaInCfgOk(f), AnaInCfgConfirmed);
    const TAioInput& in = AioUnits[2][2];
    // The cut counts characters and not bytes: the accented letter takes two bytes in UTF-8, so
    // these 20 characters are 21 bytes.
    EXPECT_EQ(in.Name, "Tlak oleje v hlavním");
    // The fraction is cut off, not rounded: 3.7 becomes 3.
    EXPECT_EQ(in.Hyst, 3);
    EXPECT_EQ(in.MaxChange, stored.MaxChange);
    // The list has the not-used item first, so item 2 is output 1, and stored output 4 is shown as
    // item 0.
    EXPECT_EQ(in.ThOut, 1);
    EXPECT_EQ(in.ThWin, 0);
    EXPECT_EQ(in.ThHi, 2.5L);
    EXPECT_EQ(in.ThLo, 0);
    // The fixture does not fill this number in; after OK it is the input's own index.
    EXPECT_EQ(in.InputNo, 2);
    EXPECT_EQ(in.LinPoints[100], 1);
    EXPECT_EQ(AioUnits[2][5].Name, "set up meanwhile");
}

// The seam's question; a confirmation rebuilds the stored table.
TEST_F(AnaInSetupTest, OpeningThroughTheSeam) {
    // Runs while the question is open and does what the window would do: show, edit, confirm. The
    // result queued below is then what OpenAnaInSetup gets back.
    op.onAsk = [](const Question&) {
        AnaInCfgShow();
        EditedInput().LinPoints[500] = 0;
        AnaInCfgOk(AnaInCfgFields());
    };
    op.Then(AnaInCfgConfirmed, {}, AnaInCfgDialogName);
    EXPECT_TRUE(OpenAnaInSetup(3, 7));
    EXPECT_EQ(AnaInCfg.AioCfgUnit, 3);
    EXPECT_EQ(AnaInCfg.AioCfgInput, 7);
    EXPECT_EQ(AioUnits[3][7].LinTab[500], 0) << "the stored table follows the stored points";
    // Halfway between 0 at entry 500 and the fixture's 10 at entry 1000.
    EXPECT_EQ(AioUnits[3][7].LinTab[750], 5);
    // One step past the highest unit and input accepted above, 3 and 7.
    EXPECT_FALSE(OpenAnaInSetup(4, 0));
    EXPECT_FALSE(OpenAnaInSetup(1, 8));
    EXPECT_TRUE(op.Done());
}

// An input the set-up makes the feed override drives the feed from the
// set-up's OK on, as the stored input says, also when the configuration
// dialog is then cancelled; a cancelled set-up changes nothing.
TEST_F(AnaInSetupTest, AConfirmedFunctionTakesEffectAtOnce) {
    const struct {
        int result;
        bool feedFromInput;
    } cases[] = {{AnaInCfgConfirmed, true}, {MrCancel, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.result);
        // Cleared for each case, otherwise the override set by the confirmed case would still
        // stand when the cancelled one expects none.
        FeedOverrideInput = TOverrideInput{};
        Glob.AIo2Adr = '2';  // a unit without comparators: no command to send
        AioHasComparators[2] = 0;
        op.onAsk = [&k](const Question&) {
            AnaInCfgShow();
            TAnaInFields f = AnaInCfgFields();
            f.func = 1;  // the feed override
            if (k.result == AnaInCfgConfirmed) AnaInCfgOk(f);
        };
        op.Then(k.result, {}, AnaInCfgDialogName);
        EXPECT_EQ(OpenAnaInSetup(2, 5), k.result == AnaInCfgConfirmed);
        // The handler holds a reference to this pass's case, so it is removed before the case goes
        // out of scope.
        op.onAsk = nullptr;
        EXPECT_EQ(FeedOverrideInput.Use != 0, k.feedFromInput);
        if (k.feedFromInput) {
            EXPECT_EQ(FeedOverrideInput.Unit, 2);
            EXPECT_EQ(FeedOverrideInput.Input, 5);
        }
    }
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
