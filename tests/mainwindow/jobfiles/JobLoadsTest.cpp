#include "mainwindow/jobfiles/JobLoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "cam/CamFileSections.h"
#include "cam/CamOps.h"
#include "cam/CamStartSeam.h"
#include "cam/ToolLayers.h"
#include "cam/ToolTypeFile.h"
#include "cam/ToolTypes.h"
#include "cam/ToolsSection.h"
#include "config/Glob.h"
#include "config/records/HpglImportSettings.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/CorpusGolden.h"
#include "job/generator/GcodeGenerator.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeEditor.h"
#include "job/program/NcProgram.h"
#include "job/readers/HpglImportDialog.h"
#include "job/readers/HpglReader.h"
#include "job/readers/YdfWriter.h"
#include "job/view/PathBuffers.h"
#include "job/view/ViewPaths.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/EnglishTexts.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/view/JobViewPaths.h"
#include "base/Operator.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/jobfiles/JobSaves.h"
#include "mainwindow/common/MainFormInit.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/panel/MainPanelView.h"
#include "platform/WallClock.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr const char* kProgram = "T1\nG0 X1 Y2 Z5\nG1 X10 Y2 Z-1 F100\n";
constexpr const char* kPlot = "IN;SP1;PU0,0;PD400,0,400,400,0,400,0,0;PU;";

// A program folder of the test's own, the PLC events recorded.
class JobLoads : public testing::Test {
protected:
    void SetUp() override {
        InitMainTexts();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(400);
        UiMode = UiIdle;
        dir.Write("Int/.keep", "");
        dir.Write("Logs/.keep", "");
        SaveGcodeCfg();
        FreeJob();
        HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            return true;
        });
    }
    void TearDown() override {
        GcodeCfg = RGcodeCfg{};
        InstallPlcEventRunner({});
        InstallReload3D({});
        InstallCamSections(nullptr);
        InstallCamStartServices({});
        ToolTypes.clear();
        SetBuiltInToolTypes();
        FreeJob();
    }

    static void FreeJob() {
        FreeJobLists();
        NcLineList.Clear();
        NcRunList.Clear();
    }

    // The open dialog's answer: the file and the file type it was chosen with.
    void Choose(const std::string& file, int filter) {
        op.Then(Answer{MrOk, file, {std::to_string(filter)}}, OpenDialogName);
    }

    test::TempProgDir dir;
    std::vector<int> events;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The start-up's command-line job comes without a sender: no dialog, the
// file as given, and the job's paths and extents after it.
TEST_F(JobLoads, TheCommandLineJobLoadsWithoutADialog) {
    dir.Write("part.nc", kProgram);
    Load3DMnuClick(dir.File("part.nc"));
    EXPECT_TRUE(op.questions.empty());
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("part.nc"));
    const size_t lines = NcLineList.Count();
    EXPECT_GE(lines, 3u);
    EXPECT_EQ(NcRunList.Count(), lines);
    EXPECT_TRUE(MainPanelView.notesMenu);
    EXPECT_FALSE(MainPanelView.buttons[SbtnPanelSave2D]);
    EXPECT_TRUE(MainPanelView.buttons[SbtnpanelEdit]);
    EXPECT_TRUE(test::Logged("Usr:Load 3D End"));
    EXPECT_EQ(UiMode, UiIdle);

    dir.Write("plate.plt", kPlot);
    Load2DMNUClick(dir.File("plate.plt"));
    EXPECT_TRUE(op.questions.empty());
    EXPECT_NE(DrawingList.Head, nullptr);
    EXPECT_TRUE(DrawingProgramGenerated());  // the drawing's program, written out
    EXPECT_EQ(LoadedJob.DrawingLoaded, 1);
    EXPECT_TRUE(MainPanelView.buttons[SbtnPanelSave2D]);
    EXPECT_FALSE(MainPanelView.buttons[SbtnpanelEdit]);
    EXPECT_TRUE(test::Logged("Usr:Load 2D End"));
}

// An NC file whose extension the settings' mask leaves out is not read: the
// operator is told why, and the program loaded before stays the job, under
// its own name.
TEST_F(JobLoads, AnExtensionOutsideTheMaskIsToldAndKeepsTheJob) {
    dir.Write("part.nc", kProgram);
    dir.Write("other.ngc", kProgram);
    Load3DMnuClick(dir.File("part.nc"));
    const size_t lines = NcLineList.Count();
    ASSERT_GE(lines, 3u);
    Choose(dir.File("other.ngc"), 1);
    op.Then(MrOk, {}, MsgDialogName);
    Load3DMnuClick();
    EXPECT_TRUE(op.Done());
    ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
    EXPECT_EQ(op.TextsOf(MsgDialogName)[0],
              dir.File("other.ngc") + "\r\nPřípona souboru není mezi typy souborů s G-kódy (*.nc).");
    EXPECT_EQ(NcLineList.Count(), lines);
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("part.nc"));
    EXPECT_TRUE(test::Logged("Usr:Load 3D End"));

    // With the extension in the mask the same file loads.
    GcodeCfg.Extenze = "*.nc;*.ngc;*.gcode;*.tap;*.cnc";
    SaveGcodeCfg();
    Choose(dir.File("other.ngc"), 1);
    Load3DMnuClick();
    EXPECT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("other.ngc"));
    EXPECT_EQ(NcLineList.Count(), lines);
    EXPECT_EQ(test::SysLinesWith("Sys:Parse NC Start").size(), 2u);
}

// The open dialogs' questions carry the titles and filters; a cancel ends the
// load without touching the job.
// With the English language file the refusals of a file's type are English.
TEST_F(JobLoads, ARefusedTypeIsToldInTheLanguageFile) {
    test::ShippedEnglish english;
    ASSERT_TRUE(english.loaded);
    dir.Write("other.ngc", kProgram);
    dir.Write("plot.hpgl", kPlot);
    Choose(dir.File("other.ngc"), 1);
    op.Then(MrOk, {}, MsgDialogName);
    Load3DMnuClick();
    Choose(dir.File("plot.hpgl"), 1);
    op.Then(MrOk, {}, MsgDialogName);
    Load2DMNUClick();
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(op.TextsOf(MsgDialogName),
              (std::vector<std::string>{
                  dir.File("other.ngc") + "\r\nThe file's extension is not among the G-code file types (*.nc).",
                  dir.File("plot.hpgl") +
                      "\r\nThe file's extension is not among the 2D file types (.ydf, .plt, .drl)."}));
}

TEST_F(JobLoads, CancelledDialogsLeaveTheJob) {
    Glob.DataDir3D = "/data/nc/";
    Glob.DefaultFileType3D = 1;
    op.Then(MrCancel, {}, OpenDialogName).Then(MrCancel, {}, OpenDialogName);
    Load3DMnuClick();
    Load2DMNUClick();
    ASSERT_EQ(op.questions.size(), 2u);
    const Question& q3 = op.questions[0];
    EXPECT_EQ(q3.text, "Otevřít 3D soubor");
    EXPECT_EQ(q3.items, (std::vector<std::string>{"/data/nc/",
                                                  "Iso G-kódy (*.nc)|*.nc|FC16 G-kódy (*.nc)|*.nc|Isy CAM (*.NCP)|*.ncp",
                                                  "2"}));
    const Question& q2 = op.questions[1];
    EXPECT_EQ(q2.text, "Otevřít 2D soubor");
    EXPECT_EQ(q2.items[0], dir.Path());
    EXPECT_EQ(q2.items[1], "Všechny použitelné soubory|*.ydf;*.plt|Yarvil Data Format (*.YDF)|*.ydf|"
                           "HPGL (*.PLT)|*.plt|Excellon drill (*.DRL)|*.drl|");
    EXPECT_TRUE(LoadedJob.JobFileName.empty());
    EXPECT_TRUE(test::Logged("Usr:Load 2D End"));
    EXPECT_EQ(events, std::vector<int>{190});
}

// The language file's "[MainForm]" texts name the job files' open dialogs
// and the load's progress window.
TEST_F(JobLoads, TheDialogTitlesAndTheLoadWindowFollowTheLanguageFile) {
    for (auto [key, value] : {std::pair{"STROPENDG2D", "Open 2D file"}, std::pair{"STROPENDG3D", "Open 3D file"},
                              std::pair{"STRLOADINGFILE", "Loading file"}})
        ApplyMainTextLine(key, value);
    dir.Write("part.nc", "T1 M6\nG0 X1 Y2 Z3\nG1 X5 F10\n");
    Choose(dir.File("part.nc"), 1);
    op.Then(MrCancel, {}, OpenDialogName);
    Load3DMnuClick();
    Load2DMNUClick();
    InitMainTexts();
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, "Open 3D file");
    EXPECT_EQ(op.questions[1].text, "Open 2D file");
    std::vector<std::string> captions;
    for (const auto& s : op.shown)
        if (s.target == "TMessageDialog") captions.push_back(DecodeMessageWindow(s.text).caption);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Loading file"), captions.end());
}

// Each open dialog proposes the loaded job only when its readers take it:
// after a program the drawing dialog starts in its folder with no name
// (the program would be listed under the drawing filter and refused by its
// extension), after a drawing the program dialog the same; each proposes
// its own kind, and a saved job's name without extension to both.
TEST_F(JobLoads, TheOpenDialogsProposeOnlyAJobOfTheirKind) {
    dir.Write("flange.nc", kProgram);
    dir.Write("plate.plt", kPlot);
    Choose(dir.File("flange.nc"), 1);
    op.Then(MrCancel, {}, OpenDialogName);  // Open 2D after the program
    op.Then(MrCancel, {}, OpenDialogName);  // Open 3D after the program
    Choose(dir.File("plate.plt"), 1);
    op.Then(MrYes, {}, "THPInputDialog");
    op.Then(MrCancel, {}, OpenDialogName);  // Open 3D after the drawing
    op.Then(MrCancel, {}, OpenDialogName);  // Open 2D after the drawing
    op.Then(MrCancel, {}, OpenDialogName);  // both after a saved job's name
    op.Then(MrCancel, {}, OpenDialogName);
    LoadedJob.JobFileName.clear();
    Load3DMnuClick();
    ASSERT_EQ(LoadedJob.JobFileName, dir.File("flange.nc"));
    Load2DMNUClick();
    Load3DMnuClick();
    Load2DMNUClick();
    ASSERT_EQ(LoadedJob.JobFileName, dir.File("plate.plt"));
    Load3DMnuClick();
    Load2DMNUClick();
    LoadedJob.JobFileName = "plate";
    Load3DMnuClick();
    Load2DMNUClick();
    EXPECT_TRUE(op.Done());
    std::vector<Question> dialogs;
    for (const Question& q : op.questions)
        if (q.dialog == OpenDialogName) dialogs.push_back(q);
    ASSERT_EQ(dialogs.size(), 8u);
    const std::pair<const char*, std::string> expected[] = {
        {"3D, first", ""},
        {"2D after the program", ""},
        {"3D after the program", dir.File("flange.nc")},
        {"2D, choosing the drawing", ""},
        {"3D after the drawing", ""},
        {"2D after the drawing", dir.File("plate.plt")},
        {"3D after a save", "plate"},
        {"2D after a save", "plate"},
    };
    for (size_t i = 0; i < dialogs.size(); ++i) {
        EXPECT_EQ(dialogs[i].value, expected[i].second) << expected[i].first;
        ASSERT_FALSE(dialogs[i].items.empty());
        EXPECT_EQ(dialogs[i].items[0], DataFolder(dialogs[i].text == MainTexts[Open2DTitleText]
                                                           ? Glob.DataDir2D
                                                           : Glob.DataDir3D))
            << expected[i].first;
    }
}

