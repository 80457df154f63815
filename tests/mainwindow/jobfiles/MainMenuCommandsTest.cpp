/*
 * Clicks main menu commands and checks what they leave behind: machine events, flags, log lines,
 * dialogs asked and texts shown. The fixture installs two recording hooks, one filling events and
 * one filling shownByOneTool, and removes them in TearDown. Flags, lists and hooks are globals
 * shared between tests, so the fixture sets up its starting state before each test and empties the
 * job lists after it.
 */
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeEditor.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcProgram.h"
#include "job/readers/DrawingFileState.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "stats/StatsPages.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/panel/MainPanelView.h"

namespace tolvex {
namespace {

// Kept outside the fixture because the hook that fills it captures nothing; it outlives each test,
// so SetUp clears it.
std::vector<bool> shownByOneTool;

class MainMenuCommands : public testing::Test {
protected:
    void SetUp() override {
        InitMainTexts();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(200);
        UiMode = UiIdle;
        // Writing an empty .keep makes the Int and Logs folders exist in the temporary program
        // folder.
        dir.Write("Int/.keep", "");
        dir.Write("Logs/.keep", "");
        SaveGcodeCfg();
        shownByOneTool.clear();
        InstallByOneTool([](bool on) { shownByOneTool.push_back(on); });
        // The runner reads failing at the moment of each event, so a test can switch from success
        // to failure halfway through.
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            return !failing;
        });
    }
    void TearDown() override {
        // The runner holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        InstallPlcEventRunner({});
        InstallByOneTool(nullptr);
        AllOneToolMnuChecked = false;
        // No drawing or program is left for the next test.
        FreeJobLists();
        NcLineList.Clear();
        NcRunList.Clear();
    }

    test::TempProgDir dir;
    std::vector<int> events;
    bool failing = false;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The switch toggles with its event; a halting event puts the tick back.
TEST_F(MainMenuCommands, OneToolForEverythingTogglesWithItsEvents) {
    AllOneToolMnuClick();
    EXPECT_TRUE(AllOneToolMnuChecked);
    AllOneToolMnuClick();
    EXPECT_FALSE(AllOneToolMnuChecked);
    EXPECT_EQ(events, (std::vector<int>{209, 210}));
    EXPECT_EQ(shownByOneTool, (std::vector<bool>{true, false}));
    EXPECT_TRUE(test::Logged("Usr:ByOneTool=Yes"));
    EXPECT_TRUE(test::Logged("Usr:ByOneTool=No"));
    // op.shown collects the texts of all targets, so only those meant for this label are picked
    // out.
    const std::vector<std::string> labels = [&] {
        std::vector<std::string> l;
        for (const auto& s : op.shown)
            if (s.target == "YlpLblSpojeni") l.push_back(s.text);
        return l;
    }();
    EXPECT_EQ(labels, (std::vector<std::string>{"Spojit hladiny: ANO ", "Spojit hladiny: NE"}));
    // With the language file's texts the label speaks its language.
    ApplyMainTextLine("YLPSTRJOINYES", "Join layers: YES");
    // This third click ticks the switch again, and its text is already stored in op.shown when
    // InitMainTexts restores the built-in texts. The fourth click unticks it, so the failing case
    // below starts from off.
    AllOneToolMnuClick();
    InitMainTexts();
    EXPECT_EQ(op.shown.back().target, "YlpLblSpojeni");
    EXPECT_EQ(op.shown.back().text, "Join layers: YES ") << "the built-in text's closing blank kept";
    AllOneToolMnuClick();

    // With this set, a failed event stops the command, so the tick ends at off although the click
    // asked for on.
    RPlc.PlcErrStopMach = 1;
    failing = true;
    AllOneToolMnuClick();
    EXPECT_FALSE(AllOneToolMnuChecked);
    EXPECT_FALSE(shownByOneTool.back());
    EXPECT_TRUE(test::Logged("Sys:By one tool End (err)"));
}

// Without the layer dialog (its safe answer) event 198 runs and an NC job is
// read again with its layers kept.
TEST_F(MainMenuCommands, TheLayerDialogReloadsAnNcJob) {
    dir.Write("part.nc", "T3\nG0 X1 Y1 Z5\nG1 X5 F10\n");
    Load3DMnuClick(dir.File("part.nc"));
    // The two layers get opposite flags so that a reload resetting both to the same value,
    // whichever it is, would be noticed.
    Glob.Layer[3].Run = 1;
    Glob.Layer[4].Run = 0;
    // Drops whatever the load itself recorded, leaving only the events of the layer command.
    events.clear();
    op.Then(MrCancel, {}, ViewDialogName);
    UiMode = UiIdle;
    ToolParamMnuClick();
    EXPECT_EQ(events, (std::vector<int>{196, 198}));
    // One parse comes from the load above and the second from the reload, which proves that the
    // file was really read again.
    EXPECT_EQ(test::SysLinesWith("Sys:Parse NC Start").size(), 2u);
    EXPECT_EQ(Glob.Layer[3].Run, 1);
    EXPECT_EQ(Glob.Layer[4].Run, 0);
    // The kept run flag of layer 3 lets the whole program run.
    EXPECT_EQ(NcRunList.Count(), NcLineList.Count());
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(test::Logged("Usr:ToolParam End"));
}

// The windows of other areas are asked by name, with their log lines.
TEST_F(MainMenuCommands, TheWindowsAreAskedByName) {
    struct Case {
        void (*run)();
        const char* dialog;
        const char* start;
        const char* end;
    } const cases[] = {
        {SkutecnyCasMnuClick, TimeDialogName, "Usr:Time real Start", "Usr:Time real End"},
        {OdhadCasuMnuClick, LengthDialogName, "Usr:Time Aprox Start", "Usr:Time Aprox End"},
        {StatsMNUClick, StatsDialogName, "Usr:Stats Start", "Usr:Stats End"},
        {Edit3DMNUClick, EditGcodeDialogName, "Usr:Edit G-code Start", "Usr:Edit G-code End"},
    };
    // Each row queues one answer under its dialog's name; op.Done() then shows that the command
    // asked for that dialog and used the answer up. UiMode is set again for each row, so one that
    // ends in another mode does not disturb the next.
    for (const Case& c : cases) {
        op.Then(MrOk, {}, c.dialog);
        UiMode = UiIdle;
        c.run();
        EXPECT_TRUE(op.Done()) << c.dialog;
        EXPECT_TRUE(test::Logged(c.start)) << c.dialog;
        EXPECT_TRUE(test::Logged(c.end)) << c.dialog;
        EXPECT_EQ(UiMode, UiIdle) << c.dialog;
    }
}

// The click returns the picture for the state it has just entered: GcodeStep going from 0 to 1
// gives the "down" file, and going back to 0 gives the plain one. The path is made of ProgDir and
// the GuiStyle folder.
TEST_F(MainMenuCommands, SingleBlockTogglesWithItsPicture) {
    Glob.GuiStyle = "Std";
    EXPECT_EQ(SingleBlockMNUClick(), Glob.ProgDir + "Img/Std/SingleBlockBtn_down48x48.bmp");
    EXPECT_EQ(Glob.GcodeStep, 1);
    EXPECT_EQ(SingleBlockMNUClick(), Glob.ProgDir + "Img/Std/SingleBlockBtn48x48.bmp");
    EXPECT_EQ(Glob.GcodeStep, 0);
    EXPECT_TRUE(test::Logged("Usr:Single block On"));
    EXPECT_TRUE(test::Logged("Usr:Single block Off"));
}

}  // namespace
}  // namespace tolvex
