#include "ui/main/ProgramJobWindow.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "cam/files/MillSetFile.h"
#include "dialogs/MessageBox.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// The milling set's name and the plasma panel's check are the main window's
// own; what is not built yet still reaches the stand-in.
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
    op.Then(MrOk, {}, "TTolvMsgDialog");
    EXPECT_FALSE(MainJobWindow().CheckPlasmaSetPar(1)) << "an empty preset row is the panel's refusal";
    EXPECT_TRUE(test::Logged("Err:plasma preset for T1 is empty"));
    EXPECT_FALSE(MainJobWindow().JobListRunning());
    InstallJobWindow(nullptr);
    EXPECT_EQ(MainJobWindow().MillingSetName(), "");
    EXPECT_TRUE(test::Logged("Dbg:Main window stand-in: tool T3"));
}

}  // namespace
}  // namespace tolvex
