/*
 * Runs the G-code editor's load, reread, save and cancel functions on real files in a temporary
 * folder and checks what is left on disk, in the log and before the operator. The fixture names
 * the program through LoadedJob.JobFileName, and the editor functions find it there. Their
 * questions reach a scripted operator, which gives the prepared answers while the recorder notes
 * UiMode. The reload after a save ends in a hook that only stores the path. UiMode, the log, the
 * job name and the hook are global, so the fixture sets them up anew for each test.
 */
#include "job/program/GcodeEditor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// What the operator saw, with the activity mode at each question and display.
class ModeRecorder final : public Operator {
public:
    Answer Ask(const Question& q) override {
        modes.push_back(UiMode);
        return script.Ask(q);
    }
    void ProcessMessages() override {}
    void Show(Display what, const std::string& text) override {
        modes.push_back(UiMode);
        script.Show(what, text);
    }
    test::ScriptedOperator script;
    // One list for questions, displays and the fixture's reload hook, in the order they happen. A
    // confirmed save leaves two entries, the confirmation's and then the reload's.
    std::vector<int> modes;
};

class GcodeEditor : public testing::Test {
protected:
    GcodeEditor() : scope_(op) {
        // Logged searches the whole ring, where a line from an earlier test would count as a hit,
        // so the size goes to zero before it is set to 100.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        UiMode = UiIdle;
        LoadedJob.JobFileName = dir.File("part.nc");
        InstallReload3D([this](const std::string& path) {
            op.modes.push_back(UiMode);
            reloads.push_back(path);
        });
    }
    ~GcodeEditor() override {
        UiMode = UiIdle;
        // The installed hook holds a pointer to this fixture and must not outlive it.
        InstallReload3D({});
    }

    // Compares only the end of each line, so whatever the log puts before the text does not
    // matter. For a line of 30 characters and the 10 of "Usr:Reread" the comparison starts at 20;
    // the size check keeps that subtraction from wrapping on shorter lines.
    bool Logged(const std::string& text) const {
        for (const auto& line : Log.SysRing().lines)
            if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
                return true;
        return false;
    }
    bool Reloaded() const {
        for (const auto& path : reloads)
            if (path == LoadedJob.JobFileName) return true;
        return false;
    }

    std::vector<std::string> reloads;

    test::TempProgDir dir;
    ModeRecorder op;

private:
    // Declared after op because members are destroyed in reverse order: the scope ends while op
    // still exists.
    OperatorScope scope_;
};

TEST(GcodeEditorText, MemoTextAndFileTextKeepTheFileLineEnds) {
    // The round trip is not always byte for byte: a last line without an end gains one, in the
    // file's own style, or LF when the file has no line end to copy. An empty file stays empty.
    struct Case {
        const char* name;
        std::string file;
        std::string memo;
        std::string written;  // the memo written back unchanged
    } const cases[] = {
        {"CR LF", "G0 X1\r\nG1 Y2\r\n", "G0 X1\nG1 Y2\n", "G0 X1\r\nG1 Y2\r\n"},
        {"LF", "G0 X1\nG1 Y2\n", "G0 X1\nG1 Y2\n", "G0 X1\nG1 Y2\n"},
        {"last line without end", "G0 X1\r\nM30", "G0 X1\nM30", "G0 X1\r\nM30\r\n"},
        {"empty", "", "", ""},
        {"one line", "M30", "M30", "M30\n"},
        {"Windows-1250 comment", "(\x9e\xe1k)\r\n", "(žák)\n", "(žák)\r\n"},
    };
    for (const Case& c : cases) {
        std::string lineEnd;
        const std::string memo = FileTextToMemo(c.file, lineEnd);
        EXPECT_EQ(memo, c.memo) << c.name;
        EXPECT_EQ(MemoToFileText(memo, lineEnd), c.written) << c.name;
    }
}

