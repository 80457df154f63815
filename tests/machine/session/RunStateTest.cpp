#include "machine/session/RunState.h"

#include <gtest/gtest.h>

#include "base/runstate/Diagnostics.h"
#include "comm/link/LinkState.h"
#include "comm/units/UnitReports.h"
#include "job/program/LoadedJob.h"
#include "job/ViewState.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex {
namespace {

// The state that a run changes outside the configuration goes back to what
// the program starts with, so that neither a later run nor a later test sees
// the job, the view, the units' reports or the switches of an earlier one.
TEST(RunStateTest, ResetPutsTheRunTimeRecordsBackToTheirStart) {
    LoadedJob.JobFileName = "/jobs/part.nc";
    LoadedJob.ExtentsWcsMax = {10, 20, 30, 0};
    LoadedJob.MinMaxOk = LoadedJob.DrawingLoaded = LoadedJob.JobWithoutRotaryFeed = 1;
    ViewState.View2DDirty = 0;
    ViewState.View2DHistoryCount = 8;
    ViewState.CamDist = -5;
    ViewState.PanFactors = {1, 1, 1, 1};
    ViewState.ViewMode = 3;
    ViewState.GLPathAsPoints = ViewState.GlActive = 1;
    UnitReports.Ip2Id = "12345678";
    UnitReports.Ip3Ver = "IP171B/100";
    UnitReports.ProbeMeaCount = 77;
    UnitFeatures.JerkAvailable = UnitFeatures.NewGlobZAvailable = UnitFeatures.SpindleFreqOutput = 1;
    ComErrReport = LogComErrors = 1;
    DebugMode = 1;

    ResetRunState();

    EXPECT_EQ(LoadedJob.JobFileName, "");
    EXPECT_EQ(LoadedJob.ExtentsWcsMax.Z, 0);
    EXPECT_EQ(LoadedJob.MinMaxOk + LoadedJob.DrawingLoaded + LoadedJob.JobWithoutRotaryFeed, 0);
    // A new 2D picture is drawn, the camera stands back 100 mm from the top view.
    EXPECT_EQ(ViewState.View2DDirty, 1);
    EXPECT_EQ(ViewState.View2DHistoryCount, 0);
    EXPECT_EQ(ViewState.CamDist, -100);
    EXPECT_EQ(ViewState.PanFactors[1], 1);
    EXPECT_EQ(ViewState.PanFactors[2], -1);
    EXPECT_EQ(ViewState.ViewMode, 1);
    EXPECT_EQ(ViewState.GLPathAsPoints + ViewState.GlActive, 0);
    // No unit answered yet.
    EXPECT_EQ(UnitReports.Ip2Id, "00000000");
    EXPECT_EQ(UnitReports.Ip3Id, "00000000");
    EXPECT_EQ(UnitReports.Ip3Ver, "");
    EXPECT_EQ(UnitReports.ProbeMeaCount, 0);
    EXPECT_EQ(UnitFeatures.JerkAvailable + UnitFeatures.NewGlobZAvailable + UnitFeatures.SpindleFreqOutput, 0);
    EXPECT_EQ(ComErrReport + LogComErrors, 0);
    EXPECT_EQ(DebugMode, 0);
}

}  // namespace
}  // namespace tolvex