// A name without extension is read as the chosen file type says: the plot
// filter reads it as a plot.
TEST_F(JobLoads, ANameWithoutExtensionThroughThePlotFilterReadsAsAPlot) {
    dir.Write("plate", kPlot);
    Choose(dir.File("plate"), 3);
    op.Then(MrYes, {}, "THPInputDialog");
    Load2DMNUClick();
    EXPECT_TRUE(op.Done());
    ASSERT_NE(DrawingList.Head, nullptr);
    EXPECT_NE(ViewList.Head, nullptr);
    EXPECT_NEAR(static_cast<double>(LoadedJob.ExtentsWcsMax.X - LoadedJob.ExtentsWcsMin.X), 10.0, 1e-9);
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("plate"));
}

// The plot import's options refused: nothing is read, and the drawing in
// the view stays the job under its own name.
TEST_F(JobLoads, RefusedPlotOptionsReadNothing) {
    dir.Write("plate.plt", kPlot);
    Choose(dir.File("plate.plt"), 1);
    op.Then(MrCancel, {}, "THPInputDialog");
    Load2DMNUClick();
    EXPECT_EQ(DrawingList.Head, nullptr);
    EXPECT_TRUE(test::Logged("Usr:Load 2D End"));

    dir.Write("first.plt", kPlot);
    Load2DMNUClick(dir.File("first.plt"));
    const EntityRecord* first = DrawingList.Head;
    ASSERT_NE(first, nullptr);
    Choose(dir.File("plate.plt"), 1);
    op.Then(MrCancel, {}, "THPInputDialog");
    Load2DMNUClick();
    EXPECT_EQ(DrawingList.Head, first);
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("first.plt"));
    for (const auto& s : op.shown) EXPECT_EQ(s.text.find("plate.plt"), std::string::npos) << s.target;
}

// The window's caption after a load: the last one shown.
std::string LastCaption(const test::ScriptedOperator& op, size_t* at = nullptr) {
    for (size_t i = op.shown.size(); i-- > 0;)
        if (op.shown[i].target == "TMainForm.Caption") {
            if (at) *at = i;
            return op.shown[i].text;
        }
    return {};
}

// A read that stops leaves the view empty (nothing of the refused file, nor
// of the job before it), and the caption names no job: the refused file's
// name would pass it off as the loaded job. The view is drawn again after
// the caption changed.
TEST_F(JobLoads, AStoppedReadRedrawsTheViewAfterTheCaption) {
    Glob.UseGL = 0;
    dir.Write("first.plt", kPlot);
    Load2DMNUClick(dir.File("first.plt"));
    ASSERT_NE(DrawingList.Head, nullptr);
    EXPECT_EQ(LastCaption(op), MainCaption() + " - " + dir.File("first.plt"));
    dir.Write("bad.plt", "IN;SP1;PU0,0;PD400,x;");
    op.Then(MrOk, {}, MsgDialogName);
    op.shown.clear();
    Load2DMNUClick(dir.File("bad.plt"));
    EXPECT_EQ(op.TextsOf(MsgDialogName),
              std::vector<std::string>{"Špatný HPGL soubor, řádek 1: soubor končí, kde má stát číslo"});
    EXPECT_EQ(DrawingList.Head, nullptr);
    size_t caption = op.shown.size(), redraw = 0;
    EXPECT_EQ(LastCaption(op, &caption), MainCaption());
    for (size_t i = 0; i < op.shown.size(); ++i)
        if (op.shown[i].target == "View2D") redraw = i;
    ASSERT_LT(caption, op.shown.size());
    EXPECT_GT(redraw, caption);
}

// A program the reader refuses leaves no program, and the caption names
// none; the next program that loads is named.
TEST_F(JobLoads, TheCaptionNamesTheProgramThatLoaded) {
    dir.Write("part.nc", kProgram);
    Load3DMnuClick(dir.File("part.nc"));
    ASSERT_FALSE(NcLineList.Empty());
    EXPECT_EQ(LastCaption(op), MainCaption() + " - " + dir.File("part.nc"));
    dir.Write("bad.nc", "G0 X1 Y2 Z5\n");
    op.Then(MrOk, {}, MsgDialogName);
    Load3DMnuClick(dir.File("bad.nc"));
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(NcLineList.Empty());
    EXPECT_EQ(LastCaption(op), MainCaption());
    Load3DMnuClick(dir.File("part.nc"));
    EXPECT_EQ(LastCaption(op), MainCaption() + " - " + dir.File("part.nc"));
}