TEST_F(GcodeEditor, LoadingShowsTheFileAndRereadDiscardsTheEdits) {
    dir.Write("part.nc", "G0 X1\r\nM30\r\n");
    GcodeEditorText t = GcodeEditorLoad();
    EXPECT_EQ(t.path, LoadedJob.JobFileName);
    EXPECT_EQ(t.caption, "Editace G-kódu:part.nc");
    EXPECT_EQ(t.text, "G0 X1\nM30\n");
    EXPECT_TRUE(Logged("Sys:EditGcodeDg Open"));

    dir.Write("part.nc", "G0 X2\n");
    t = GcodeEditorReread();
    EXPECT_EQ(t.text, "G0 X2\n");
    EXPECT_TRUE(Logged("Usr:Reread"));

    // A program that does not exist gives an empty text under its own caption, and no message is
    // scripted for it.
    LoadedJob.JobFileName = dir.File("missing.nc");
    t = GcodeEditorLoad();
    EXPECT_EQ(t.text, "");
    EXPECT_EQ(t.caption, "Editace G-kódu:missing.nc");
}

// A program that is there but does not read is told, not shown as an
// empty program the operator might take for the file.
TEST_F(GcodeEditor, AProgramThatDoesNotReadIsTold) {
    // A directory under the program's name exists but cannot be read as a file, whatever rights
    // the test runs with.
    std::filesystem::create_directory(dir.File("part.nc"));
    op.script.Then(MrOk, {}, MsgDialogName);
    const GcodeEditorText t = GcodeEditorLoad();
    EXPECT_EQ(t.text, "");
    EXPECT_TRUE(op.script.Done());
    ASSERT_EQ(op.script.TextsOf(MsgDialogName).size(), 1u);
    EXPECT_EQ(op.script.TextsOf(MsgDialogName)[0], Msg(26) + ": " + dir.File("part.nc"));
    EXPECT_TRUE(Logged("Err:Gcode read FAILED (" + dir.File("part.nc") + ") ErCode:Is a directory"));
}

TEST_F(GcodeEditor, OkKeepsABackupWritesTheEditsAndReloads) {
    dir.Write("part.nc", "G0 X1\r\nM30\r\n");
    // This backup is made read-only next, so the save has to replace a file it could not simply
    // open for writing.
    dir.Write("part.nc.bak", "older backup\r\n");
    ::chmod(dir.File("part.nc.bak").c_str(), 0444);
    // A drawing part.ydf beside it keeps its own last copy there.
    dir.Write("part.bak", "the drawing's backup\r\n");
    // Differs from the idle mode set by the fixture, so the last check tells restoring the earlier
    // mode from resetting to idle.
    UiMode = 7;
    op.script.Then(MrYes, {}, ConfirmDialogName);
    const GcodeEditorText t = GcodeEditorLoad();
    // The edits come with bare LF, and the CR LF of the loaded file has to return on disk.
    EXPECT_TRUE(GcodeEditorSave(t, "G0 X5\nM30\n"));
    EXPECT_EQ(dir.Read("part.nc"), "G0 X5\r\nM30\r\n");
    EXPECT_EQ(dir.Read("part.nc.bak"), "G0 X1\r\nM30\r\n");
    EXPECT_EQ(dir.Read("part.bak"), "the drawing's backup\r\n");
    EXPECT_FALSE(dir.Exists("part.nc.tmp"));
    EXPECT_TRUE(Reloaded());
    EXPECT_EQ(op.script.TextsOf(ConfirmDialogName),
              std::vector<std::string>{"Soubor:part.nc\r\n\r\njiž existuje, přepsat?"});
    // Saving and reloading run in the editor's mode, the mode before comes back.
    EXPECT_EQ(op.modes, (std::vector<int>{UiGcodeEditorSave, UiGcodeEditorSave}));
    EXPECT_EQ(UiMode, 7);
    EXPECT_TRUE(Logged("Usr:Use"));
    EXPECT_TRUE(Logged("Sys:EditGcodeDg Close"));
}

TEST_F(GcodeEditor, AMissingFileIsCreatedWithoutABackup) {
    op.script.Then(MrYes, {}, ConfirmDialogName);
    EXPECT_TRUE(GcodeEditorSave(GcodeEditorLoad(), "G0 X5"));
    // Nothing was loaded that could supply a line end, so the single line is closed with LF.
    EXPECT_EQ(dir.Read("part.nc"), "G0 X5\n");
    EXPECT_FALSE(dir.Exists("part.nc.bak"));
    EXPECT_TRUE(Reloaded());
}

