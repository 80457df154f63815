/*
 * Checks which program lines reach the run list and how a list of lines gets into a file. The
 * first test fills a source list, switches layers on or off through the shared Glob settings and
 * compares what BuildNcRunList keeps. The other two write lists, one in a single call and one line
 * by line through NcListFile, and compare the bytes on disk. Their failing writes also open a
 * message, so an answer has to be scripted before the call.
 */
#include "mainwindow/jobfiles/RunList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

struct RunListCase {
    const char* name;
    // Numbers of the layers set not to run; the test sets the rest of 1 to 64 to run.
    std::vector<int> layersOff;
    Lines source;
    Lines expected;
};
const RunListCase kCases[] = {
    {"a T word of a layer that is off drops the lines up to the next running T",
     {5},
     {"G0 X1", "T5", "G1 X2", "M3", "T6", "G1 X3", "T5", "G1 X4"},
     {"G0 X1", "T6", "G1 X3"}},
    {"lines before the first T word are kept", {1, 2}, {"G0 X1", "G1 Y1"}, {"G0 X1", "G1 Y1"}},
    {"T123 reads as tool 12", {12}, {"G0 X1", "T123", "G1 X2", "T1", "G1 X3"}, {"G0 X1", "T1", "G1 X3"}},
    {"a T after the comment's semicolon is no T word", {5}, {"G1 X1 ;T5", "G1 X2"}, {"G1 X1 ;T5", "G1 X2"}},
    {"a tool beyond 64 keeps the current flag", {5}, {"T5", "G1 X1", "T65", "G1 X2"}, {}},
    {"a T without digits keeps the current flag", {}, {"T", "G1 X1"}, {"T", "G1 X1"}},
};

TEST(RunList, FollowsTheLayersRunFlags) {
    for (const RunListCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Glob outlives a case, so every flag is set again here; otherwise a layer switched off by
        // one case would stay off in the next.
        for (int layer = 1; layer <= 64; ++layer) Glob.Layer[static_cast<size_t>(layer)].Run = 1;
        for (int layer : c.layersOff) Glob.Layer[static_cast<size_t>(layer)].Run = 0;
        NcLines source, run;
        for (const std::string& l : c.source) source.Append(l);
        // No expected list holds this line, so a build that appended without emptying its target
        // would fail in every case.
        run.Append("left from before");
        BuildNcRunList(source, run);
        Lines got;
        for (std::string_view t : run) got.emplace_back(t);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(RunList, WritesTheListLineByLineAndReportsAFailure) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    NcLines list;
    list.Append("G0 X1");
    list.Append("G1 Y2");
    EXPECT_TRUE(WriteNcListFile(dir.File("Control.nc"), list));
    EXPECT_EQ(dir.Read("Control.nc"), "G0 X1\r\nG1 Y2\r\n");
    EXPECT_TRUE(test::Logged("Sys:Control file write End"));

    // A folder of that name cannot be replaced by a file.
    const std::string folder = dir.File("Busy");
    // The inner folder makes Busy non-empty, so a plain remove could not clear the way for the
    // file either.
    std::filesystem::create_directories(folder + "/inside");
    op.Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(WriteNcListFile(folder, list));
    EXPECT_TRUE(test::LoggedWith("Err:Control file write End, FAILED (" + folder + ") ErCode:"));
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(351) + folder});
    EXPECT_TRUE(op.Done());
}

// The same file written as its lines come: nothing changes before Finish,
// the lines are numbered from 0 across the pieces, and a failure is told
// as the whole list's write tells it.
TEST(RunList, AFileWrittenAsItsLinesComeTakesPlaceAtItsFinish) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    dir.Write("Control.nc", "old\r\n");
    const std::string line(200, 'x');  // some ten thousand lines pass a piece's megabyte
    std::string expected;
    {
        NcListFile file(dir.File("Control.nc"), true);
        // With numbers and line ends the 6000 lines come to 1,246,890 bytes, more than one
        // megabyte, so the numbering has to carry on from piece to piece.
        for (size_t i = 0; i < 6000; ++i) {
            file.Add(line);
            expected += "N" + std::to_string(i) + " " + line + "\r\n";
        }
        EXPECT_EQ(file.Lines(), 6000u);
        EXPECT_EQ(dir.Read("Control.nc"), "old\r\n");
        EXPECT_TRUE(file.Finish());
    }
    EXPECT_EQ(dir.Read("Control.nc"), expected);
    {
        // Leaving this block destroys the writer without a Finish, and the added line must not
        // reach the existing file.
        NcListFile dropped(dir.File("Control.nc"), true);
        dropped.Add("G0 X1");
    }
    EXPECT_EQ(dir.Read("Control.nc"), expected) << "a file dropped before its finish took its place";

    const std::string folder = dir.File("Busy");
    std::filesystem::create_directories(folder + "/inside");
    op.Then(MrOk, {}, MsgDialogName);
    NcListFile busy(folder, false);
    busy.Add("G0 X1");
    EXPECT_FALSE(busy.Finish());
    EXPECT_TRUE(test::LoggedWith("Err:Control file write End, FAILED (" + folder + ") ErCode:"));
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(351) + folder});
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex
