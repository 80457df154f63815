#include "machine/executor/WorkTime.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/Cp1250Text.h"
#include "config/Glob.h"
#include "machine/executor/JobWindow.h"
#include "machine/ProgramState.h"
#include "platform/TextDecode.h"
#include "platform/WallClock.h"
#include "support/TempProgDir.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

LocalDateTime FixedNow() { return {2026, 3, 5, 7, 5, 9, 0}; }

// The YLP grid of a test: layers 2 and 5 marked to run.
class YlpGrid final : public JobWindow {
public:
    void StripClear() override {}
    void StripNewLine() override {}
    void StripWrite(const std::string&) override {}
    void SetNotes(const std::string&) override {}
    void ShowTool(const std::string&) override {}
    void SetYlpCell(int, int, const std::string&) override {}
    void SetYlpToolColour(int32_t) override {}
    void RestoreAfterRun() override {}
    bool JobListRunning() override { return false; }
    bool JobListFirstToolChange() override { return false; }
    bool CheckPlasmaSetPar(int) override { return true; }
    void PresetToLayer(int) override {}
    std::string MillingSetName() override { return "Set.set"; }
    YlpLayerRow YlpLayer(int layer) override {
        if (layer == 2) return {true, -3.5L, 20, 5, 4, 12000.7L};
        if (layer == 5) return {true, -12.25L, 100.5L, 10, 12, 800};
        return {};
    }
};

class WorkTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocalNowSource(&FixedNow);
        LoadedJob.JobFileName = "/jobs/Part.nc";
    }
    void TearDown() override {
        SetLocalNowSource(nullptr);
        InstallJobWindow(nullptr);
        ResetProgramState();
    }
    test::TempProgDir dir;
};

TEST_F(WorkTimeTest, ToolReportListsEachToolInOneColumn) {
    ToolWorkTime[3] = 90;    // 1.5 min
    ToolWorkTime[12] = 600;  // 10 min
    WriteWorkTimeByTool();
    WriteWorkTimeByTool();
    const std::string one =
        "\r\nFile:   /jobs/Part.nc Date: 05.03.2026 Time: 7:05:09\r\n"
        "T3     1.500[min] \r\n"
        "T12   10.000[min] \r\n"
        "Sum   11.500[min] \r\n";
    // Each run appends its report.
    EXPECT_EQ(dir.Read("WorkTime.txt"), one + one);
}

// A report goes on in the encoding its file was begun in: a file an older
// installation began in Windows-1250 stays in it (a job named in Czech
// comes out in its bytes, and the whole file reads back as one text), a new
// file and one begun in UTF-8 are UTF-8; neither ends mixed.
TEST_F(WorkTimeTest, ReportKeepsTheEncodingItsFileWasBegunIn) {
    const std::string earlier = "\r\nFile:   /jobs/Díl.nc Date: 04.03.2026 Time: 9:00:00\r\nSum    1.000[min] \r\n";
    LoadedJob.JobFileName = "/jobs/Žebro.nc";
    ToolWorkTime[3] = 90;
    const std::string report =
        "\r\nFile:   /jobs/Žebro.nc Date: 05.03.2026 Time: 7:05:09\r\n"
        "T3     1.500[min] \r\n"
        "Sum    1.500[min] \r\n";
    struct Case {
        const char* name;
        bool exists;
        std::string begun;     // the file's bytes before the run
        std::string expected;  // its bytes after
    };
    const Case cases[] = {
        {"begun in Windows-1250", true, Utf8ToCp1250(earlier), Utf8ToCp1250(earlier + report)},
        {"begun in UTF-8", true, earlier, earlier + report},
        {"new", false, "", report},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists) dir.Write("WorkTime.txt", c.begun);
        WriteWorkTimeByTool();
        const std::string bytes = dir.Read("WorkTime.txt");
        EXPECT_EQ(bytes, c.expected);
        EXPECT_EQ(DecodeTextFile(bytes), c.begun.empty() ? report : earlier + report);
        std::remove(dir.File("WorkTime.txt").c_str());
    }
}

TEST_F(WorkTimeTest, NoReportBelowAThousandthOfAMinute) {
    ToolWorkTime[1] = 0.05L;
    WriteWorkTimeByTool();
    WriteWorkTimeByLayer();
    EXPECT_FALSE(dir.Exists("WorkTime.txt"));
    EXPECT_FALSE(dir.Exists("WORKTIME.TXT"));
}

// Layers marked to run are listed whatever their time; the others are not.
TEST_F(WorkTimeTest, LayerReportListsTheLayersThatRan) {
    YlpGrid grid;
    InstallJobWindow(&grid);
    ToolWorkTime[5] = 120;
    ToolWorkTime[7] = 60;
    WriteWorkTimeByLayer();
    EXPECT_EQ(dir.Read("WORKTIME.TXT"),
              "/jobs/Part.nc Set.set 7:05:09 05.03.2026\r\n"
              "Nastr. Hloubka Posuv  DoRezu Rozdel. Otacky  Cas\r\n"
              "T2     -3.50   20.00   5.00     4    12000     0.000 minut\r\n"
              "T5    -12.25  100.50  10.00    12    800     2.000 minut\r\n"
              "Celkovy cisty cas obrabeni byl:                        3.00 minut\r\n"
              "\r\n");
}

}  // namespace
}  // namespace tolvex
