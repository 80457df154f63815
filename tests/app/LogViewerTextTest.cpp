/*
 * Checks the log viewer from the formatting of lines up to the open window. FormatLogView gets
 * literal lines and is judged by text, indentation and colour. LogViewSource and ProgramLogViewer
 * work on the global Log instead, so their fixture empties and resizes its rings before each test.
 */
#include "app/LogViewerText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

std::vector<std::string> Texts(const std::vector<LogViewLine>& lines) {
    std::vector<std::string> out;
    for (const LogViewLine& l : lines) out.push_back(l.text);
    return out;
}

// Blue is the high byte and red the low one, 0xBBGGRR, which is why red is 0x0000FF and aqua
// 0xFFFF00.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kLime = 0x00FF00;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kAqua = 0xFFFF00;

TEST(LogViewerFormat, StartAndEndPairsNestAndShowWhite) {
    const std::vector<std::string> lines = {
        "[10:00:00.000] Sys:Init COM Start",
        "[10:00:00.001] Sys:Port open",
        "[10:00:00.002] Sys:Init COM End",
    };
    // The first flag keeps the time, the second the indentation.
    const std::vector<LogViewLine> shown = FormatLogView(lines, true, true);
    // One open Start puts one space after "Sys:" in the line between. The Start and End lines
    // themselves stand at the outer level.
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"[10:00:00.000] Sys:Init COM Start",
                                                      "[10:00:00.001] Sys: Port open",
                                                      "[10:00:00.002] Sys:Init COM End"}));
    EXPECT_EQ(shown[0].colour, kWhite);
    EXPECT_EQ(shown[1].colour, kLime);
    EXPECT_EQ(shown[2].colour, kWhite);

    // Time and indentation off: from the category on, the nesting still counted.
    EXPECT_EQ(Texts(FormatLogView(lines, false, false)),
              (std::vector<std::string>{"Sys:Init COM Start", "Sys:Port open", "Sys:Init COM End"}));
    // Two Starts are open at "deep", giving two spaces; after one End a single level is left,
    // giving one space.
    const std::vector<std::string> nested = {"[t] Sys:Outer loop Start", "[t] Sys:Inner loop Start", "[t] Sys:deep",
                                             "[t] Sys:Inner loop End", "[t] Sys:flat again?"};
    EXPECT_EQ(Texts(FormatLogView(nested, false, true))[2], "Sys:  deep");
    EXPECT_EQ(Texts(FormatLogView(nested, false, true))[4], "Sys: flat again?");
}

TEST(LogViewerFormat, ColoursByCategoryAndContentTheLaterMatchWinning) {
    struct Case {
        const char* line;
        int32_t colour;
    };
    const Case cases[] = {
        {"[t] Err:Load HWlist FAILED", kRed},
        {"[t] Dbg:Trace", 0xFF00FF},
        {"[t] Usr:Ok", 0x00BBFF},
        {"[t] Sys:PLC RESULT=1", 0x00FFFF},
        {"[t] Sys:StartPlcEvent 12", kAqua},
        {"[t] Err:Homing End", kWhite},  // " END" after the sixth character wins over the category
        {"[t] Sys:plain", kLime},
    };
    // Each line is formatted alone, so "Homing End" turns white even without a Start before it.
    for (const Case& c : cases) EXPECT_EQ(FormatLogView({c.line}, true, true)[0].colour, c.colour) << c.line;
}

TEST(LogViewerFormat, ADateSeparatorResetsTheNesting) {
    const std::vector<std::string> lines = {"[t] Sys:Job run Start", "[t] Sys:-----[13.12.2026]-----", "[t] Sys:next"};
    // "Job run" is never ended, so without the reset the last line would read "Sys: next".
    EXPECT_EQ(Texts(FormatLogView(lines, false, true))[2], "Sys:next");
}

class LogViewerSource : public testing::Test {
protected:
    void SetUp() override {
        // Size 0 drops the lines left by earlier tests. The ring of 6 is then small enough for
        // eight lines to overflow it.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(6);
        Log.SetComLogSize(0);
        Log.SetComLogSize(10);
    }
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

TEST_F(LogViewerSource, NewestLinesOldestFirstThroughTheLogsFilter) {
    for (int i = 1; i <= 8; ++i) Log.AddSysLog((i % 3 == 0 ? "Err:line " : "Sys:line ") + std::to_string(i));
    Log.AddComLog("COM out 0I1");
    // A ring of 6 holds lines 3..8; the newest 4 of them are 5..8.
    std::vector<std::string> sys = LogViewSource(LogViewSys, 4);
    // ASSERT keeps front and back from being called on an empty vector.
    ASSERT_EQ(sys.size(), 4u);
    EXPECT_NE(sys.front().find("line 5"), std::string::npos);
    EXPECT_NE(sys.back().find("line 8"), std::string::npos);
    // More asked than the ring holds: all of it.
    EXPECT_EQ(LogViewSource(LogViewSys, 100).size(), 6u);
    const std::vector<std::string> errors = LogViewSource(LogViewErr, 100);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Err:line 3"), std::string::npos);
    EXPECT_NE(errors[1].find("Err:line 6"), std::string::npos);
    const std::vector<std::string> com = LogViewSource(LogViewCom, 100);
    ASSERT_EQ(com.size(), 1u);
    EXPECT_NE(com[0].find("COM out 0I1"), std::string::npos);
}

TEST_F(LogViewerSource, TheOpenViewerFollowsTheLogAndItsPressedButton) {
    ProgramLogViewer viewer;
    InstallLogViewer(&viewer);
    Glob.MaxShowLogCount = 100;
    Glob.ControllerId = "10000001";
    EXPECT_FALSE(viewer.Visible());
    viewer.Open();
    EXPECT_TRUE(viewer.ViewButtonDown(LogViewSys));
    viewer.FillLogView(LogViewErr);
    EXPECT_FALSE(viewer.ViewButtonDown(LogViewSys));
    const size_t before = viewer.Lines().size();
    Log.AddSysLog("Err:new failure", 1);
    // The rise by one needs room in the ring: with six error lines in it, a new one would push out
    // an old one and the count would stay.
    EXPECT_EQ(viewer.Lines().size(), before + 1) << "the log refills the shown error log";
    EXPECT_NE(viewer.Lines().back().text.find("new failure"), std::string::npos);
    viewer.Close();
    EXPECT_FALSE(viewer.Visible());
    // The error log was the last one chosen, yet a closed viewer reports its button as not
    // pressed.
    EXPECT_FALSE(viewer.ViewButtonDown(LogViewErr));
    // The installed pointer refers to a local variable, so it is withdrawn before the viewer is
    // destroyed.
    InstallLogViewer(nullptr);
}

}  // namespace
}  // namespace tolvex
