#include "mainwindow/ylp/YlpScreen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <sys/resource.h>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/readers/DrawingFileState.h"
#include "job/ViewMenuChecks.h"
#include "machine/executor/JobWindow.h"
#include "machine/ProgramState.h"
#include "machine/executor/WorkTime.h"
#include "machine/SpindleSeam.h"
#include "base/AppState.h"
#include "comm/link/LinkState.h"
#include "config/UnitIdentity.h"
#include "machine/MachineFlags.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/ProgramJobWindow.h"
#include "mainwindow/ylp/YlpEntry.h"
#include "mainwindow/ylp/YlpTables.h"
#include "job/program/LoadedJob.h"
#include "support/DrawingLayers.h"
#include "base/runstate/MagazineState.h"

namespace tolvex {
namespace {

TEST(YlpActions, UpAndDownWrapThroughTheTwelveActions) {
    Ylp.Selection = YlpRefer;
    YlpMoveSelection(-1);
    EXPECT_EQ(Ylp.Selection, YlpSave);
    YlpMoveSelection(+1);
    EXPECT_EQ(Ylp.Selection, YlpRefer);
    YlpMoveSelection(+1);
    EXPECT_EQ(Ylp.Selection, YlpOpen);
    // A pending entry (F6 in a table) counts from the first action.
    Ylp.Selection = YlpLoadSet;
    YlpMoveSelection(+1);
    EXPECT_EQ(Ylp.Selection, YlpOpen);
    YlpSelect(YlpStart);
    EXPECT_EQ(Ylp.Selection, YlpStart);
    YlpSelect(13);
    EXPECT_EQ(Ylp.Selection, YlpStart) << "a click selects only one of the twelve";
    EXPECT_STREQ(YlpActionCaptions[YlpSave - 1], "Uložit soubor");
}

TEST(YlpActions, SetUpFillsTheStateLinesAndSelectsReference) {
    InitMainTexts();
    test::TempProgDir dir;
    Glob.DirMeas = 1;
    SetValues.PrejezdNadMat = 5;
    Ylpinit();
    EXPECT_TRUE(Ylp.Initialised);
    EXPECT_TRUE(Ylp.PanelVisible);
    EXPECT_EQ(Ylp.Selection, YlpRefer);
    EXPECT_FALSE(ViewMenuChecks.SymbolsMNU);
    EXPECT_EQ(Ylp.LblDirectory, "Adresář: " + Glob.ProgDir);
    EXPECT_EQ(Ylp.LblMeasure, "Měření výšky: ANO");
    EXPECT_EQ(Ylp.LblRapid, "Výška přejezdů:    5.000");
    EXPECT_EQ(Ylp.Position[YlpRowLimits][0], "Limity stolu");
    // Height measurement toggles the setting and its line.
    Ylp.Selection = YlpMeasure;
    YlpRunSelection();
    EXPECT_EQ(Glob.DirMeas, 0);
    EXPECT_EQ(Ylp.LblMeasure, "Měření výšky: NE");
    // View hides the panel; Esc brings it back.
    Ylp.Selection = YlpView;
    YlpRunSelection();
    EXPECT_FALSE(Ylp.PanelVisible);
    YlpEscape();
    EXPECT_TRUE(Ylp.PanelVisible);
    SetValues = TJobSetValues{};
}

// The screen draws the 3D view on its own demand: the set-up stops the
// view's redraw and the View action runs it; without the 3D view there is
// none to run.
TEST(YlpActions, TheViewActionRunsThe3DViewsRedraw) {
    InitMainTexts();
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Ylpinit();
    Ylp.Selection = YlpView;
    YlpRunSelection();
    EXPECT_TRUE(op.TextsOn(Display::GlView).empty());
    YlpEscape();
    Glob.UseGL = 1;
    Ylpinit();
    EXPECT_EQ(op.TextsOn(Display::GlView), std::vector<std::string>{"timer off"});
    Ylp.Selection = YlpView;
    YlpRunSelection();
    EXPECT_EQ(op.TextsOn(Display::GlView), (std::vector<std::string>{"timer off", "timer on"}));
    // A job started from the screen redraws the view while it runs, and
    // stops the redraw at its end (here refused at once: nothing loaded).
    YlpEscape();
    op.ClearShown();
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    Ylp.Selection = YlpStart;
    YlpRunSelection();
    EXPECT_EQ(op.TextsOn(Display::GlView), (std::vector<std::string>{"timer on", "timer off"}));
}

TEST(YlpActions, TraverseHeightTakesACommaNumber) {
    InitMainTexts();
    Ylp.Selection = YlpRychloposuv;
    YlpRunSelection();
    EXPECT_TRUE(Ylp.EntryOpen);
    EXPECT_EQ(Ylp.Prompt, "Výška přejezdu (mm)");
    YlpEditKeyPress("7,5");
    EXPECT_FALSE(Ylp.EntryOpen);
    EXPECT_EQ(SetValues.PrejezdNadMat, 7.5L);
    YlpRunSelection();
    YlpEditKeyPress("abc");
    EXPECT_EQ(SetValues.PrejezdNadMat, 7.5L) << "no number, no change";
    SetValues = TJobSetValues{};
}

// The spindle test asks first and starts only after a yes, clockwise at the
// speed typed, held within the spindle's range.
TEST(YlpActions, SpindleTestAsksAndKeepsTheRange) {
    InitMainTexts();
    Glob.RVreteno[0].MinOtacky = 1000;
    Glob.RVreteno[0].MaxOtacky = 18000;
    std::vector<uint8_t> states;
    InstallSpindleService({.control = [&](uint8_t state, uint8_t) {
        states.push_back(state);
        return true;
    }});
    // The stand-ins come back however the test ends.
    struct Restore {
        ~Restore() { InstallSpindleService({}); }
    } restore;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // No link: the lock refuses and the spindle stays off.
    Ylp.Selection = YlpSpindle;
    op.Then(MrOk).Then(MrOk).Then(MrOk);
    YlpEditKeyPress("20000");
    EXPECT_TRUE(states.empty()) << "a locked machine starts no spindle";
    EXPECT_FALSE(op.questions.empty()) << "the lock says why";
    YlpEditKeyPress("500");
    ASSERT_EQ(states.size(), 1u) << "below the minimum switches the spindle off";
    EXPECT_EQ(states[0], SpindleOff);
    // A machine that may start: a No starts nothing, a Yes starts it
    // clockwise at the highest speed the spindle has.
    LinkOpen = MachineHomed = IpolIdOk = true;
    MagStatusOk = 1;
    DynCorrOk = InputStabOk = DiskOk = RamOk = JobListOk = true;
    LoadedJob.MinMaxOk = 1;
    test::ScriptedOperator confirm;
    OperatorScope confirmScope(confirm);
    confirm.Then(MrNo).Then(MrYes);
    YlpEditKeyPress("20000");
    EXPECT_EQ(states.size(), 1u);
    YlpEditKeyPress("20000");
    ASSERT_EQ(confirm.questions.size(), 2u);
    EXPECT_NE(confirm.questions[1].text.find("18000"), std::string::npos);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1], SpindleCW);
    EXPECT_EQ(ProgSpindleSpeed, 18000);
    InstallSpindleService({});
}

TEST(YlpNames, TypedNamesStayInTheirFolder) {
    EXPECT_TRUE(YlpNameConfined("deska"));
    EXPECT_TRUE(YlpNameConfined("deska.v2.ydf"));
    EXPECT_FALSE(YlpNameConfined("../x"));
    EXPECT_FALSE(YlpNameConfined("/etc/passwd"));
    EXPECT_FALSE(YlpNameConfined("sub\\x.pos"));
    EXPECT_FALSE(YlpNameConfined("C:x"));
    EXPECT_EQ(YlpWithExtension("deska", ".ydf"), "deska.ydf");
    EXPECT_EQ(YlpWithExtension("deska.YDF", ".ydf"), "deska.YDF");
}

TEST(YlpFiles, ARefusedNameLoadsAndWritesNothing) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    dir.Write("x.pos", "");
    op.Then(MrOk, {}, "TTolvMsgDialog").Then(MrOk, {}, "TTolvMsgDialog");
    Ylp.Selection = YlpSavePositions;
    YlpEditKeyPress("../x");
    EXPECT_EQ(Ylp.Selection, YlpPolohy) << "back to the position table";
    Ylp.Selection = YlpSaveSet;
    YlpEditKeyPress("../../y.set");
    EXPECT_EQ(op.questions.size(), 2u);
    EXPECT_FALSE(dir.Exists("../x.pos"));
}

