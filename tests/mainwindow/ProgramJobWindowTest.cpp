#include "mainwindow/ProgramJobWindow.h"
#include "mainwindow/ylp/YlpScreen.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "cam/MillSetFile.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "mainwindow/panel/MainPanelView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tolvex {
namespace {

// The milling set's name, the plasma panel's check, the tool label, the
// notes and the panels after the run are the main window's own; what is not
// built yet still reaches the stand-in.
TEST(ProgramJobWindow, NamesTheLoadedSetAndPassesTheRestOn) {
    test::ScriptedOperator op;
    OperatorScope scope{op};
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    InstallJobWindow(&TheProgramJobWindow());
    EXPECT_EQ(MainJobWindow().MillingSetName(), "");
    SetFileName = "/prog/TOOL/deska.set";
    EXPECT_EQ(MainJobWindow().MillingSetName(), "/prog/TOOL/deska.set");
    MainJobWindow().ShowTool("T3");
    MainJobWindow().SetNotes("ostrá");
    MainJobWindow().SetYlpCell(1, 2, "A");
    ASSERT_GE(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[0].target, "LbTool");
    EXPECT_EQ(op.shown[0].text, "T3");
    EXPECT_EQ(op.shown[1].target, "MemoPozn");
    EXPECT_EQ(op.shown[1].text, "ostrá");
    op.Then(MrOk, {}, "TTolvMsgDialog");
    EXPECT_FALSE(MainJobWindow().CheckPlasmaSetPar(1)) << "an empty preset row is the panel's refusal";
    EXPECT_TRUE(test::Logged("Err:plasma preset for T1 is empty"));
    EXPECT_FALSE(MainJobWindow().JobListRunning());
    InstallJobWindow(nullptr);
    EXPECT_EQ(MainJobWindow().MillingSetName(), "");
    EXPECT_FALSE(test::Logged("Dbg:Main window stand-in: tool T3"));
    // The YLP screen's cell is the window's own now.
    EXPECT_FALSE(test::Logged("Dbg:Main window stand-in: YLP cell 1,2 A"));
    EXPECT_EQ(Ylp.Layer[2][1], "A");
}

// After the run the milling panel goes, the settings panel, the views and
// the menus come back.
TEST(ProgramJobWindow, PanelsAfterTheRun) {
    test::ScriptedOperator op;
    OperatorScope scope{op};
    MenuOff();
    TheProgramJobWindow().RestoreAfterRun();
    EXPECT_TRUE(MainPanelView.menus);
    std::vector<std::string> shown;
    for (const auto& s : op.shown) shown.push_back(s.target + "=" + s.text);
    for (const char* expected : {"PanelMill=", "TMainForm.PanelSetVisible=1", "RefBodView=", "MinMaxView=0"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end()) << expected;
}

}  // namespace
}  // namespace tolvex