// A drawing file refused part way (an arc at unequal plot scales, a number
// that does not read) leaves no part of itself: no stroke or hole, no view
// list, no program and no paths of the job before it. The operator gets the
// one message that names the cause.
TEST_F(JobLoads, ARefusedDrawingLeavesNoPartOfIt) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;
        long double scaleY;  // the plot's Y scale; X is 40
        const char* told;    // a part of the one message
    };
    const std::vector<Case> cases = {
        {"ArcAtUnequalScales", "arc.plt", "IN;SP1;PU0,0;PD400,0,400,400;PU;SP2;PD;AA0,0,90;PD0,0;PU;", 20,
         "Oblouky při rozdílném poměru os nelze načíst"},
        {"PlotNumberThatDoesNotRead", "bad.plt", "IN;SP1;PU0,0;PD400,0,400,400;PU;\nPD400,x;", 40,
         "Špatný HPGL soubor, řádek 2: soubor končí, kde má stát číslo"},
        {"DrillNumberThatDoesNotRead", "bad.drl", "M48\nMETRIC\n%\nT1\nX1000Y1000\nX1" + std::string(400, '0') + "Y5\n", 40,
         "řádek 6"},
        {"DrawingNumberThatDoesNotRead", "bad.ydf",
         "OBJECTS\n  POINT\n    Start x=1 y=1\n  ENDPOINT\n  POINT\n    Start x=nan y=1\n  ENDPOINT\n"
         "ENDOBJECTS\nEOF\n",
         40, "číslo, které nelze převést, řádek 6"},
    };
    Glob.UseGL = 1;
    Glob.GLVBlockSize = 600000;
    Glob.SaveControlNC = 1;  // as shipped
    ViewPathSinkScope sink(JobViewPaths());
    dir.Write("first.plt", kPlot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
        Load2DMNUClick(dir.File("first.plt"));
        ASSERT_NE(DrawingList.Head, nullptr);
        ASSERT_TRUE(DrawingProgramGenerated());
        ASSERT_FALSE(dir.Read("Control.nc").empty());
        HpglImportSettings.InHpglY = c.scaleY;
        dir.Write(c.file, c.content);
        op.Then(MrOk, {}, MsgDialogName);
        Load2DMNUClick(dir.File(c.file));
        EXPECT_TRUE(op.Done());
        const auto told = op.TextsOf(MsgDialogName);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        EXPECT_EQ(DrawingList.Head, nullptr);
        EXPECT_EQ(ViewList.Head, nullptr);
        EXPECT_TRUE(NcLineList.Empty());
        EXPECT_EQ(LoadedJob.DrawingProgramLines, 0u);
        EXPECT_TRUE(NcRunList.Empty());
        EXPECT_TRUE(JobPaths.UsedLayers.empty());
        EXPECT_EQ(LoadedJob.DrawingLoaded, 0);
        // The check file holds the job's program, none, not the one before.
        EXPECT_EQ(dir.Read("Control.nc"), "");
        EXPECT_TRUE(test::Logged("Err:Data2D refused, nothing kept (" + dir.File(c.file) + ")"));
        op.questions.clear();
        op.shown.clear();
    }
}

// A check file that cannot be written is told by its fixed name, after a
// program's load and after a drawing's; the job is loaded all the same.
TEST_F(JobLoads, AControlNcThatCannotBeWrittenIsToldByItsName) {
    Glob.SaveControlNC = 1;
    dir.Write("Control.nc/x", "");
    dir.Write("part.nc", kProgram);
    dir.Write("first.plt", kPlot);
    for (const std::string& job : {dir.File("part.nc"), dir.File("first.plt")}) {
        SCOPED_TRACE(job);
        Log.SysRing().Clear();
        op.questions.clear();
        op.Then(MrOk, {}, MsgDialogName);
        if (job.ends_with(".nc")) {
            Load3DMnuClick(job);
            EXPECT_FALSE(NcLineList.Empty());
        } else {
            Load2DMNUClick(job);
            EXPECT_NE(DrawingList.Head, nullptr);
        }
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{"Chyba při zápisu NC: Control.NC"});
        EXPECT_TRUE(test::LoggedWith("Err:ControlNC write FAILED (Control.NC) ErCode:"));
        EXPECT_TRUE(test::LoggedWith("Sys:ControlNC End, Time="));
    }
}

// The panel's extents are shown while the load runs: the drawing just read
// counts as loaded by then, also the first one after the start or after a
// program, so the panel shows its numbers and checks its limits.
TEST_F(JobLoads, TheExtentsOfTheFirstDrawingAreShownAsLoaded) {
    // The fixture's operator, watched where the panel draws the extents.
    struct ExtentsWatch : Operator {
        explicit ExtentsWatch(Operator& to) : to(to) {}
        Operator& to;
        std::vector<int> loaded;  // the flag each time the extents are shown
        Answer Ask(const Question& q) override { return to.Ask(q); }
        void ProcessMessages() override { to.ProcessMessages(); }
        void Show(Display what, const std::string& text) override {
            if (what == Display::ExtentsView) loaded.push_back(LoadedJob.DrawingLoaded);
            to.Show(what, text);
        }
    } watch{op};
    OperatorScope watching{watch};
    dir.Write("plate.plt", kPlot);
    dir.Write("holes.drl", "M48\nMETRIC\n%\nT1\nX10.0Y10.0\nX20.0Y15.0\nM30\n");
    dir.Write("part.nc", kProgram);
    for (const char* drawing : {"plate.plt", "holes.drl"}) {
        LoadedJob.DrawingLoaded = 0;  // as at the start
        Load2DMNUClick(dir.File(drawing));
        ASSERT_FALSE(watch.loaded.empty()) << drawing;
        EXPECT_EQ(watch.loaded.back(), 1) << drawing;
        watch.loaded.clear();
        Load3DMnuClick(dir.File("part.nc"));
        EXPECT_EQ(LoadedJob.DrawingLoaded, 0);
        Load2DMNUClick(dir.File(drawing));
        ASSERT_FALSE(watch.loaded.empty()) << drawing;
        EXPECT_EQ(watch.loaded.back(), 1) << drawing << " after a program";
        watch.loaded.clear();
    }
}

