// The demo jobs of data/demo, loaded as the operator loads them (the main
// window's loads, File menu's routines without the dialog) in a program
// folder set up with the shipped configuration and G-code settings: each
// loads whole, without a message, inside the demo machine's travel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "config/ConfigFile.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "config/DefaultRecord.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "mainwindow/view/MinMaxView.h"
#include "mainwindow/jobfiles/RunList.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

using test::ShippedFile;

size_t Count(const std::vector<std::string>& lines, const std::string& start) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.rfind(start, 0) == 0;
    return n;
}

class ShippedJobs : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("Default.cfg", ShippedFile("Default.cfg"));
        dir.Write("Gcode.gcfg", ShippedFile("Gcode.gcfg"));
        dir.Write("Img/dezazaverazir.ysf", "");
        dir.Write("Logs/.keep", "");
        dir.Write("Int/.keep", "");
        test::ResetToDefaults(dir.Path());
        FileToParam(dir.File("Default.cfg"));
        test::QuietLog();
        LoadGcodeCfg();
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(2000);
    }
    void TearDown() override {
        FreeJobLists();
        NcLineList.Clear();
        NcRunList.Clear();
        GcodeCfg = RGcodeCfg{};
    }

    // The demo job copied into the program folder, as an operator's file.
    std::string Demo(const std::string& name) {
        dir.Write("demo/" + name, ShippedFile("demo/" + name));
        return dir.File("demo/" + name);
    }

    // The job's extents inside the travel, in work coordinates as the
    // extents panel checks them, and no limit logged.
    void ExpectInsideTheTravel() {
        const AxisPos4 lo = GlobToLoc({0, 0, Glob.Limit[0][2], 0});
        const AxisPos4 hi = GlobToLoc({Glob.Limit[0][0], Glob.Limit[0][1], 0, 0});
        const AxisPos4& mn = LoadedJob.ExtentsWcsMin;
        const AxisPos4& mx = LoadedJob.ExtentsWcsMax;
        EXPECT_LE(mn.X, mx.X);
        EXPECT_LE(mn.Y, mx.Y);
        EXPECT_LE(mn.Z, mx.Z);
        EXPECT_GE(mn.X, lo.X);
        EXPECT_GE(mn.Y, lo.Y);
        EXPECT_GE(mn.Z, lo.Z);
        EXPECT_LE(mx.X, hi.X);
        EXPECT_LE(mx.Y, hi.Y);
        EXPECT_LE(mx.Z, hi.Z);
        const TMinMaxDisplay d = MinMaxView(false, true, 0);
        EXPECT_TRUE(d.startEnabled);
        EXPECT_EQ(LoadedJob.MinMaxOk, 1);
        EXPECT_FALSE(test::LoggedWith("Err:Lim."));
        EXPECT_FALSE(test::LoggedWith("Err:Toolpath out of limits"));
    }

    std::vector<std::string> Program() const {
        std::vector<std::string> lines;
        for (std::string_view l : NcLineList) lines.emplace_back(l);
        return lines;
    }

    size_t Entities() const {
        size_t n = 0;
        for (const EntityRecord* r = DrawingList.Head; r; r = r->Next) ++n;
        return n;
    }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The program opened through the open dialog as its filter offers it: the
// shipped mask takes the common program extensions.
TEST_F(ShippedJobs, TheProgramLoadsWholeInsideTheTravel) {
    const std::string filter = Open3DFilter(GcodeCfg.Extenze);
    for (const char* ext : {"*.nc", "*.ngc", "*.gcode", "*.tap", "*.cnc"})
        EXPECT_NE(filter.find(ext), std::string::npos) << ext;
    const std::string file = Demo("flange.nc");
    op.Then(Answer{MrOk, file, {"1"}}, OpenDialogName);
    Load3DMnuClick();
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
    EXPECT_EQ(LoadedJob.JobFileName, file);
    const std::vector<std::string> p = Program();
    EXPECT_EQ(Count(p, "T"), 2u);
    EXPECT_EQ(Count(p, "G2 "), 2u);  // the full circle as two halves
    EXPECT_EQ(Count(p, "G3 "), 4u);
    EXPECT_EQ(Count(p, "G4 X0.5"), 1u);
    EXPECT_EQ(Count(p, "G1 Z-4.0"), 2u);  // G81 at two holes
    EXPECT_EQ(Count(p, "G1 Z-6.0"), 2u);  // the G83 pecks' last, at two holes
    EXPECT_EQ(NcRunList.Count(), NcLineList.Count());
    ExpectInsideTheTravel();

    // The same program under another of the mask's extensions loads the same.
    const size_t lines = NcLineList.Count();
    dir.Write("demo/flange.ngc", ShippedFile("demo/flange.nc"));
    Load3DMnuClick(dir.File("demo/flange.ngc"));
    EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
    EXPECT_EQ(NcLineList.Count(), lines);
}

TEST_F(ShippedJobs, TheDrawingsLoadWholeInsideTheTravel) {
    struct Job {
        const char* file;
        size_t entities;
    } const jobs[] = {{"holes.drl", 7}, {"plate.plt", 3}, {"cover.ydf", 5}};
    for (const Job& j : jobs) {
        SCOPED_TRACE(j.file);
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(2000);
        const std::string file = Demo(j.file);
        Load2DMNUClick(file);
        EXPECT_TRUE(op.TextsOf(MsgDialogName).empty());
        EXPECT_EQ(LoadedJob.JobFileName, file);
        EXPECT_EQ(Entities(), j.entities);
        EXPECT_EQ(LoadedJob.DrawingLoaded, 1);
        ExpectInsideTheTravel();
    }
}

}  // namespace
}  // namespace tolvex
