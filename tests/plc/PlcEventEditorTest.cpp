#include "plc/PlcEventEditor.h"

#include <gtest/gtest.h>

#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "plc/PlcCfgFile.h"
#include "plc/PlcLink.h"
#include "support/LogLines.h"

namespace tolvex::test {
namespace {

class PlcEventEditorTest : public PlcLinkTest {
protected:
    void SetUp() override {
        PlcLinkTest::SetUp();
        LoadEvents({{0, "SLEEP=0\r\n"}, {1, "SLEEP=0\r\nSLEEP=0\r\n"}});
        RPlc.EventNames[3] = "X";
        RPlc.EventNames[4] = "Park";
        RPlc.SelectedEvent = -1;
    }
    // The error box the editor shows, answered with OK.
    void ExpectBox() { op.Then(MrOk, "", MsgDialogName); }
    std::string LastBoxText() const { return op.questions.empty() ? "" : op.questions.back().text; }
};

TEST_F(PlcEventEditorTest, ClickingAnotherEventStoresTheMemoIntoTheOneBeingEdited) {
    PlcEditorShown shown;
    ASSERT_TRUE(PlcEventListClick(0, "", shown));
    EXPECT_EQ(shown.label, "Makro: 0-Event0");
    EXPECT_EQ(shown.memo, "SLEEP=0\r\n");

    // Event 0 edited, then event 1 clicked: the memo belongs to event 0.
    ASSERT_TRUE(PlcEventListClick(1, "SLEEP=5\r\nM1", shown));
    EXPECT_EQ(RPlc.EventBodies[0], "SLEEP=5\r\nM1\r\n");
    EXPECT_EQ(RPlc.EventBodies[1], "SLEEP=0\r\nSLEEP=0\r\n");
    EXPECT_EQ(shown.memo, RPlc.EventBodies[1]);
    EXPECT_EQ(RPlc.SelectedEvent, 1);

    // Back to event 0: its stored text comes back; an emptied event 1 stays empty.
    ASSERT_TRUE(PlcEventListClick(0, "", shown));
    EXPECT_EQ(shown.memo, "SLEEP=5\r\nM1\r\n");
    EXPECT_EQ(RPlc.EventBodies[1], "");
    EXPECT_TRUE(LoggedWith("Usr:Plc event 0) Event0 edited"));
}

TEST_F(PlcEventEditorTest, AStoredTextEndsWithALineBreak) {
    RPlc.SelectedEvent = 2;
    const struct {
        const char* memo;
        const char* stored;
    } cases[] = {{"M1", "M1\r\n"}, {"M1\r\n", "M1\r\n"}, {"A\nB", "A\r\nB\r\n"}, {"", ""}};
    for (const auto& c : cases) {
        UsePlcEvent(c.memo);
        EXPECT_EQ(RPlc.EventBodies[2], c.stored) << c.memo;
    }
    // Nothing is stored while no event is selected.
    RPlc.SelectedEvent = -1;
    UsePlcEvent("M2");
    EXPECT_EQ(RPlc.EventBodies[2], "");
}

TEST_F(PlcEventEditorTest, ShowingWithNoSelectionIsRefused) {
    ExpectBox();
    PlcEditorShown shown;
    EXPECT_FALSE(ShowSelectedPlcEvent(-1, shown));
    EXPECT_EQ(LastBoxText(), Msg(72));
    EXPECT_TRUE(Logged("Err:PlcEventSelect"));
    EXPECT_EQ(RPlc.SelectedEvent, -1);
}

TEST_F(PlcEventEditorTest, ItemColoursFollowTheTextAndTheSelection) {
    PlcListStyle style;
    style.SelCol = 1;
    style.SelBckCol = 2;
    style.ItemsCol = 3;
    style.InactiveCol = 4;
    style.ItemsBold = true;
    RPlc.EventBodies[2] = "";
    const PlcItemLook withText = PlcEventItemLook(0, false, style);
    EXPECT_EQ(withText.text, 3u);
    EXPECT_TRUE(withText.ownBackground);
    EXPECT_TRUE(withText.bold);
    const PlcItemLook empty = PlcEventItemLook(2, false, style);
    EXPECT_EQ(empty.text, 4u);
    EXPECT_TRUE(empty.ownFont);
    const PlcItemLook selected = PlcEventItemLook(2, true, style);
    EXPECT_EQ(selected.text, 1u);
    EXPECT_FALSE(selected.ownBackground);
    EXPECT_EQ(selected.background, 2u);

    // Emptying an event's text through the editor makes it inactive.
    RPlc.SelectedEvent = 0;
    UsePlcEvent("");
    EXPECT_EQ(PlcEventItemLook(0, false, style).text, 4u);
}

TEST_F(PlcEventEditorTest, ImportPicksTheEventByTheFileNameUpToItsFirstDot) {
    link.dir.Write("X.Y.txt", "IF ERROR\nSLEEP=1\n");
    link.dir.Write("x.txt", "LOWER\n");
    link.dir.Write("Other.txt", "OTHER\r\n");
    std::string memo;

    // "X.Y.txt" is event "X" (3), whatever the list has selected.
    EXPECT_EQ(ImportPlcEvent(link.dir.File("X.Y.txt"), 0, memo), 3);
    EXPECT_EQ(RPlc.EventBodies[3], "IF ERROR\r\nSLEEP=1\r\n");
    EXPECT_EQ(memo, RPlc.EventBodies[3]);
    EXPECT_EQ(RPlc.SelectedEvent, 3);

    // A name differing only in case matches nothing: the selected event 5 takes it.
    EXPECT_EQ(ImportPlcEvent(link.dir.File("x.txt"), 5, memo), 5);
    EXPECT_EQ(RPlc.EventBodies[5], "LOWER\r\n");
    EXPECT_EQ(RPlc.EventBodies[3], "IF ERROR\r\nSLEEP=1\r\n");

    // No match and no selection: message 73, nothing changes.
    ExpectBox();
    const auto before = RPlc.EventBodies;
    EXPECT_EQ(ImportPlcEvent(link.dir.File("Other.txt"), -1, memo), -1);
    EXPECT_EQ(LastBoxText(), Msg(73));
    EXPECT_EQ(RPlc.EventBodies, before);
}

TEST_F(PlcEventEditorTest, ImportOfAMissingFileIsRefused) {
    ExpectBox();
    std::string memo = "KEEP";
    RPlc.SelectedEvent = 0;
    EXPECT_EQ(ImportPlcEvent(link.dir.File("X.txt"), 0, memo), -1);
    EXPECT_EQ(LastBoxText(), Msg(10) + " " + link.dir.File("X.txt"));
    // Neither the event the name picked nor the selected one took the memo.
    EXPECT_EQ(RPlc.EventBodies[3], "");
    EXPECT_EQ(RPlc.EventBodies[0], "SLEEP=0\r\n");
    EXPECT_EQ(memo, "KEEP");
}

TEST_F(PlcEventEditorTest, ExportWritesTheMemoWithCrLfAndNeedsASelection) {
    EXPECT_EQ(PlcExportName(4), "Park.txt");
    EXPECT_EQ(PlcExportName(-1), "");
    ASSERT_TRUE(ExportPlcEvent(link.dir.File("Park.txt"), "A\r\nB"));
    EXPECT_EQ(link.dir.Read("Park.txt"), "A\r\nB\r\n");
    // An unwritable place is reported, not taken for done.
    ExpectBox();
    EXPECT_FALSE(ExportPlcEvent(link.dir.File("no/such/folder/Park.txt"), "A"));
    EXPECT_TRUE(LoggedWith("Err:Plc event export FAILED"));
}

TEST_F(PlcEventEditorTest, ParameterCellsAreCutTo255Characters) {
    PlcParamRows rows;
    PlcParamsToEdit(rows);
    rows[7] = {std::string(300, '7'), "note"};
    PlcEditToParams(rows);
    EXPECT_EQ(RPlc.ParamValues[7], std::string(255, '7'));
    EXPECT_EQ(RPlc.ParamNotes[7], "note");
}

// The editor refuses what the PLC file would not bring back: a text line
// "End" + the event's name, a ";" in a parameter's value. What it keeps
// comes back after a save and a load as it was.
TEST_F(PlcEventEditorTest, EditsTheFileWouldNotBringBackAreRefused) {
    const std::string refused =
        std::string(": ") + Msg(154) + "\r\nSoubor PLC by to po uložení a novém načtení nevrátil beze změny.";
    RPlc.EventNames[5] = "If";
    RPlc.EventBodies[5] = "SLEEP=0\r\n";
    RPlc.SelectedEvent = 5;
    ExpectBox();
    EXPECT_FALSE(UsePlcEvent("IF VALUE=P1>1\nEndIf\nSLEEP=0"));
    EXPECT_EQ(RPlc.EventBodies[5], "SLEEP=0\r\n");
    EXPECT_EQ(LastBoxText(), "5) If" + refused + "\r\n\"EndIf\"");
    EXPECT_TRUE(Logged("Err:Plc edit refused (5) If)"));
    // A click elsewhere keeps the refused memo with its event; so does a test.
    ExpectBox();
    PlcEditorShown shown;
    EXPECT_FALSE(PlcEventListClick(0, "EndIf", shown));
    EXPECT_EQ(RPlc.SelectedEvent, 5);
    ExpectBox();
    EXPECT_FALSE(PlcTestEvent(5, true, "EndIf"));
    // An import of such a text takes nothing.
    link.dir.Write("If.txt", "EndIf\r\n");
    std::string memo = "KEEP";
    ExpectBox();
    EXPECT_EQ(ImportPlcEvent(link.dir.File("If.txt"), 0, memo), -1);
    EXPECT_EQ(memo, "KEEP");
    EXPECT_EQ(RPlc.SelectedEvent, 5);
    // The keyword in another case ends nothing in the file.
    EXPECT_TRUE(UsePlcEvent("IF VALUE=P1>1\nENDIF\nSLEEP=0"));

    PlcParamRows rows;
    PlcParamsToEdit(rows);
    rows[2] = {"A;B", "note"};
    rows[3] = {"5", "x;y"};
    rows[4] = {std::string(300 * 2, ' '), ""};
    for (int i = 0; i < 300; ++i) rows[4].first.replace(static_cast<size_t>(2 * i), 2, "ř");
    ExpectBox();
    EXPECT_FALSE(PlcEditToParams(rows));
    EXPECT_EQ(LastBoxText(), "P2" + refused + "\r\n\";\"");
    EXPECT_EQ(RPlc.ParamValues[2], "");
    EXPECT_EQ(RPlc.ParamNotes[2], "");
    EXPECT_EQ(RPlc.ParamValues[3], "5");
    EXPECT_EQ(RPlc.ParamNotes[3], "x;y");
    // Cut to 255 characters, not inside one.
    std::string cut;
    for (int i = 0; i < 255; ++i) cut += "ř";
    EXPECT_EQ(RPlc.ParamValues[4], cut);

    const TRPlc before = RPlc;
    SavePlcCfg(RPlc.PlcCfgName);
    LoadPlcCfg(RPlc.PlcCfgName);
    ASSERT_EQ(PlcCfgOk, 1);
    EXPECT_EQ(RPlc.EventNames, before.EventNames);
    EXPECT_EQ(RPlc.EventBodies, before.EventBodies);
    EXPECT_EQ(RPlc.ParamValues, before.ParamValues);
    EXPECT_EQ(RPlc.ParamNotes, before.ParamNotes);
    EXPECT_TRUE(op.Done());
}

TEST_F(PlcEventEditorTest, ANormalTestClearsTheBufferFirstADryTestSendsNothing) {
    for (const bool dry : {true, false}) {
        SCOPED_TRACE(dry ? "dry" : "normal");
        const size_t before = link.sim.Received().size();
        ResetSleeps();
        RPlc.SelectedEvent = 1;  // the editor shows event 1
        ASSERT_TRUE(PlcTestEvent(1, dry, "SLEEP=0\r\nSLEEP=0\r\nSLEEP=0"));
        EXPECT_EQ(RPlc.TestMode, dry ? 1 : 0);
        EXPECT_EQ(RPlc.EventBodies[1], "SLEEP=0\r\nSLEEP=0\r\nSLEEP=0\r\n");
        const std::vector<std::string> received = link.sim.Received();
        const std::vector<std::string> added(received.begin() + static_cast<long>(before), received.end());
        int deletes = 0;
        for (const std::string& line : added) deletes += line == "!0D";
        if (dry) {
            EXPECT_EQ(deletes, 0);
        } else {
            ASSERT_FALSE(added.empty());
            EXPECT_EQ(added.front(), "!0D");
            EXPECT_EQ(Sleeps(), 3);
        }
        // The message window was opened and closed around the run.
        EXPECT_FALSE(ShownOn("TMessageDialog").empty());
    }
}

TEST_F(PlcEventEditorTest, ATestWithNoSelectionIsRefused) {
    ExpectBox();
    const size_t before = link.sim.Received().size();
    EXPECT_FALSE(PlcTestEvent(-1, false, "SLEEP=0"));
    EXPECT_EQ(LastBoxText(), Msg(109));
    EXPECT_EQ(link.sim.Received().size(), before);
}

std::array<int, 5> Bytes(const TPlcEventProps& p) { return {p.Retry, p.Ignore, p.Quit, p.CtrlRepeat, p.AlwaysRun}; }

TEST_F(PlcEventEditorTest, PropertiesCancelKeepsEveryByteOkWritesEveryByte) {
    RPlc.EventProps[4] = {1, 0, 1, 0, 1};
    PlcEventPropsAnswer(4, false, {0, 1, 0, 1, 0});
    EXPECT_EQ(Bytes(RPlc.EventProps[4]), (std::array<int, 5>{1, 0, 1, 0, 1}));
    EXPECT_TRUE(Logged("Usr:Cancel"));
    PlcEventPropsAnswer(4, true, {0, 1, 0, 1, 0});
    EXPECT_EQ(Bytes(RPlc.EventProps[4]), (std::array<int, 5>{0, 1, 0, 1, 0}));
    EXPECT_TRUE(Logged("usr:ok"));
    EXPECT_EQ(PlcEventPropLabel(4), "4) Park");
}

TEST_F(PlcEventEditorTest, EventListFileNamesEveryEvent) {
    ASSERT_TRUE(PlcGenEventList());
    const std::string text = link.dir.Read("Eventlist.txt");
    EXPECT_EQ(text.rfind("EventList\r\n0) Event0\r\n1) Event1\r\n", 0), 0u);
    EXPECT_NE(text.find("\r\n292) UserEvent64\r\n"), std::string::npos);
    RPlc.EventNames.clear();
    ASSERT_TRUE(PlcGenEventList());
    EXPECT_EQ(link.dir.Read("Eventlist.txt"), "EventList\r\n");
}

TEST_F(PlcEventEditorTest, LoadAndSaveKeepTheFileInTheConfigurationFolder) {
    RPlc.ParamValues[1] = "42";
    ASSERT_TRUE(PlcSaveChosenFile(PlcCfgPath("Saved.pcfg")));
    EXPECT_EQ(RPlc.PlcCfgName, "Saved.pcfg");
    RPlc.ParamValues[1] = "0";
    RPlc.SelectedEvent = 3;
    ASSERT_TRUE(PlcLoadChosenFile(PlcCfgPath("Saved.pcfg")));
    EXPECT_EQ(RPlc.ParamValues[1], "42");
    EXPECT_EQ(RPlc.SelectedEvent, -1);
    // A file in another folder would not be the one the runtime reads.
    ExpectBox();
    EXPECT_FALSE(PlcLoadChosenFile("/tmp/elsewhere/Saved.pcfg"));
    EXPECT_EQ(RPlc.PlcCfgName, "Saved.pcfg");
}

}  // namespace
}  // namespace tolvex::test
