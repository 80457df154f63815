/*
 * Checks the input lamps of the main panel, from the numbering of the inputs to the settings
 * dialog. A lamp's setting is a place number that gives both unit and input, and the list, the
 * names and the lamp update share it. UpdateInputLeds reads the units through a reader function,
 * compares each input with its active level and reports whether any lamp changed. PollInputLeds
 * does the same over the link and asks for a redraw only after a change. The last two tests cover
 * how the dialog's entries are turned into settings.
 */
#include "mainwindow/panel/InputLeds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/Operator.h"
#include "comm/SimLink.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "support/ScriptedOperator.h"
#include "mainwindow/panel/MainPanelView.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"

namespace tolvex {
namespace {

class InputLedsTest : public testing::Test {
protected:
    void SetUp() override {
        savedDio_ = DioUnits;
        // The units get different names at mostly different inputs, so a mix-up of unit and input
        // gives a wrong name instead of passing unnoticed.
        Glob.InputNamesIp1[3] = "Start";
        Glob.InputNamesIp2[4] = "Stop";
        Glob.InputNamesIp3[0] = "Kryt";
        DioUnits[1].Names[2] = "Klíč";
        DioUnits[3].Names[15] = "Upínka";
    }
    void TearDown() override { DioUnits = savedDio_; }

private:
    TDioUnits savedDio_;
};

// One numbering for the list, the names and the lamps: place p is input
// p mod 16 of unit p div 16 (Ip1, Ip2, Ip3, DIO1..3).
TEST_F(InputLedsTest, TheListAndTheNamesUseOneNumbering) {
    // A unit counts as fitted once it has an address. Ip2 and DIO1 get one here, while Ip3 and
    // DIO3 stay without.
    Glob.Ip2Adr = '1';
    Glob.DIo1Adr = '4';
    const std::vector<std::string> list = InputLedList();
    // Six units of 16 inputs each make 96 places, numbered 0 to 95.
    ASSERT_EQ(list.size(), 96u);
    EXPECT_EQ(list[3], "Ip1 Input3 (Start)");
    EXPECT_EQ(list[20], "Ip2 Input4 (Stop)");
    // The list names the inputs of units that are not fitted too; GetInputName below gives
    // NoInputName for the same place.
    EXPECT_EQ(list[32], "Ip3 Input0 (Kryt)");
    EXPECT_EQ(list[50], "Dio1 Input2 (Klíč)");
    EXPECT_EQ(list[95], "Dio3 Input15 (Upínka)");
    // Place 50 is 3 * 16 + 2, so input 2 of the fourth unit, DIO1. Places outside 0 to 95 give
    // unit -1, and their input number is then not compared.
    struct Case {
        int place;
        int unit, input;
        const char* name;
    } cases[] = {
        {3, SelIp1, 3, "Start"},        {20, SelIp2, 4, "Stop"},   {50, SelDio1, 2, "Klíč"},
        {32, SelIp3, 0, NoInputName},   // Ip3 is not fitted
        {95, SelDio3, 15, NoInputName}, // nor is DIO3
        {96, -1, 0, NoInputName},       {-1, -1, 0, NoInputName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(InputAt(c.place).unit, c.unit);
        if (c.unit >= 0) { EXPECT_EQ(InputAt(c.place).input, c.input); }
        EXPECT_EQ(GetInputName(c.place), c.name);
    }
    Glob.Ip3Adr = '2';
    EXPECT_EQ(GetInputName(32), "Kryt") << "a fitted Ip3 names its input 0";
}

TEST_F(InputLedsTest, ALampIsLitWhileItsInputIsAtItsActiveLevelAndEachUnitIsReadOnce) {
    Glob.DIo1Adr = '4';
    // The settings count lamps from 1 but InputLedText counts from 0, so InLedCfg[2] is the lamp
    // read as InputLedText(1).
    Glob.InputLedCfgCnt = 4;
    Glob.InLedCfg[1] = 3;   // Ip1 input 3, active high
    Glob.InLedCfg[2] = 4;   // Ip1 input 4, active low
    Glob.InLedCfg[3] = 50;  // DIO1 input 2
    Glob.InLedCfg[4] = 20;  // Ip2, not fitted: dark whatever it would read
    // Each pair holds the input word and the word of active levels; a lamp is lit when its bit is
    // equal in both. Ip1 input 4 is 0 in both and therefore lit. Ip2 would be lit by the same
    // rule, so its dark lamp shows that a unit without an address is passed over.
    std::map<int, int> reads;
    std::map<int, std::pair<uint16_t, uint16_t>> units = {{SelIp1, {1u << 3, 1u << 3}},
                                                          {SelDio1, {1u << 2, 1u << 2}},
                                                          {SelIp2, {0, 0}}};
    const UnitReader reader = [&](int unit, uint16_t& in, uint16_t& lv) {
        ++reads[unit];
        in = units[unit].first;
        lv = units[unit].second;
    };
    EXPECT_TRUE(UpdateInputLeds(reader));
    EXPECT_EQ(InputLedText(0), ".");
    EXPECT_EQ(InputLedText(1), ".") << "input 4 reads 0, its active level";
    EXPECT_EQ(InputLedText(2), ".");
    EXPECT_EQ(InputLedText(3), "");
    // Checked before the next update adds to the counts: the two Ip1 lamps share one read, and Ip2
    // is not read at all.
    EXPECT_EQ(reads, (std::map<int, int>{{SelIp1, 1}, {SelDio1, 1}}));
    EXPECT_FALSE(UpdateInputLeds(reader)) << "nothing changed";
    // The input now differs from its active level of 1, so this lamp goes dark and the update
    // reports a change.
    units[SelDio1].first = 0;
    EXPECT_TRUE(UpdateInputLeds(reader));
    EXPECT_EQ(InputLedText(2), "");
    EXPECT_EQ(StrGridInputLedDrawCell("."), LedFill::Green);
    EXPECT_EQ(StrGridInputLedDrawCell(""), LedFill::Grey);
    EXPECT_EQ(StrGridInputLedDrawCell("x"), LedFill::Grey);
}

// The lamp of a DIO3 input follows it through the real link.
TEST_F(InputLedsTest, AnLedOnADio3InputFollowsThatInput) {
    test::SimLink link;
    sim::MachineSpec spec;
    spec.dio = "7";
    sim::BuildMachine(link.sim, spec);
    ASSERT_TRUE(link.OpenOver("tcp"));
    LinkOpen = true;
    Glob.IpAdr = Glob.CntAdr = '0';
    Glob.DIo3Adr = '7';
    Glob.ErrorSleep = 0;
    Glob.ErrorMaxAtempts = 2;
    Glob.TimeoutCmd = 200;
    // Bit 9 set makes input 9 active high, so the lamp follows the input directly.
    DioUnits[3].LevelMask = 1u << 9;
    Glob.MainPanelInputLed = 1;
    Glob.InputLedCfgCnt = 1;
    // DIO3 is the sixth unit and so has index 5; its input 9 is place 89.
    Glob.InLedCfg[1] = 5 * 16 + 9;
    test::ScriptedOperator op;
    OperatorScope scope(op);

    sim::SetInputs(link.sim, '7', 1u << 9);
    PollInputLeds();
    EXPECT_EQ(InputLedText(0), ".");
    // The first poll lights a lamp that was dark, which asks for exactly one redraw, limited to
    // the lamp part of the panel.
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].target, "TMainForm.PanelSet");
    EXPECT_EQ(op.shown[0].text, PanelPartLeds);

