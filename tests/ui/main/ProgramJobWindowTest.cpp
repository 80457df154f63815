#include "ui/main/ProgramJobWindow.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "cam/files/MillSetFile.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// The milling set's name is the main window's own; what is not built yet
// still reaches the stand-in.
TEST(ProgramJobWindow, NamesTheLoadedSetAndPassesTheRestOn) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    InstallJobWindow(&TheProgramJobWindow());
    EXPECT_EQ(MainJobWindow().MillingSetName(), "");
    SetFileName = "/prog/TOOL/deska.set";
    EXPECT_EQ(MainJobWindow().MillingSetName(), "/prog/TOOL/deska.set");
    MainJobWindow().ShowTool("T3");
    EXPECT_TRUE(MainJobWindow().CheckPlasmaSetPar(1));
    EXPECT_FALSE(MainJobWindow().JobListRunning());
    InstallJobWindow(nullptr);
    EXPECT_EQ(MainJobWindow().MillingSetName(), "");
    EXPECT_TRUE(test::Logged("Dbg:Main window stand-in: tool T3"));
}

}  // namespace
}  // namespace tolvex
