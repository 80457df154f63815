#include "mainwindow/jobfiles/CycleCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

class CycleCounterTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.File("Int"));
        Glob.ControllerId = "YKC 31/a";
    }
    std::string File() const { return dir.Read("Int/CycleCounter-YKC_31_a"); }
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

// The file is named after the controller's identity made safe for a file
// name; a job's line is replaced, not added again, and names of any length
// keep their lines.
TEST_F(CycleCounterTest, OneLinePerJobAndEveryOtherLineKept) {
    LoadedJob.JobFileName = "/jobs/deska.nc";
    SetCycleCounter(4);
    SetCycleCounter(5);
    EXPECT_EQ(File(), "/jobs/deska.nc=5\r\n");
    EXPECT_EQ(CycleCounterFile(), dir.File("Int/CycleCounter-YKC_31_a"));

    LoadedJob.JobFileName = "a.n";
    SetCycleCounter(GetCycleCounter("a.n") + 1);
    LoadedJob.JobFileName = "/jobs/deska.nc";
    SetCycleCounter(GetCycleCounter("/jobs/deska.nc") + 1);
    EXPECT_EQ(File(), "/jobs/deska.nc=6\r\na.n=1\r\n");
    EXPECT_EQ(GetCycleCounter("a.n"), 1);
    EXPECT_EQ(GetCycleCounter("/jobs/deska.nc"), 6);
    EXPECT_EQ(op.shown.back().target, "LabCycleCounter");
    EXPECT_EQ(op.shown.back().text, "0 0 0 6");
}

// The file system tells "A.NC" from "a.nc": each keeps its own count, read
// and written alike, so neither gains a second line.
TEST_F(CycleCounterTest, NamesAreComparedExactlyBothWays) {
    dir.Write("Int/CycleCounter-YKC_31_a", "/JOBS/A.NC=7\r\n/jobs/a=b.nc=2\r\n");
    EXPECT_EQ(GetCycleCounter("/jobs/a.nc"), 0);
    EXPECT_EQ(GetCycleCounter("/JOBS/A.NC"), 7);
    EXPECT_EQ(GetCycleCounter("/jobs/a=b.nc"), 2) << "the count follows the last \"=\"";
    LoadedJob.JobFileName = "/jobs/a.nc";
    SetCycleCounter(1);
    SetCycleCounter(2);
    EXPECT_EQ(File(), "/JOBS/A.NC=7\r\n/jobs/a=b.nc=2\r\n/jobs/a.nc=2\r\n");
}

TEST_F(CycleCounterTest, NothingWithoutALoadedJob) {
    LoadedJob.JobFileName.clear();
    SetCycleCounter(3);
    EXPECT_FALSE(dir.Exists("Int/CycleCounter-YKC_31_a"));
    EXPECT_TRUE(op.shown.empty());
    EXPECT_EQ(GetCycleCounter("x.nc"), 0);
}

TEST(CycleCounterText, FourDigitsOrAllOfThem) {
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {{0, "0 0 0 0"}, {12, "0 0 1 2"}, {9999, "9 9 9 9"}, {12345, "1 2 3 4 5"}};
    for (const auto& c : cases) EXPECT_EQ(CycleCounterText(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace tolvex
