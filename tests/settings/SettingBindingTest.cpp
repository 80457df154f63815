/*
 * Follows a setting through the configuration dialog and back. Row tables bind each control to a
 * field of the key table, ParamToEdit shows the values of Glob in a map of controls, and
 * EditToParam takes the entries back and returns the names of the refused ones; RefusedEntries
 * judges them without storing. Tests write to the shared global Glob, fill the dialog, change
 * controls by name and then look at Glob again. A scripted operator answers the message boxes, and
 * its recorded questions and displays are checked too.
 */
#include "settings/SettingBinding.h"

#include <gtest/gtest.h>

#include <set>

#include "base/Log.h"
#include "base/SplashRows.h"
#include "config/Glob.h"
#include "config/SettingDisplays.h"
#include "dialogs/MessageBox.h"
#include "support/ScriptedOperator.h"
#include "config/ConfigKeys.h"
#include "config/KeySplit.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/SettingPages.h"
#include "settings/SettingPagesMachine.h"
#include "settings/SettingPagesTools.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// The tables are held as pointers, so the accessors must hand out references to tables that
// outlive the call.
std::vector<const TSettingRows*> AllTables() {
    return {&NoteRows(),  &ViewColourRows(), &GeneralRows(), &View3DRows(), &PanelRows(), &LinkRows(),
            &SpeedValueRows(), &TimingRows(), &PmonRows(),    &PacketRows(), &LogRows(),  &DetectRows()};
}

// The page items come first because ParamToEdit shows a list setting by selecting one of them; a
// value without a matching item ends as index -1.
TConfigControls Filled() {
    TConfigControls c;
    FillPageItems(c);
    ParamToEdit(c);
    return c;
}

TEST(SettingRows, EveryRowNamesAFieldOfTheKeyTableAndEveryControlOnce) {
    std::set<std::string> controls;
    for (const TSettingRows* rows : AllTables())
        for (const TSettingRow& row : *rows) {
            // monostate is the empty alternative of the variant: the row's key led to no field.
            EXPECT_FALSE(std::holds_alternative<std::monostate>(FieldOf(row))) << row.control << " " << row.key;
            // One set serves all the tables, so a control bound on two different pages fails just
            // like one bound twice on the same page.
            EXPECT_TRUE(controls.insert(row.control).second) << row.control;
        }
}

// Every page's rows: the machine units', the tool pages' and the system pages' too.
std::vector<const TSettingRows*> EveryPage() {
    std::vector<const TSettingRows*> pages = AllTables();
    for (const TSettingRows* rows :
         {&InterruptRows(), &ControlInputRows(), &MpgRows(), &OverrideRows(), &AxisARows(), &IndepZRows(),
          &PrecisionRows(), &ToolChangeRows(), &SensorRows(), &ProbeRows(), &AutomaticsRows(), &DioOutputRows(),
          &DioSettingRows(), &DriverRows(), &PlcSettingRows(), &OtherEarlyRows(), &MachineKindRows(),
          &OtherToolRows(), &RefOffsetRows(), &OtherRows()})
        pages.push_back(rows);
    // These accessors take the unit's index, 0 to 2, and the pointers stay side by side in the
    // list, so each unit needs a table of its own: nine in all.
    for (int unit = 0; unit < 3; ++unit)
        for (const TSettingRows* rows : {&SpindleRows(unit), &OutputRows(unit), &MechanicsRows(unit)})
            pages.push_back(rows);
    return pages;
}

// The operator who answers every box as its safe choice.
class AnswersEverything final : public Operator {
public:
    // An entry refused with a message opens a box in the middle of a pass. This answer lets the
    // loops go on without a script, however many boxes appear.
    Answer Ask(const Question& q) override { return {q.safeResult, {}}; }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
};