// A set saved over one that is there, where the disk takes no more than a
// few bytes: the save is told, and the set that was there stays whole.
TEST(YlpFiles, ASetThatCannotBeWrittenLeavesTheOneThere) {
    InitMainTexts();
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    const std::string old = "TOOLS\r\n  T1=Freza\r\nENDTOOLS\r\n";
    dir.Write("stul.set", old);
    op.Then(MrYes, {}, "TTolvMsgDialog").Then(MrOk, {}, "TTolvMsgDialog");
    YLPUlozitSet();
    EXPECT_EQ(Ylp.Selection, YlpSaveSet);
    {
        // Files grow no further than 16 bytes: a full disk, told by the
        // write itself (the signal the limit raises is ignored).
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        YlpEditKeyPress("stul");
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    }
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_NE(op.questions[1].text.find(Msg(305)), std::string::npos) << op.questions[1].text;
    EXPECT_EQ(dir.Read("stul.set"), old);
}

// A file that is there is written over when the operator answers Yes, and
// kept when No.
TEST(YlpFiles, AFileThereIsReplacedOnYesAndKeptOnNo) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    dir.Write("stul.pos", "stary\r\n");
    op.Then(MrNo, {}, "TTolvMsgDialog").Then(MrYes, {}, "TTolvMsgDialog");
    YLPUlozitPolohy();
    YlpEditKeyPress("stul");
    EXPECT_EQ(dir.Read("stul.pos"), "stary\r\n");
    Glob.RefBodGlob = {12, 34, -5, 0};
    YLPUlozitPolohy();
    YlpEditKeyPress("stul");
    ASSERT_EQ(op.questions.size(), 2u);
    Glob.RefBodGlob = {};
    YLPNacistPolohy();
    YlpEditKeyPress("stul");
    EXPECT_EQ(Glob.RefBodGlob.X, 12) << dir.Read("stul.pos");
    EXPECT_EQ(Glob.RefBodGlob.Y, 34);
}

// A set file cut before its end is refused with its cause: the layers keep
// their passes and the set line its file.
TEST(YlpFiles, ACutSetIsRefusedAndTheLayersKeepTheirPasses) {
    InitMainTexts();
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Glob.RTool[1].Passes[1].Hloubka = 1.5L;
    Glob.RTool[1].Passes[2].Hloubka = 3;
    dir.Write("cut.set", "TOOLS\r\n  PACKED\r\n");
    op.Then(MrOk, {}, "TTolvMsgDialog");
    YLPNacistSet();
    YlpEditKeyPress("cut");
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_NE(op.questions[0].text.find("TOOLS cut off"), std::string::npos) << op.questions[0].text;
    EXPECT_EQ(Glob.RTool[1].Passes[1].Hloubka, 1.5L);
    EXPECT_EQ(Glob.RTool[1].Passes[2].Hloubka, 3);
    EXPECT_EQ(Ylp.LblSet.find("cut.set"), std::string::npos) << Ylp.LblSet;
}

