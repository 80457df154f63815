/*
 * Lets the operator read and edit the text file of notes that belongs to the loaded job.
 * NotesMNUClick derives the file from LoadedJob.JobFileName, or takes the general file when no job
 * is loaded, passes its text through the dialog and writes the answer back to the same target. A
 * guarded PLC event runs before the reading and another after the writing, and a halt in either
 * ends the command.
 */
#include "mainwindow/jobfiles/JobNotes.h"

#include <vector>

#include "base/Log.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/io/GuardedPlcEvent.h"
#include "platform/FileOps.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr int kBeforeNotes = 188;
constexpr int kAfterNotes = 189;

// Joins the lines with "\n" between them and none after the last. A file that cannot be read gives
// an empty memo, just as an empty file does.
std::string ReadNotes(const std::string& file) {
    std::vector<std::string> lines;
    if (ReadTextLines(file, lines) != 0) return {};
    std::string memo;
    for (size_t i = 0; i < lines.size(); ++i) memo += (i ? "\n" : "") + lines[i];
    return memo;
}

// The memo's lines as a text file, each ended by CR LF.
std::string NotesFileText(const std::string& memo) {
    std::vector<std::string> lines;
    SplitLines(memo, lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string AskNotes(const std::string& memo, bool& ok) {
    Question q{NotesDialogName, memo};
    // Any result other than MrOk leaves ok false, and the caller then writes nothing.
    q.safeResult = MrCancel;
    const Answer a = Op().Ask(q);
    ok = a.result == MrOk;
    return a.text;
}

}  // namespace

std::string NotesFileOf(const std::string& jobFile) {
    const size_t slash = jobFile.find_last_of('/');
    size_t dot = jobFile.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash: "/a.b/job" has none and
    // becomes "/a.b/job.txt", while "/a.b/job.nc" loses ".nc" first.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = jobFile.size();
    if (LowerCaseStr(jobFile.substr(dot)) == ".txt") return {};
    return jobFile.substr(0, dot) + ".txt";
}

bool NotesFileExists(const std::string& jobFile) {
    const std::string notes = NotesFileOf(jobFile);
    return !notes.empty() && FileExists(jobFile) && FileExists(notes);
}

void NotesMNUClick() {
    Log.AddSysLog("Usr:NotesDg Start");
    if (RunGuardedPlcEvent(kBeforeNotes, StrOutIntNotesDg) == GuardedEnd::Halt)
        return Log.AddSysLog("Usr:NotesDg End (err)");
    const std::string& job = LoadedJob.JobFileName;
    const std::string general = Glob.ProgDir + GeneralNotesFile;
    std::string memo;
    if (job.empty()) {
        if (FileExists(general)) memo = ReadNotes(general);
    } else if (NotesFileExists(job)) {
        memo = ReadNotes(NotesFileOf(job));
    }
    bool ok = false;
    memo = AskNotes(memo, ok);
    // Empty when the loaded job is itself a ".txt" file; the window still opens, but the job file
    // is not overwritten with notes.
    const std::string target = job.empty() ? general : NotesFileOf(job);
    // A memo of blanks alone counts as empty and leaves the existing file as it is.
    if (ok && !target.empty() && !Trim(memo).empty()) {
        if (int err = ReplaceFileContent(target, NotesFileText(memo), true); err != 0)
            Log.AddSysLog("Err:Notes write FAILED (" + target + ") ErCode:" + SystemErrorText(err));
    }
    // Runs after a cancelled dialog too. The notes are already written by now, so a halt here
    // changes only the closing log line.
    if (RunGuardedPlcEvent(kAfterNotes, StrOutIntNotesDg) == GuardedEnd::Halt)
        return Log.AddSysLog("Usr:NotesDg End (err)");
    Log.AddSysLog("Usr:NotesDg End");
}

void ShowNotesAfterLoad() {
    if (Glob.ShowNotes && NotesFileExists(LoadedJob.JobFileName)) NotesMNUClick();
}

bool NotesDialogKeyCloses(int key, bool inMemo) {
    if (key == KeyEscape) return true;
    return key == KeyEnter && !inMemo;
}

}  // namespace tolvex