// A load that reads nothing (a file of no drawing type, the plot's options
// refused, the open dialog or the program's dialog cancelled) leaves the
// drawing in the view its layers' tools and flags: a start would otherwise
// machine it with the defaults.
TEST_F(JobLoads, ALoadThatReadsNothingKeepsTheLayersOfTheDrawing) {
    dir.Write("plate.plt", kPlot);
    dir.Write("other.plt", kPlot);
    dir.Write("plot.hpgl", kPlot);
    Load2DMNUClick(dir.File("plate.plt"));
    ASSERT_NE(DrawingList.Head, nullptr);
    TRTool& tool = Glob.RTool[1];
    tool.JmNastroje = "Fréza 3 mm";
    tool.Passes[1].Hloubka = 1.5L;
    Glob.Layer[1].Run = 0;
    Glob.Layer[2].Show = 0;
    const TRTool set = tool;

    Choose(dir.File("plot.hpgl"), 1);
    op.Then(MrOk, {}, MsgDialogName);
    Choose(dir.File("other.plt"), 1);
    op.Then(MrCancel, {}, "THPInputDialog");
    op.Then(MrCancel, {}, OpenDialogName);
    op.Then(MrCancel, {}, OpenDialogName);
    for (int i = 0; i < 3; ++i) Load2DMNUClick();
    Load3DMnuClick();
    EXPECT_TRUE(op.Done());
    const auto told = op.TextsOf(MsgDialogName);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("plot.hpgl"), std::string::npos) << told[0];
    EXPECT_EQ(LoadedJob.JobFileName, dir.File("plate.plt"));
    EXPECT_EQ(tool.JmNastroje, set.JmNastroje);
    EXPECT_EQ(tool.Passes[1].Hloubka, set.Passes[1].Hloubka);
    EXPECT_EQ(Glob.Layer[1].Run, 0);
    EXPECT_EQ(Glob.Layer[2].Show, 0);

    // A drawing that is read brings its own.
    Choose(dir.File("other.plt"), 1);
    op.Then(MrYes, {}, "THPInputDialog");
    Load2DMNUClick();
    EXPECT_EQ(tool.JmNastroje, "???");
    EXPECT_EQ(Glob.Layer[2].Show, 1);
}

// A refused PLC event 190 ends the drawing load before any dialog.
TEST_F(JobLoads, AHaltingEventEndsTheDrawingLoad) {
    RPlc.PlcErrStopMach = 1;
    InstallPlcEventRunner([](int) { return false; });
    Load2DMNUClick();
    EXPECT_TRUE(op.questions.empty());
    EXPECT_TRUE(test::Logged("Usr:Load 2D End (err)"));
}

// A missing program file is named with message 10.
TEST_F(JobLoads, AMissingProgramIsShown) {
    Choose(dir.File("gone.nc"), 1);
    op.Then(MrOk, {}, MsgDialogName);
    Load3DMnuClick();
    ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
    EXPECT_EQ(op.TextsOf(MsgDialogName)[0], dir.File("gone.nc") + "  " + Msg(10));
    EXPECT_TRUE(NcLineList.Empty());
}

// The check copy numbers the lines from 0; the setting writes it after a load.
TEST_F(JobLoads, ControlNcNumbersTheLinesFromZero) {
    Glob.SaveControlNC = 1;
    dir.Write("part.nc", kProgram);
    Load3DMnuClick(dir.File("part.nc"));
    std::vector<std::string> lines;
    SplitLines(dir.Read("Control.nc"), lines);
    ASSERT_EQ(lines.size(), NcLineList.Count());
    ASSERT_GE(lines.size(), 3u);
    size_t i = 0;
    for (std::string_view text : NcLineList) {
        EXPECT_EQ(lines[i], "N" + std::to_string(i) + " " + std::string(text));
        ++i;
    }
    EXPECT_TRUE(test::Logged("Sys:ControlNC Start"));
    EXPECT_TRUE(test::LoggedWith("Sys:ControlNC End, Time="));
}

// A drawing's program goes to Control.nc as it is generated and is not held
// (it can be many times the drawing): the file is, line for line, the
// program a start or a save generates from the drawing, numbered from 0.
TEST_F(JobLoads, ADrawingsProgramGoesToControlNcWithoutBeingHeld) {
    SetLocalNowSource([] { return LocalDateTime{2026, 3, 14, 9, 26, 53, 0}; });  // the header's date and time
    Glob.SaveControlNC = 1;
    Glob.OnLoadOn = 1;  // as shipped: every layer runs after a load
    // Pens back and forth, so the program's order (by layer) is not the file's.
    dir.Write("pens.plt", "IN;SP1;PU0,0;PD400,0,400,400;SP2;PU0,0;PD0,400;SP1;PU100,100;PD200,100,200,300;PU;");
    Load2DMNUClick(dir.File("pens.plt"));
    ASSERT_NE(DrawingList.Head, nullptr);
    EXPECT_TRUE(NcLineList.Empty()) << "the drawing's program is held";
    EXPECT_TRUE(DrawingProgramGenerated());
    const std::string written = dir.Read("Control.nc");

    GenerateGcode(ViewList.Head);
    ASSERT_GE(NcLineList.Count(), 10u);
    EXPECT_EQ(LoadedJob.DrawingProgramLines, NcLineList.Count());
    std::string expected;
    size_t i = 0;
    for (std::string_view text : NcLineList) expected += "N" + std::to_string(i++) + " " + std::string(text) + "\r\n";
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(std::filesystem::exists(dir.File("Control.nc.tmp")));

    // Without the check file the program is only counted.
    Glob.SaveControlNC = 0;
    std::filesystem::remove(dir.File("Control.nc"));
    Load2DMNUClick(dir.File("pens.plt"));
    EXPECT_TRUE(NcLineList.Empty());
    EXPECT_EQ(LoadedJob.DrawingProgramLines, i);
    EXPECT_FALSE(std::filesystem::exists(dir.File("Control.nc")));
    SetLocalNowSource(nullptr);
}