TEST(YlpFiles, PositionsGoToTheProgramFolderAndComeBack) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Glob.RefBodGlob = {12, 34, -5, 0};
    YLPUlozitPolohy();
    EXPECT_EQ(Ylp.Selection, YlpSavePositions);
    YlpEditKeyPress("stul");
    ASSERT_TRUE(dir.Exists("stul.pos"));
    Glob.RefBodGlob = {};
    // The list shows the file whatever its extension's case.
    YLPNacistPolohy();
    ASSERT_EQ(Ylp.Files.size(), 1u);
    EXPECT_EQ(Ylp.Files[0], "stul.pos");
    YlpEditKeyPress("stul");
    EXPECT_EQ(Glob.RefBodGlob.X, 12);
    EXPECT_EQ(Glob.RefBodGlob.Y, 34);
    EXPECT_EQ(Ylp.Selection, YlpPolohy);
    EXPECT_NE(Ylp.LblPositions.find("stul.pos"), std::string::npos);
    // Saving again over it asks; No keeps the file.
    Glob.RefBodGlob = {1, 1, 0, 0};
    op.Then(MrNo, {}, "TTolvMsgDialog");
    YLPUlozitPolohy();
    YlpEditKeyPress("");  // the file used last
    EXPECT_EQ(op.questions.size(), 1u);
    YLPNacistPolohy();
    YlpEditKeyPress("stul.pos");
    EXPECT_EQ(Glob.RefBodGlob.X, 12);
}

// Opening a drawing by name: from the data folder, ".ydf" added; the tool
// table then shows the layers the drawing uses.
TEST(YlpFiles, OpenReadsTheDrawingAndFillsTheTables) {
    InitMainTexts();
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Glob.TwoDFilesWorkZero = 1;
    Glob.OnLoadOn = 1;
    for (int n = 1; n <= 64; ++n) Glob.Layer[static_cast<size_t>(n)].Name = "T" + std::to_string(n);
    dir.Write("deska.ydf",
              "OBJECTS\r\n  PLINE\r\n    Layer=T1\r\n    Start x=10 y=10\r\n    LineTo x=110 y=10\r\n"
              "  ENDPLINE\r\n  PLINE\r\n    Layer=T3\r\n    Start x=20 y=20\r\n    LineTo x=90 y=40\r\n"
              "  ENDPLINE\r\nENDOBJECTS\r\nEOF\r\n");
    Ylp.Selection = YlpOpen;
    YlpRunSelection();
    ASSERT_EQ(Ylp.Files.size(), 1u);
    YlpEditKeyPress("deska");
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("deska.ydf"));
    EXPECT_TRUE(LoadedJob.DrawingLoaded);
    EXPECT_TRUE(Ylp.UsedLayers[1]);
    EXPECT_TRUE(Ylp.UsedLayers[3]);
    EXPECT_FALSE(Ylp.UsedLayers[2]);
    EXPECT_EQ(Ylp.Param[4][11], "A") << "layer 3 runs as loading sets it";
    EXPECT_EQ(Ylp.Param[3][11], "-");
    EXPECT_EQ(Ylp.LblFile, "Soubor: " + dir.File("deska.ydf"));
    // A name that is not there: the path and "Neexistuje", nothing loaded.
    op.Then(MrOk, {}, "TTolvMsgDialog");
    YlpRunSelection();
    YlpEditKeyPress("jina");
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, dir.File("jina.ydf") + "  Neexistuje");
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("deska.ydf"));
    FreeJobLists();
}