    sim::SetInputs(link.sim, '7', 0);
    PollInputLeds();
    EXPECT_EQ(InputLedText(0), "");
    EXPECT_EQ(op.shown.size(), 2u);
    PollInputLeds();
    EXPECT_EQ(op.shown.size(), 2u) << "an unchanged lamp is not redrawn";
    // LinkOpen is a global and the simulated link ends with this test, so the flag must not stay
    // set.
    LinkOpen = false;
}

TEST_F(InputLedsTest, TheConfigurationDialogsModel) {
    // The choices run from 0 to 32 lamps, which makes 33 entries.
    EXPECT_EQ(InputLedCountItems().size(), 33u);
    EXPECT_EQ(InputLedCountItems().front(), "0");
    EXPECT_EQ(InputLedCountItems().back(), "32");
    for (int list = 0; list < 32; ++list) EXPECT_FALSE(InputLedListShown(list, 0)) << "a count of 0 hides list " << list;
    // Lists count from 0, so a count of 3 shows lists 0 to 2 and hides list 3.
    EXPECT_TRUE(InputLedListShown(2, 3));
    EXPECT_FALSE(InputLedListShown(3, 3));
    EXPECT_EQ(InputLedSelection(95), 95);
    EXPECT_EQ(InputLedSelection(96), -1) << "a stored input beyond the list selects nothing";
    EXPECT_EQ(InputLedSelection(-2), -1);

    TInputLedCfg stored;
    stored.count = 2;
    stored.height = 18;
    stored.width = 120;
    stored.inputs[0] = 7;
    std::array<int, 32> selections;
    // A selection of -1 means that nothing is chosen in that list, so the stored input is kept;
    // only the second list gets a choice here.
    selections.fill(-1);
    selections[1] = 50;
    const TInputLedCfg taken = TakeInputLedCfg(stored, 5, "20,7", "-3", selections);
    EXPECT_EQ(taken.count, 5);
    EXPECT_EQ(taken.height, 20) << "truncated, a decimal comma accepted";
    EXPECT_EQ(taken.width, 120) << "a negative width keeps the stored one";
    EXPECT_EQ(taken.inputs[0], 7) << "no selection keeps the stored input";
    EXPECT_EQ(taken.inputs[1], 50);
}

TEST_F(InputLedsTest, TheDialogsAnswerGoesIntoTheSettingsOnYesOnly) {
    Glob.InputLedCfgCnt = 1;
    Glob.InputLedCfgHeight = 16;
    Glob.InputLedCfgWidth = 100;
    Glob.InLedCfg[1] = 3;
    // The dialog's 35 items are the lamp count, the height, the width and then one place for each
    // of the 32 lamps. Item 3 therefore belongs to InLedCfg[1] and item 4 to InLedCfg[2].
    std::vector<std::string> items(35, "-1");
    items[0] = "2";
    items[1] = "22";
    items[2] = "140";
    items[3] = "20";
    items[4] = "50";
    {
        test::ScriptedOperator op;
        OperatorScope scope(op);
        op.Then(MrClosed, {}, InputLedCfgDialogName);
        EXPECT_FALSE(AskInputLedCfg());
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].safeResult, MrClosed);
        EXPECT_EQ(op.questions[0].items.size(), 35u);
        // The question carries the present settings, so the dialog opens with the place already
        // stored for the first lamp.
        EXPECT_EQ(op.questions[0].items[3], "3");
        EXPECT_EQ(Glob.InputLedCfgCnt, 1);
    }
    // The dialog's Yes with the operator's choices.
    struct Chooser final : Operator {
        std::vector<std::string> items;
        // Says Yes to the lamp dialog only; another dialog would get 0, which is not a Yes.
        Answer Ask(const Question& q) override { return {q.dialog == InputLedCfgDialogName ? MrYes : 0, {}, items}; }
        void ProcessMessages() override {}
            void Show(Display, const std::string&) override {}
    } chooser;
    chooser.items = items;
    // The scripted operator's scope ended with the block above, so from here on the questions go
    // to chooser, which is declared first and outlives this scope.
    OperatorScope scope(chooser);
    EXPECT_TRUE(AskInputLedCfg());
    EXPECT_EQ(Glob.InputLedCfgCnt, 2);
    EXPECT_EQ(Glob.InputLedCfgHeight, 22);
    EXPECT_EQ(Glob.InputLedCfgWidth, 140);
    EXPECT_EQ(Glob.InLedCfg[1], 20);
    EXPECT_EQ(Glob.InLedCfg[2], 50);
}

}  // namespace
}  // namespace tolvex