// What a number entry of the dialog stores, the configuration writes and
// reads back at the next start. A sign (or a range) the entry takes and the
// reader refuses would be damage at that start, the operator's value lost
// from both copies: every entry keeps to its key's rule.
TEST(SettingRows, EveryNumberAnEntryStoresReadsBackAtTheNextStart) {
    // Signs, halves, zero and large values: 250 still fits an unsigned byte, 70000 is beyond the
    // 65535 of 16 bits.
    const char* const entries[] = {"-250", "-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5", "250", "70000"};
    // TakeRow writes into the global record, so this copy gives each entry the same start and
    // hands the old values back at the end.
    const TGlob saved = Glob;
    AnswersEverything op;
    OperatorScope scope(op);
    std::vector<std::string> damaged;
    size_t judged = 0;
    for (const TSettingRows* rows : EveryPage())
        for (const TSettingRow& row : *rows) {
            const CfgKey* k = FindCfgKey(row.key);
            // Only the number forms are judged, and a row without a configuration key has no line
            // to read back.
            if (!k || (row.shown != Shown::F && row.shown != Shown::I && row.shown != Shown::M)) continue;
            ++judged;
            for (const char* entry : entries) {
                Glob = saved;
                TConfigControls c;
                // A row with a cellRow of 0 or more is one cell of a grid; otherwise the entry is
                // the text of the control itself.
                if (row.cellRow >= 0) SetCell(c[row.control], row.cellRow, row.cellCol, entry);
                else c[row.control].text = entry;
                std::vector<std::string> refused;
                // An entry that was not stored leaves nothing new to write, so only Stored goes on
                // to the reader.
                if (TakeRow(row, c, refused) != Taken::Stored) continue;
                // Builds the line as the file holds it: two blanks, key, equals sign, value.
                // FormatKeyValue gets only the key, so it formats what TakeRow has just put into
                // Glob.
                const std::string written = "  " + k->key + "=" + FormatKeyValue(*k);
                CfgLine line;
                ReadCfgLine(written, line);
                if (IsValueDamage(ReadKeyValue(*k, line)))
                    damaged.push_back(row.control + " \"" + entry + "\" -> " + written);
            }
        }
    Glob = saved;
    // Guards the filter above: if keys or forms stopped matching, few rows would be judged and an
    // empty damage list would prove nothing.
    EXPECT_GT(judged, 200u);
    EXPECT_TRUE(damaged.empty()) << ::testing::PrintToString(damaged);
}

// What the filling shows for a stored value.
TEST(ParamToEditFill, ShowsEachStoredValueByItsForm) {
    // Only 1 checks this box: 2 leaves it clear, and the 1 set at the end of the test checks it.
    Glob.FeedUnitmmpm = 2;
    // The bars count in tenths: 0.55 lies between two positions and is shown at 5, while 1 is
    // position 10.
    Glob.GLLimAlpha = 0.55L;
    Glob.GLWorkFeedAlpha = 1;
    // This rate is not among the list's items, so nothing is selected.
    Glob.Baud = 250000;
    Glob.Ip2Adr = 'N';
    // A digit, but not an address the list offers, so it is shown as not used, just like 'N'; '3'
    // selects item 3.
    Glob.Ip3Adr = '9';
    Glob.DIo1Adr = '3';
    // The port is matched without regard to letter case: the stored lan selects LAN.
    Glob.ComPort = "lan";
    Glob.ZoomInRatio = 2.5L;
    Glob.DefaultFileType2D = 7;
    // The block size is shown in thousands, 600000 as 600.
    Glob.GLVBlockSize = 600000;
    TConfigControls c = Filled();
    EXPECT_FALSE(c["ChBoxFeedUnitmmpm"].checked);
    EXPECT_EQ(c["TrBGLLimAlpha"].position, 5);
    EXPECT_EQ(c["TrBGLWorkAlpha"].position, 10);
    EXPECT_EQ(c["CBoxBaud"].index, -1);
    EXPECT_EQ(c["CBoxIp2Adr"].index, NotUsedItem);
    EXPECT_EQ(c["ShStateIp2"].color, ShapeSilver);
    EXPECT_EQ(c["CBoxIp3Adr"].index, NotUsedItem);
    EXPECT_EQ(c["CBoxDIO1Adr"].index, 3);
    EXPECT_EQ(c["ShStateDIO1"].color, ShapeRed);
    EXPECT_EQ(c["ShStateIp"].color, ShapeRed);
    EXPECT_EQ(SelectedText(c["CBoxPort"]), "LAN");
    EXPECT_EQ(c["EditZoomRatio"].text, "2.5");
    EXPECT_EQ(c["CboxDef2DFiles"].index, -1);
    EXPECT_EQ(c["EditGLvBlock"].text, "600");
    Glob.FeedUnitmmpm = 1;
    ParamToEdit(c);
    EXPECT_TRUE(c["ChBoxFeedUnitmmpm"].checked);
}

