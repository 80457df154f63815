// The shipped configuration (data/Default.cfg) as the run command starts the
// program with it: a G-code program loaded from the file menu's path has its
// layers to run and a default feed the unit takes, so the cycle can start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "machine/executor/JobRun.h"
#include "platform/FileOps.h"
#include "machine/PlcSeam.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/jobfiles/JobLoads.h"

namespace tolvex {
namespace {

class ShippedSetup : public testing::Test {
protected:
    void SetUp() override {
        const char* data = std::getenv("TOLVEX_TEST_DATA");
        ASSERT_NE(data, nullptr);
        std::string text;
        ASSERT_EQ(ReadFileContent(std::string(data) + "/Default.cfg", text), 0);
        dir.Write("Default.cfg", text);
        dir.Write("Img/dezazaverazir.ysf", "");
        dir.Write("Int/.keep", "");
        dir.Write("Logs/.keep", "");
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(400);
        FileToParam(dir.File("Default.cfg"));
        Glob.ProgDir = dir.Path();
        // The file saves the logs as they are written; the tests keep them in memory.
        Glob.ImedSysLogSave = Glob.ImedSysLogFlush = Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
        UiMode = UiIdle;
        SaveGcodeCfg();
        InstallPlcEventRunner([](int) { return true; });
    }
    void TearDown() override {
        InstallPlcEventRunner({});
        FreeJobLists();
        NcLineList.Clear();
        NcRunList.Clear();
    }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// Two tools: every line, the tool words' included, is in the run list, so
// the cycle finds layers to machine; the program's feedless moves get a
// speed value the unit takes.
TEST_F(ShippedSetup, ALoadedProgramRunsAsShipped) {
    dir.Write("part.nc", "T1 M6\nG0 X1 Y2 Z5\nG1 X10 Y2 Z-1\nT2 M6\nG1 X20 Y5 Z-1\n");
    Load3DMnuClick(dir.File("part.nc"));
    ASSERT_GE(NcLineList.Count(), 5u);
    EXPECT_TRUE(Glob.Layer[1].Use && Glob.Layer[1].Run);
    EXPECT_TRUE(Glob.Layer[2].Use && Glob.Layer[2].Run);
    // The run list as the cycle's start builds it, from the flags the load left.
    BuildNcRunList(NcLineList, NcRunList);
    EXPECT_EQ(NcRunList.Count(), NcLineList.Count());
    EXPECT_GT(Glob.DefaultPosuv, 0);
    EXPECT_TRUE(DefaultFeedAccepted());
}

}  // namespace
}  // namespace tolvex