// A drawing refused part way (a number that does not read) leaves nothing
// of itself: no object before the refusal is kept to be machined.
TEST(YlpFiles, ARefusedDrawingLeavesNothing) {
    InitMainTexts();
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    Glob.TwoDFilesWorkZero = 1;
    dir.Write("vadna.ydf",
              "OBJECTS\r\n  POINT\r\n    Start x=10 y=10\r\n  ENDPOINT\r\n  POINT\r\n    Start x=nan y=1\r\n"
              "  ENDPOINT\r\nENDOBJECTS\r\nEOF\r\n");
    op.Then(MrOk, {}, "TTolvMsgDialog");
    Ylp.Selection = YlpOpen;
    YlpRunSelection();
    YlpEditKeyPress("vadna");
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(DrawingList.Head, nullptr);
    EXPECT_EQ(ViewList.Head, nullptr);
    EXPECT_FALSE(LoadedJob.DrawingLoaded);
    EXPECT_EQ(LoadedJob.ExtentsWcsMax.X, 0);
}

// The job's report by layer lists the layers the screen marks to run.
TEST(YlpJobWindow, ALayerMarkedToRunIsReported) {
    InitMainTexts();
    test::TempProgDir dir;
    Glob.GUItype = 1;
    LoadedJob.JobFileName = "/jobs/deska.ydf";
    test::DrawingUsesLayers({2, 5});
    Glob.RTool[2].Passes[1] = {0, 5, 20, 12000};
    SpreadPasses(2, 4, 3.5L);
    Glob.RTool[5].Passes[1] = {0, 5, 20, 12000};
    SpreadPasses(5, 1, 2);
    YlpStrGridParamView();
    YlpParamCellEnter(11, 3, "A");  // T2 runs
    YlpParamCellEnter(11, 6, "n");  // T5 does not
    InstallJobWindow(&TheProgramJobWindow());
    ToolWorkTime[2] = 120;
    ToolWorkTime[5] = 60;
    WriteWorkTimeByLayer();
    const std::string report = dir.Read("WORKTIME.TXT");
    EXPECT_NE(report.find("T2      3.50   20.00   5.00     4    12000     2.000 minut"), std::string::npos) << report;
    EXPECT_EQ(report.find("T5 "), std::string::npos);
    // The run's cells reach the layer strip.
    MainJobWindow().SetYlpCell(2, 1, "Čas:1Minut");
    EXPECT_EQ(Ylp.Layer[1][2], "Čas:1Minut");
    InstallJobWindow(nullptr);
    ResetProgramState();
    FreeJobLists();
}

// The layer strip names the tool of each used layer; its join marker runs
// from the first to the last used layer that is run, and only while every
// layer runs with one tool.
TEST(YlpLayerStrip, TheJoinMarkerSpansTheUsedLayersThatRun) {
    test::DrawingUsesLayers({2, 3, 6, 9});
    Glob.RTool[3].JmNastroje = "Freza 3 mm";
    Glob.RTool[4].JmNastroje = "Vrtak 4 mm";
    const struct {
        bool oneTool;
        std::vector<int> notRun;
        int first, last;
    } cases[] = {
        {false, {}, 0, 0},
        {true, {}, 2, 9},  // unused layers 1 and 10..64 run too, and count not
        {true, {2, 9}, 3, 6},
        {true, {2, 3, 6}, 9, 9},
        {true, {2, 3, 6, 9}, 0, 0},
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= 64; ++n) Glob.Layer[static_cast<size_t>(n)].Run = 1;
        for (int n : c.notRun) Glob.Layer[static_cast<size_t>(n)].Run = 0;
        AllOneToolMnuChecked = c.oneTool;
        YlpStrGridLayerView();
        EXPECT_EQ(Ylp.JoinFirst, c.first) << c.oneTool << " " << c.notRun.size();
        EXPECT_EQ(Ylp.JoinLast, c.last) << c.oneTool << " " << c.notRun.size();
    }
    EXPECT_EQ(Ylp.Layer[2][0], "3");
    EXPECT_EQ(Ylp.Layer[2][2], "Freza 3 mm");
    EXPECT_EQ(Ylp.Layer[3][2], "") << "layer 4 carries nothing";
    AllOneToolMnuChecked = false;
    FreeJobLists();
}

}  // namespace
}  // namespace tolvex