// Neither 5 nor 7 has a control to stand for it. The controls are first put in a state that
// falling back to the first choice would overturn, so finding them unmoved shows that the value
// was passed over.
TEST(ParamToEditFill, AnUnknownGuiTypeOrMarkTypeLeavesTheControlsAsTheyWere) {
    TConfigControls c;
    FillPageItems(c);
    c["CBoxGuiType"].index = 1;
    c["RbtnGLPoint"].checked = false;
    c["RBtnGLCross"].checked = true;
    Glob.GUItype = 5;
    Glob.GLPosType = 7;
    ParamToEdit(c);
    EXPECT_EQ(c["CBoxGuiType"].index, 1);
    EXPECT_TRUE(c["RBtnGLCross"].checked);
    EXPECT_FALSE(c["RbtnGLPoint"].checked);
}

// One entry typed into a filled dialog, taken back.
struct TakeCase {
    const char* name;
    const char* control;
    const char* text;
    bool refused;
    bool message;  // the refusal is reported
    std::function<void()> before;
    std::function<void()> check;
};

const std::string kLongNoteText(300, 'n');
// The cases hold plain pointers, so the string must live as long as they do. Objects of one source
// file are initialised in order, so both must stay above kTakeCases, which copies this pointer.
const char* const kLongNote = kLongNoteText.c_str();

class TakeBack : public ::testing::TestWithParam<TakeCase> {};

// The case's before runs ahead of Filled, so the dialog opens on the setting it prepared and only
// one text is then changed.
TEST_P(TakeBack, StoresOrKeepsTheSetting) {
    const TakeCase& t = GetParam();
    if (t.before) t.before();
    TConfigControls c = Filled();
    c[t.control].text = t.text;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // A refusal may be silent, so an answer is queued only where a box is expected. The count of
    // questions at the end catches an unexpected box as well as a missing one.
    if (t.message) op.Then(MrOk, {}, MsgDialogName);
    const std::vector<std::string> refused = EditToParam(c);
    if (t.refused) {
        EXPECT_EQ(refused, std::vector<std::string>{t.control});
    } else {
        EXPECT_TRUE(refused.empty());
    }
    t.check();
    EXPECT_EQ(op.questions.size(), t.message ? 1u : 0u);
}

// Whole settings round a half to the even neighbour: 2.5 gives 2, 3.5 gives 4, 80.5 gives 80.
// Vertex blocks are cut instead: 0.0019 thousand is 1.9, stored as 1. A packet length of 300 does
// not fit a byte and is refused, while 100 fits and is held at 64. An empty zoom ratio keeps the
// setting and is not counted as refused; one with the wrong sign is refused without a box.
const TakeCase kTakeCases[] = {
    {"HalfDownToEven", "EditMinPulsu", "2.5", false, false, nullptr, [] { EXPECT_EQ(Glob.MinSpeedValue, 2); }},
    {"HalfUpToEven", "EditMinPulsu", "3.5", false, false, nullptr, [] { EXPECT_EQ(Glob.MinSpeedValue, 4); }},
    {"NotANumberWithMessage", "EditMaxPulsu", "1,5e", true, true, [] { Glob.MaxSpeedValue = 77; },
     [] { EXPECT_EQ(Glob.MaxSpeedValue, 77); }},
    {"ByteBeyondItsRange", "EditPackLen", "300", true, true, [] { Glob.PackLen = 16; },
     [] { EXPECT_EQ(Glob.PackLen, 16); }},
    {"ByteHeldByTheFileRule", "EditPackLen", "100", false, false, nullptr, [] { EXPECT_EQ(Glob.PackLen, 64); }},
    {"EmptySilentEntry", "EditZoomRatio", "", false, false, [] { Glob.ZoomInRatio = 3; },
     [] { EXPECT_EQ(Glob.ZoomInRatio, 3); }},
    {"SilentEntryAgainstTheSign", "EditZoomRatio", "-2", true, false, [] { Glob.ZoomInRatio = 3; },
     [] { EXPECT_EQ(Glob.ZoomInRatio, 3); }},
    {"DecimalComma", "EditGridDist", "1,5", false, false, nullptr, [] { EXPECT_EQ(Glob.GridDist, 1.5L); }},
    {"CutAtTheFirstBlank", "EditGridDist", "10 mm", false, false, nullptr, [] { EXPECT_EQ(Glob.GridDist, 10); }},
    {"VertexBlocksTruncated", "EditGLvBlock", "0.0019", false, false, nullptr,
     [] { EXPECT_EQ(Glob.GLVBlockSize, 1); }},
    {"FrameIntervalZeroKeeps", "EditGLFrameInterval", "0", false, false, [] { Glob.GLFrameInterval = 120; },
     [] { EXPECT_EQ(Glob.GLFrameInterval, 120); }},
    {"FrameIntervalRounded", "EditGLFrameInterval", "80.5", false, false, nullptr,
     [] { EXPECT_EQ(Glob.GLFrameInterval, 80); }},
    {"WholeWordBeyond32Bits", "EditTimeLimitH", "3000000000", true, false, [] { Glob.TimeoutHalt = 3000; },
     [] { EXPECT_EQ(Glob.TimeoutHalt, 3000); }},
    {"NoteCutTo255Characters", "EditCfgNote", kLongNote, false, false, nullptr,
     [] { EXPECT_EQ(Glob.CfgNote, std::string(255, 'n')); }},
};

