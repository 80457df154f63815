/*
 * Turns a job list into a text file of key=value lines and reads it back. A FileName or PlcEvent
 * line opens the next slot, and the flag and cycle lines after it belong to that slot. A slot
 * holding both a file and an event is therefore read back as two neighbouring slots, in the same
 * order. Errors are logged and shown here; whether the files exist and the events can run is not
 * judged while loading.
 */
#include "mainwindow/joblist/JobListFile.h"

#include <cctype>
#include <vector>

#include "base/KeyValueSplit.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "dialogs/MessageBox.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr const char* kEol = "\r\n";

std::string Flag(bool on) { return on ? "TRUE" : "FALSE"; }

bool HasDriveLetter(const std::string& path) {
    // The cast matters for paths with accented letters: isalpha is undefined for a negative char.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// The path as the disk has it: as written when it exists, else the one
// spelling that matches without regard to case, else as written (the
// check then reports it missing).
std::string DiskPath(const std::string& path) {
    if (FileExists(path)) return path;
    const std::string found = FindPathNoCase(path);
    return found.empty() ? path : found;
}

// Changes value only on success, so a Cycles line that cannot be used leaves the job's default of
// 1.
bool NonNegativeNumber(const std::string& text, int32_t& value) {
    long double v = 0;
    if (ParseNumber(text, v, 1, false) != 1) return false;
    // The largest int32_t; converting anything greater would be undefined.
    if (v > 2147483647.0L) return false;
    value = static_cast<int32_t>(v);
    return true;
}

}  // namespace

std::string JobListText(const JobSlots& jobs) {
    std::string text = std::string(";TolvMill joblist file") + kEol;
    for (int i = 1; i <= JobListSize && i < static_cast<int>(jobs.size()); ++i) {
        const RJobListItem& job = jobs[static_cast<size_t>(i)];
        // The first empty slot ends the file, so jobs behind a gap are not written. A caller has
        // to keep the jobs in consecutive slots from 1.
        if (job.Empty()) break;
        if (!job.FileName.empty()) {
            text += "FileName=" + job.FileName + kEol;
            text += "  FirstTc=" + Flag(job.FirstTc) + kEol;
            text += "  ByOneTool=" + Flag(job.ByOneTool) + kEol;
            text += "  Cycles=" + std::to_string(job.Cycles) + kEol;
            text += "  ShowNotes=" + Flag(job.ShowNotes) + kEol;
        }
        // Follows the file's lines, because the file's cycles run before the event.
        if (job.PlcEvent >= 0) text += "PlcEvent=" + std::to_string(job.PlcEvent) + kEol;
    }
    return text;
}

// On failure the error is already logged and shown; false only tells the caller that the list is
// not saved.
bool SaveJobList(const std::string& path, const JobSlots& jobs) {
    if (const int err = ReplaceFileContent(path, JobListText(jobs), true); err != 0) {
        Log.AddSysLog("Err:JobList write FAILED (" + path + ") ErCode:" + SystemErrorText(err), 5164);
        ShowMsg(Msg(371) + path, MkError, MbOk);
        return false;
    }
    return true;
}

void LoadJobList(const std::string& path, JobSlots& jobs) {
    // Emptied before the read, so an unreadable file leaves an empty list and not the previous
    // one. Later errors keep the jobs read up to that point.
    jobs = EmptyJobSlots();
    std::vector<std::string> lines;
    if (const int err = ReadTextLines(path, lines); err != 0) {
        Log.AddSysLog("Err:Joblist read FAILED (" + path + ") ErCode:" + SystemErrorText(err), 5140);
        ShowMsg(Msg(346) + path, MkError, MbOk);
        return;
    }
    int count = 0;
    // The slot the flag lines apply to; 0 before the first job and after a
    // refused one, so that its flags do not land on the job before it.
    int current = 0;
    for (const std::string& line : lines) {
        std::string key, value;
        if (!SplitKeyValue(line, key, value)) continue;
        key = UpperCaseStr(key);
        const bool file = key == "FILENAME";
        int32_t event = 0;
        // A PLCEVENT line whose number cannot be used opens no slot.
        const bool plc = key == "PLCEVENT" && NonNegativeNumber(value, event);
        if (file || plc) {
            // Tested before the count rises: the 9999th job still gets its slot, while a 10000th
            // ends the load with the list full.
            if (count >= JobListSize) {
                Log.AddSysLog("Err:joblist is full", 6016);
                ShowMsg(Msg(267), MkError, MbOk);
                return;
            }
            if (file && HasDriveLetter(value)) {
                Log.AddSysLog("Err:Joblist read FAILED (" + path + ") ErCode:drive letter in " + value, 5140);
                ShowMsg(Msg(346) + path + "\n" + value, MkError, MbOk);
                current = 0;
                continue;
            }
            // Raised before use, so the first job lands in slot 1 and slot 0 stays unused. A
            // refused file takes no number, which keeps the slots without gaps.
            current = ++count;
            RJobListItem& job = jobs[static_cast<size_t>(current)];
            if (file)
                job.FileName = DiskPath(value);
            else
                job.PlcEvent = event;
            job.JobState = JobPending;
            continue;
        }
        // Skips flag lines that have no job to belong to.
        if (current == 0) continue;
        RJobListItem& job = jobs[static_cast<size_t>(current)];
        // Letter case does not matter, but any word other than TRUE, such as "yes" or "1",
        // switches the flag off.
        const bool on = UpperCaseStr(value) == "TRUE";
        if (key == "FIRSTTC")
            job.FirstTc = on;
        else if (key == "BYONETOOL")
            job.ByOneTool = on;
        else if (key == "SHOWNOTES")
            job.ShowNotes = on;
        else if (key == "CYCLES")
            NonNegativeNumber(value, job.Cycles);
    }
}

}  // namespace tolvex