TEST_F(GcodeEditor, TheConfirmationNamesTheFileInLowerCase) {
    // The folder is dropped, and lower case has to reach beyond ASCII, from Ž to ž.
    EXPECT_EQ(GcodeEditorConfirmText("/data/Jobs/PART Ž.NC"), "Soubor:part ž.nc\r\n\r\njiž existuje, přepsat?");
}

TEST_F(GcodeEditor, NoAtTheConfirmationTouchesNothing) {
    dir.Write("part.nc", "G0 X1\n");
    op.script.Then(MrNo, {}, ConfirmDialogName);
    EXPECT_FALSE(GcodeEditorSave(GcodeEditorLoad(), "G0 X5\n"));
    EXPECT_EQ(dir.Read("part.nc"), "G0 X1\n");
    EXPECT_FALSE(dir.Exists("part.nc.bak"));
    EXPECT_FALSE(Reloaded());
    EXPECT_EQ(UiMode, UiIdle);
}

TEST_F(GcodeEditor, CancelLogsAndLeavesTheFile) {
    dir.Write("part.nc", "G0 X1\n");
    EXPECT_EQ(GcodeEditorCancel(), MrCancel);
    EXPECT_TRUE(Logged("Usr:Cancel"));
    EXPECT_TRUE(Logged("Sys:EditGcodeDg Close:Cancel"));
    EXPECT_EQ(dir.Read("part.nc"), "G0 X1\n");
}

// Both ways a write can fail leave the program as it was and say so.
TEST_F(GcodeEditor, AFailedWriteLeavesTheProgramAndSaysSo) {
    struct Case {
        const char* name;
        bool readOnlyFolder;
    } const cases[] = {{"the temporary file cannot be made", false}, {"read-only folder", true}};
    for (const Case& c : cases) {
        test::TempProgDir folder;
        LoadedJob.JobFileName = folder.File("part.nc");
        folder.Write("part.nc", "G0 X1\n");
        if (c.readOnlyFolder) {
            ::chmod(folder.Path().c_str(), 0555);
            // Permissions do not hold back a privileged user.
            if (::access(folder.Path().c_str(), W_OK) == 0) {
                ::chmod(folder.Path().c_str(), 0755);
                continue;
            }
        } else {
            // A directory in the temporary file's place makes opening it fail even for a
            // privileged user, while the folder itself stays writable.
            std::filesystem::create_directory(folder.File("part.nc.tmp"));
        }
        // Each case gets its own recorder, installed over the fixture's until the end of the pass,
        // so the count of messages starts from zero.
        ModeRecorder local;
        OperatorScope scope(local);
        local.script.Then(MrYes, {}, ConfirmDialogName).Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(GcodeEditorSave(GcodeEditorLoad(), "G0 X5\n")) << c.name;
        ::chmod(folder.Path().c_str(), 0755);
        EXPECT_EQ(folder.Read("part.nc"), "G0 X1\n") << c.name;
        EXPECT_TRUE(local.script.Done()) << c.name;
        ASSERT_EQ(local.script.TextsOf(MsgDialogName).size(), 1u) << c.name;
        EXPECT_EQ(local.script.TextsOf(MsgDialogName)[0], Msg(351) + " " + LoadedJob.JobFileName) << c.name;
        // The system's error text differs between the cases, which shows that each failed for its
        // intended cause.
        EXPECT_TRUE(Logged("Err:NC write FAILED (" + LoadedJob.JobFileName + ") ErCode:" +
                           (c.readOnlyFolder ? "Permission denied" : "Is a directory")))
            << c.name;
        // The list belongs to the fixture and is not cleared between cases, so it must stay empty
        // through both.
        EXPECT_TRUE(reloads.empty()) << c.name;
        EXPECT_EQ(UiMode, UiIdle) << c.name;
    }
}

TEST_F(GcodeEditor, TheMainWindowOpensTheEditorModally) {
    // The editor window itself is put to the operator as a question, so the script can close it
    // with Cancel.
    op.script.Then(MrCancel, {}, EditGcodeDialogName);
    OpenGcodeEditor();
    ASSERT_EQ(op.script.questions.size(), 1u);
    EXPECT_EQ(op.script.questions[0].safeResult, MrCancel);
}

}  // namespace
}  // namespace tolvex