// The x of each record's start, as a list links them.
std::vector<std::pair<int, long double>> ViewStarts() {
    std::vector<std::pair<int, long double>> out;
    for (const EntityRecord* r = ViewList.Head; r; r = r->Next)
        if (r->Kind == EkPline) out.emplace_back(r->Layer, static_cast<const PlineEntity*>(r)->Start.x);
    return out;
}

// The x of each object's start, as the saved file lists them.
std::vector<long double> SavedStarts(const std::string& text) {
    std::vector<long double> out;
    for (size_t at = text.find("Start x="); at != std::string::npos; at = text.find("Start x=", at + 1))
        out.push_back(std::stold(text.substr(at + 8)));
    return out;
}

// A plot's strokes on pens out of order: the view goes by layer, the drawing
// saved goes as the plot did, and the saved drawing loaded again (freeing the
// plot's) shows the same; a program loaded next replaces them.
TEST_F(JobLoads, APlotsViewGoesByLayerAndItsSaveAsThePlot) {
    Glob.UseGL = 0;
    // The drawing file names its layers; a configuration's names find them again.
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Name = "T" + std::to_string(n);
    dir.Write("pens.plt", "IN;SP3;PU400,0;PD400,400;SP1;PU1200,0;PD1200,400;SP3;PU2000,0;PD2000,400;"
                          "SP2;PU2800,0;PD2800,400;PU;");
    Load2DMNUClick(dir.File("pens.plt"));
    const std::vector<std::pair<int, long double>> byLayer = {{1, 30}, {2, 70}, {3, 10}, {3, 50}};
    EXPECT_EQ(ViewStarts(), byLayer);

    ASSERT_TRUE(SaveYDF(dir.File("pens.ydf"), DrawingList.Head));
    EXPECT_EQ(SavedStarts(dir.Read("pens.ydf")), (std::vector<long double>{10, 30, 50, 70}));

    Load2DMNUClick(dir.File("pens.ydf"));
    EXPECT_EQ(ViewStarts(), byLayer);
    dir.Write("part.nc", kProgram);
    Load3DMnuClick(dir.File("part.nc"));
    EXPECT_EQ(DrawingList.Head, nullptr);
    ASSERT_NE(ViewList.Head, nullptr);
    EXPECT_EQ(ViewList.Head->Kind, EkPath3D);
}

// Each operation's parents and children, a record told by its kind, layer
// and start; a group's members are where the load put them.
std::vector<std::string> OperationMembers() {
    auto name = [](const EntityRecord* r) {
        const long double x = r->Kind == EkPoint ? static_cast<const PointEntity*>(r)->P.x
                                                 : static_cast<const PlineEntity*>(r)->Start.x;
        return std::to_string(r->Kind) + "/" + std::to_string(r->Layer) + "/" + std::to_string(static_cast<int>(x));
    };
    std::vector<std::string> out;
    for (int i = 0; i < TOpList.Count; ++i) {
        std::vector<std::string> parents, children;
        for (const EntityRecord* r : TOpList.Ops[static_cast<size_t>(i)].Parents) parents.push_back(name(r));
        for (const EntityRecord* r : TOpList.Ops[static_cast<size_t>(i)].Children) children.push_back(name(r));
        std::sort(parents.begin(), parents.end());
        std::sort(children.begin(), children.end());
        std::string line = TOpList.Ops[static_cast<size_t>(i)].OpName + " parents";
        for (const std::string& p : parents) line += " " + p;
        line += "; children";
        for (const std::string& c : children) line += " " + c;
        out.push_back(line);
    }
    return out;
}

