/*
 * Keeps the global list of jobs, empties it, checks it and builds the lines shown for it.
 * CheckJobList settles the count, JobListOk and whether the list is active, and an active list
 * drops the loaded job. BuildJobListTexts changes only the view texts and uses the same two PLC
 * tests as the check, so both judge an event alike. The loops run over slots 1 to JobListSize, and
 * a job's view text has the same index as its slot.
 */
#include "mainwindow/joblist/JobList.h"

#include "base/AppState.h"
#include "base/FileNames.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcProgram.h"
#include "job/view/PathBuffers.h"
#include "job/view/ViewPaths.h"
#include "platform/FileOps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "job/program/LoadedJob.h"

namespace tolvex {

TJobList RJobList;

std::string StrJobListJobname = "Jméno akce";
std::string StrJobListCycles = "Obrob.";
std::string StrJobListFirstTc1 = "Provést 1. výměnu";
std::string StrJobListByOneTool1 = "Jedním nástrojem";
std::string StrJobListNotes = "Zobr.pozn";
std::string StrJobListFile = "Soubor:";
std::string StrJobListPlc = "Plc:";
std::string StrJobListFiles = "Yarvil Joblist Files";
std::string StrJobListYes = "ANO";
std::string StrJobListNo = "NE";
std::string StrJobListUnused = "Nepoužito";
std::string StrJobListEmptyPlcEvent = "Prazdná událost !!!";
std::string StrJobListNoPlc = "PLC není funkční !!!";

// One entry more than there are slots, so that slot 9999 is a valid index.
JobSlots EmptyJobSlots() { return JobSlots(JobListSize + 1); }

bool PlcLoaded() { return PlcCfgOk != 0 && !RPlc.PlcCfgName.empty(); }

// Accepts any number: -1 and numbers past the end of EventBodies give false. With three bodies,
// only 0, 1 and 2 can give true.
bool PlcEventHasBody(int event) {
    return event >= 0 && event < static_cast<int>(RPlc.EventBodies.size()) &&
           !RPlc.EventBodies[static_cast<size_t>(event)].empty();
}

void InitJobList() {
    for (int i = 1; i <= JobListSize; ++i) {
        RJobListItem& job = RJobList.Jobs[static_cast<size_t>(i)];
        // Held over the assignment of a default job, which resets every other field of the slot.
        const bool notes = job.ShowNotes;
        job = RJobListItem{};
        job.ShowNotes = notes;
        RJobList.ViewTexts[static_cast<size_t>(i)].clear();
    }
    RJobList.Active = false;
    RJobList.JobCount = 0;
    JobListOk = true;
    Log.AddSysLog("Sys:Init Joblist");
}

namespace {

// An active list stands for the job: what was loaded is dropped so that a
// cycle start cannot run it by mistake.
void DropLoadedJob() {
    GlClearPaths();
    GlClearDonePath();
    FreeJobLists();
    NcLineList.Clear();
    LoadedJob.DrawingLoaded = 0;
}

}  // namespace

// Empty slots are skipped rather than ending the check, so gaps are allowed. Each bad job is
// marked failed, logged and shown in its own message, and the check goes on to the next; jobs that
// pass keep their JobState.
void CheckJobList() {
    RJobList.JobCount = 0;
    JobListOk = true;
    for (int i = 1; i <= JobListSize; ++i) {
        RJobListItem& job = RJobList.Jobs[static_cast<size_t>(i)];
        if (job.Empty()) continue;
        // Counted before the tests, so failed jobs count too: three jobs with one file missing
        // give JobCount 3, an active list and JobListOk false.
        ++RJobList.JobCount;
        if (job.FileName.empty()) {
            // A slot that is not empty but has no file holds only an event, and that event must be
            // runnable. A slot with a file is tested for the file alone.
            if (PlcLoaded() && PlcEventHasBody(job.PlcEvent)) continue;
            JobListOk = false;
            job.JobState = JobFailed;
            Log.AddSysLog("Err:Joblist check PlcEvent=" + std::to_string(job.PlcEvent) + " is empty", 5009);
            ShowMsg(Msg(71) + "\n" + Msg(269), MkError, MbOk);
        } else if (!FileExists(job.FileName)) {
            JobListOk = false;
            job.JobState = JobFailed;
            Log.AddSysLog("Err:Joblist check file=" + job.FileName + " not exist", 5008);
            ShowMsg(Msg(270) + "\n" + job.FileName + "\n" + Msg(10), MkError, MbOk);
        }
    }
    RJobList.Active = RJobList.JobCount > 0;
    if (RJobList.Active) DropLoadedJob();
}

void BuildJobListTexts() {
    bool plcWarned = false;
    for (int i = 1; i <= JobListSize; ++i) {
        const RJobListItem& job = RJobList.Jobs[static_cast<size_t>(i)];
        std::string& text = RJobList.ViewTexts[static_cast<size_t>(i)];
        // Cleared before the empty test, so a slot emptied since the last call loses its old line.
        text.clear();
        if (job.Empty()) continue;
        if (!job.FileName.empty())
            text = StrJobListFile + (Glob.JobListFullPath ? job.FileName : FileNameOnly(job.FileName));
        // Without an event the file text stands. With one, the assignments below replace it, so a
        // job that has both shows its event.
        if (job.PlcEvent < 0) continue;
        const std::string plc = StrJobListPlc;
        if (PlcLoaded() && PlcEventHasBody(job.PlcEvent)) {
            text = plc + PlcEventName(job.PlcEvent);
        } else if (PlcLoaded()) {
            // The number is shown in place of a name: event 12 starts with "Plc:12) " under the
            // default texts.
            text = plc + std::to_string(job.PlcEvent) + ") " + StrJobListEmptyPlcEvent;
        } else {
            text = plc + std::to_string(job.PlcEvent) + ") " + StrJobListNoPlc;
            // One box for the whole list, not one per job.
            if (!plcWarned) ShowMsg(Msg(71) + "\n" + Msg(269), MkError, MbOk);
            plcWarned = true;
        }
    }
}

}  // namespace tolvex