INSTANTIATE_TEST_SUITE_P(Entries, TakeBack, ::testing::ValuesIn(kTakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries refused with their message show message 74 with the text; the empty one shows the prefix alone.
TEST(EditToParamMessages, AnEmptyEntryWithMessageIsRefusedAndReported) {
    Glob.MinSpeedValue = 11;
    TConfigControls c = Filled();
    // The same empty text in EditZoomRatio is passed over in silence; this entry insists on a
    // number.
    c["EditMinPulsu"].text = "";
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_EQ(EditToParam(c), std::vector<std::string>{"EditMinPulsu"});
    EXPECT_EQ(Glob.MinSpeedValue, 11);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "Špatné číslo: ");
}

// The item's position is the address: item 5 stores the character '5', while NotUsedItem stores
// 'N'.
TEST(EditToParamAddresses, TheNotUsedItemStoresTheMarkerAndADigitItsCharacter) {
    Glob.Ip2Adr = '2';
    TConfigControls c = Filled();
    c["CBoxIp2Adr"].index = NotUsedItem;
    c["CBoxDIO2Adr"].index = 5;
    c["CBoxIpAdr"].index = -1;  // no selection: the main unit keeps its address
    // Set after the filling, so the dialog cannot have brought it along: it stays '1' only if the
    // missing selection is skipped.
    Glob.IpAdr = '1';
    EXPECT_TRUE(EditToParam(c).empty());
    EXPECT_EQ(Glob.Ip2Adr, 'N');
    EXPECT_EQ(Glob.DIo2Adr, '5');
    EXPECT_EQ(Glob.IpAdr, '1');
}

TEST(EditToParamLists, NoSelectionKeepsTheValueAndAPortSetsItsTransport) {
    // The list has no such rate, so the filling leaves it without a selection, and taking the
    // dialog back must not turn that into another rate.
    Glob.Baud = 250000;
    TConfigControls c = Filled();
    c["CBoxPort"].index = 9;  // "LAN"
    c["CBoxPmonBaud"].index = 1;
    EXPECT_TRUE(EditToParam(c).empty());
    EXPECT_EQ(Glob.Baud, 250000);
    EXPECT_EQ(Glob.ComPort, "LAN");
    EXPECT_EQ(Glob.ComTransport, 3);
    EXPECT_EQ(Glob.Pmon.Baud, 19200);
}

TEST(EditToParamDisplays, AnUntouchedBarOrBlockCountKeepsItsFinerValueAMovedOneStores) {
    Glob.GLLimAlpha = 0.55L;
    Glob.GLRapidFeedAlpha = 0.55L;
    Glob.GLVBlockSize = 1234567;
    TConfigControls c = Filled();
    EXPECT_EQ(c["EditGLvBlock"].text, "1234.567");
    c["TrBGLRapidAlpha"].position = 3;
    EXPECT_TRUE(EditToParam(c).empty());
    // The bar stood at 5, which would read back as 0.5, so an unmoved bar must not be stored. The
    // moved one stores its 3 as 0.3.
    EXPECT_EQ(Glob.GLLimAlpha, 0.55L);
    EXPECT_EQ(Glob.GLRapidFeedAlpha, 0.3L);
    EXPECT_EQ(Glob.GLVBlockSize, 1234567);
}

TEST(EditToParamSideEffects, TimersAndTheStatisticsLabelFollowParsedEntriesOnly) {
    Glob.GLFrameInterval = 120;
    TConfigControls c = Filled();
    c["EditIntTimerBtn"].text = "20";
    c["EditGLFrameInterval"].text = "0";
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The timers' displays the pass sets (the units' set-up it runs shows
    // the override buttons of its own).
    auto displays = [&op] {
        std::vector<std::string> shown;
        for (const auto& s : op.shown)
            if (s.target == "GLScreenTimer" || s.target == "IntTimer" ||
                s.target == "LabAktIntTimerInterval")
                shown.push_back(s.target + "=" + s.text);
        return shown;
    };
    EXPECT_TRUE(EditToParam(c).empty());
    // A frame interval of 0 parses but keeps the stored 120, and its timer is still set, to that
    // kept value.
    EXPECT_EQ(displays(), (std::vector<std::string>{std::string("GLScreenTimer") + "=120",
                                                    std::string("IntTimer") + "=20",
                                                    std::string("LabAktIntTimerInterval") + "=20"}));
    c["EditIntTimerBtn"].text = "x";
    c["EditGLFrameInterval"].text = "y";
    // The operator's list of displays grows from pass to pass, so the first pass's entries must go
    // before the second is judged.
    op.shown.clear();
    // The names come in the order of the pass, not of the edits above.
    EXPECT_EQ(EditToParam(c), (std::vector<std::string>{"EditGLFrameInterval", "EditIntTimerBtn"}));
    EXPECT_TRUE(displays().empty());
    EXPECT_EQ(Glob.IntTimerBtn, 20);
}

TEST(EditToParamSideEffects, ALogCountResizesItsRingAtOnceARefusedOneNothing) {
    TConfigControls c = Filled();
    c["EditMaxPlcLogCount"].text = "7";
    c["EditMaxComLogCount"].text = "abc";
    // Set after the filling to a size of the test's own, so a resize caused by the refused abc
    // would show.
    Log.SetComLogSize(5);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_EQ(EditToParam(c), std::vector<std::string>{"EditMaxComLogCount"});
    EXPECT_EQ(Log.PlcRing().Size(), 7);
    EXPECT_EQ(Log.ComRing().Size(), 5);
}

// The dry pass judges like EditToParam, message box included, but stores nothing: the valid 4 and
// the switched box stay out of Glob just as the refused 300 does.
TEST(RefusedEntries, JudgesWithoutChangingAnyRecord) {
    Glob.ZoomInRatio = 3;
    Glob.PackLen = 16;
    TConfigControls c = Filled();
    c["EditZoomRatio"].text = "4";
    c["EditPackLen"].text = "300";
    c["ChBoxTouchPanel"].checked = !c["ChBoxTouchPanel"].checked;
    const uint8_t touch = Glob.TouchPanel;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_EQ(RefusedEntries(c), std::vector<std::string>{"EditPackLen"});
    EXPECT_EQ(Glob.ZoomInRatio, 3);
    EXPECT_EQ(Glob.PackLen, 16);
    EXPECT_EQ(Glob.TouchPanel, touch);
    // Displays count as changes too, so a dry pass may set none.
    EXPECT_TRUE(op.shown.empty());
}

}  // namespace
}  // namespace tolvex