// The object blocks' opening lines and membership lines as a drawing file has them.
std::vector<std::string> ObjectMemberships(const std::string& text) {
    std::vector<std::string> out;
    size_t at = text.find("\r\nOBJECTS\r\n");
    for (size_t end; at != std::string::npos && (end = text.find("\r\n", at + 2)) != std::string::npos; at = end) {
        const std::string line = text.substr(at + 2, end - at - 2);
        const std::string bare = line.substr(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '));
        if (bare == "POINT" || bare == "PLINE" || bare == "GROUP" || bare == "ENDGROUP" ||
            bare.starts_with("OpParrent=") || bare.starts_with("OpChild="))
            out.push_back(line);
    }
    return out;
}

// An operation of the drawing file's CAM section, its settings all zero.
std::string Operation(const std::string& name) {
    return "  OpName=" + name + "\r\n  OpPar=FALSE;FALSE;FALSE;FALSE;FALSE;FALSE;0;0;0;FALSE;FALSE;0;0;0;0;0;FALSE;0;0;0;0;0;0;0;0\r\n";
}

// A drawing with machining operations, opened and saved from the main
// window: the file saved names the same members of each operation, on the
// same blocks, as the file opened, and opened again it machines the same.
TEST_F(JobLoads, ADrawingSavedAfterItsLoadKeepsItsOperationsMembers) {
    Glob.UseGL = 0;
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.Layer[static_cast<size_t>(n)].Name = "T" + std::to_string(n);
    const std::string drawing =
        "CAMOPLIST\r\n" + Operation("Obrys") + Operation("Vrtani") + Operation("Kapsa") + "ENDCAMOPLIST\r\n"
        "OBJECTS\r\n"
        "  PLINE\r\n  OpParrent=0\r\n    Layer=T3\r\n    Start x=10 y=0\r\n    LineTo x=10 y=5\r\n  ENDPLINE\r\n"
        "  GROUP\r\n  OpParrent=1\r\n"
        "    POINT\r\n    OpChild=2\r\n      Layer=T1\r\n      Start x=20 y=0\r\n    ENDPOINT\r\n"
        "    PLINE\r\n      Layer=T2\r\n      Start x=30 y=0\r\n      LineTo x=30 y=5\r\n    ENDPLINE\r\n"
        "  ENDGROUP\r\n"
        "  POINT\r\n  OpChild=0\r\n  OpParrent=2\r\n    Layer=T1\r\n    Start x=40 y=0\r\n  ENDPOINT\r\n"
        "  PLINE\r\n    Layer=T2\r\n    Start x=50 y=0\r\n    LineTo x=50 y=5\r\n  ENDPLINE\r\n"
        "ENDOBJECTS\r\nEOF\r\n";
    dir.Write("ops.ydf", drawing);
    // The program's own CAM sections, as the start-up installs them.
    InstallCamSections(&TheCamSections());
    Load2DMNUClick(dir.File("ops.ydf"));
    ASSERT_EQ(TOpList.Count, 3);
    const std::vector<std::string> members = OperationMembers();
    ASSERT_EQ(members, (std::vector<std::string>{"Obrys parents 2/3/10; children 1/1/40",
                                                 "Vrtani parents 1/1/20 2/2/30; children",
                                                 "Kapsa parents 1/1/40; children 1/1/20"}));

    op.Then(MrOk, dir.File("saved.ydf"), SaveDialogName);
    Save2DMnuClick();
    ASSERT_TRUE(op.Done());
    EXPECT_EQ(ObjectMemberships(dir.Read("saved.ydf")), ObjectMemberships(drawing));

    Load2DMNUClick(dir.File("saved.ydf"));
    EXPECT_EQ(OperationMembers(), members);
}

// The shop's tool-type file is read at start only: a drawing opened later
// keeps its types, their enables and presets, and a layer of the drawing
// that names a type beyond the nine built-in ones keeps it.
TEST_F(JobLoads, ADrawingLoadKeepsTheToolTypesReadAtStart) {
    Glob.UseGL = 0;
    InstallCamStartServices({.InitToolType = InitToolType, .FileToToolType = FileToToolType});
    InstallCamSections(&TheCamSections());
    std::string types = "[Yarvil tool type definition file]\r\nMillTypesCount=10\r\n[MillTypesDef]\r\n";
    for (int i = 0; i <= 10; ++i) {
        types += "[MTType]=" + std::to_string(i) + "\r\n  TypeName=Typ " + std::to_string(i) + "\r\n";
        if (i == 2) types += "  GeoEnaRadius=FALSE\r\n  GeoValDlow=6\r\n";
        types += "[EndMTType]\r\n";
    }
    types += "[EndMillTypesDef]\r\n[EndToolTypeDef]\r\n";
    dir.Write("Int/TTypeDef.ytf", types);
    CamStartServices().InitToolType();
    CamStartServices().FileToToolType(dir.File("Int/TTypeDef.ytf"));
    ASSERT_EQ(ToolTypes.size(), 11u);

    InitTool();
    Glob.RTool[3].ToolTypeIndex = 10;
    std::string drawing;
    WriteToolsSection(drawing);
    drawing += "OBJECTS\r\n  PLINE\r\n    Layer=T3\r\n    Start x=10 y=0\r\n    LineTo x=10 y=5\r\n  ENDPLINE\r\n"
               "ENDOBJECTS\r\nEOF\r\n";
    dir.Write("typed.ydf", drawing);
    Glob.RTool[3].ToolTypeIndex = 0;
    Load2DMNUClick(dir.File("typed.ydf"));

    ASSERT_EQ(ToolTypes.size(), 11u);
    EXPECT_EQ(MillTypesCount, 10);
    EXPECT_EQ(ToolTypes[10].TypeName, "Typ 10");
    EXPECT_EQ(ToolTypes[2].GeoEna[1], 0);
    EXPECT_EQ(ToolTypes[2].GeoVal[0], 6);
    EXPECT_EQ(Glob.RTool[3].ToolTypeIndex, 10);
    EXPECT_FALSE(test::LoggedWith("beyond the catalogue"));
}

// The G-code editor's save reloads the program through the wiring's Reload3D.
TEST_F(JobLoads, TheEditorsSaveReloadsTheProgram) {
    InstallReload3D(Reload3D);
    dir.Write("part.nc", kProgram);
    Load3DMnuClick(dir.File("part.nc"));
    op.Then(MrYes, {}, ConfirmDialogName);
    ASSERT_TRUE(GcodeEditorSave(GcodeEditorLoad(), "T2\nG0 X7 Y7 Z5\nG1 X8 F50\n"));
    EXPECT_NE(NcLineList.Head().Text().find("T2"), std::string_view::npos);
    EXPECT_EQ(test::SysLinesWith("Sys:Parse NC Start").size(), 2u);
    EXPECT_EQ(LoadedJob.ExtentsWcsMin.X, 7);
    EXPECT_EQ(UiMode, UiIdle);
}

// The operator switched a tool's layer off (its part is done) and corrects
// the program in the editor: the reload keeps that layer off, so Start does
// not machine it again; a tool the edit brings in runs, as after any load.
TEST_F(JobLoads, TheEditorsSaveKeepsTheLayersTheOperatorSwitchedOff) {
    InstallReload3D(Reload3D);
    dir.Write("two.nc", "T1\nG0 X0 Y0 Z5\nG1 X5 F50\nT2\nG0 X9 Y9 Z5\nG1 X10 F50\n");
    Glob.OnLoadOn = 1;  // as shipped: every layer runs after a load
    Load3DMnuClick(dir.File("two.nc"));
    ASSERT_EQ(Glob.Layer[1].Run, 1);
    Glob.Layer[1].Run = 0;
    op.Then(MrYes, {}, ConfirmDialogName);
    ASSERT_TRUE(GcodeEditorSave(GcodeEditorLoad(),
                                "T1\nG0 X0 Y0 Z5\nG1 X6 F50\nT2\nG0 X9 Y9 Z5\nG1 X10 F50\nT3\nG0 X1 Y1 Z5\n"));
    EXPECT_EQ(Glob.Layer[1].Run, 0) << "the layer switched off runs again";
    EXPECT_EQ(Glob.Layer[2].Run, 1);
    EXPECT_EQ(Glob.Layer[3].Run, 1) << "the tool the edit brought in";
    bool t1Runs = false;
    for (std::string_view text : NcRunList) t1Runs |= text.find("X6") != std::string_view::npos;
    EXPECT_FALSE(t1Runs) << "the run list holds the switched-off tool's lines";
}

// A real program opened from the menu as a new user would: its paths reach
// the view and its extents the panel.
TEST_F(JobLoads, ACorpusProgramFromTheMenuShowsItsPathsAndExtents) {
    const auto files = test::CorpusFiles("gcode");
    if (files.empty()) GTEST_SKIP() << "no corpus";
    std::string file;
    for (const auto& f : files)
        if (f.filename() == "straightcoding_circles_with_R.nc") file = f.string();
    ASSERT_FALSE(file.empty());
    Glob.UseGL = 1;
    Glob.GLVBlockSize = 600000;  // the shipped configuration's
    ViewPathSinkScope sink(JobViewPaths());
    Choose(file, 1);
    Load3DMnuClick();
    EXPECT_FALSE(NcLineList.Empty());
    EXPECT_FALSE(JobPaths.UsedLayers.empty());
    int feeds = 0;
    for (int layer : JobPaths.UsedLayers) feeds += JobPaths.Layers[static_cast<size_t>(layer)].Feed.Count;
    EXPECT_GT(feeds, 0);
    EXPECT_GT(LoadedJob.ExtentsWcsMax.X, LoadedJob.ExtentsWcsMin.X);
    bool extentsShown = false;
    for (const auto& s : op.shown) extentsShown |= s.target == "MinMaxView";
    EXPECT_TRUE(extentsShown);
}

// A real plot opened from the menu lands in the 2D view with its program.
TEST_F(JobLoads, ACorpusPlotFromTheMenuOpensIntoTheView) {
    const auto files = test::CorpusFiles("hpgl");
    if (files.empty()) GTEST_SKIP() << "no corpus";
    std::string file;
    for (const auto& f : files)
        if (f.extension() == ".plt" && file.empty()) file = f.string();
    ASSERT_FALSE(file.empty());
    Choose(file, 1);
    op.Then(MrYes, {}, "THPInputDialog");
    Load2DMNUClick();
    EXPECT_NE(DrawingList.Head, nullptr);
    EXPECT_NE(ViewList.Head, nullptr);
    EXPECT_TRUE(DrawingProgramGenerated());
    EXPECT_GT(LoadedJob.ExtentsWcsMax.X, LoadedJob.ExtentsWcsMin.X);
    EXPECT_TRUE(test::Logged("Usr:Load 2D End"));
}


// Load after load, of every kind and back again: each load frees the job
// before it, whether its view held the drawing's own records (a plot, a
// drill file), copies of them (a drawing with a group) or a program's
// preview; the sanitizers tell a record freed twice or left behind.
TEST_F(JobLoads, LoadAfterLoadOfEveryKindFreesTheJobBefore) {
    struct Case {
        const char* file;
        bool drawing;
        size_t viewRecords;  // what the view holds after the load
        bool shared;         // the view holds the drawing's own records
    };
    const Case cases[] = {
        {"plate.plt", true, 1, true},  {"group.ydf", true, 2, false}, {"part.nc", false, 1, false},
        {"holes.drl", true, 2, true},  {"plate.plt", true, 1, true},  {"part.nc", false, 1, false},
        {"group.ydf", true, 2, false}, {"holes.drl", true, 2, true},  {"group.ydf", true, 2, false},
    };
    Glob.UseGL = 1;
    Glob.GLVBlockSize = 600000;
    ViewPathSinkScope sink(JobViewPaths());
    dir.Write("plate.plt", kPlot);
    dir.Write("holes.drl", "M48\nMETRIC\n%\nT1\nX10.0Y10.0\nX20.0Y15.0\nM30\n");
    dir.Write("part.nc", kProgram);
    dir.Write("group.ydf",
              "OBJECTS\r\n  POINT\r\n    Layer=T1\r\n    Start x=1 y=2\r\n  ENDPOINT\r\n"
              "  GROUP\r\n    POINT\r\n      Layer=T2\r\n      Start x=7 y=8\r\n    ENDPOINT\r\n  ENDGROUP\r\n"
              "ENDOBJECTS\r\nEOF\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.drawing)
            Load2DMNUClick(dir.File(c.file));
        else
            Load3DMnuClick(dir.File(c.file));
        EXPECT_EQ(LoadedJob.JobFileName, dir.File(c.file));
        EXPECT_EQ(DrawingList.Head != nullptr, c.drawing);
        size_t view = 0;
        for (const EntityRecord* r = ViewList.Head; r; r = r->Next) ++view;
        EXPECT_EQ(view, c.viewRecords);
        EXPECT_EQ(ViewSharesDrawing(), c.shared);
    }
    EXPECT_TRUE(op.questions.empty());
}

}  // namespace
}  // namespace tolvex
