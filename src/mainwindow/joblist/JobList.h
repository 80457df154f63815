#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The job list: several jobs run one after another by one cycle start, each
// an NC program file run a number of times, or a PLC event run once (or
// both: the file's cycles, then the event). Slots are numbered 1..9999.
constexpr int JobListSize = 9999;

// JobState values.
constexpr uint8_t JobUnused = 0;
constexpr uint8_t JobFailed = 1;
constexpr uint8_t JobPending = 2;
constexpr uint8_t JobDone = 3;

struct RJobListItem {
    std::string FileName;   // empty for a PLC job
    int32_t PlcEvent = -1;  // run after the file's cycles; -1 none
    int32_t Cycles = 1;
    bool FirstTc = true;    // the job's first tool change is carried out
    bool ByOneTool = false; // the one-tool mode the job runs in
    bool ShowNotes = false;
    uint8_t JobState = JobUnused;

    bool Empty() const { return FileName.empty() && PlcEvent == -1; }
};

// Slots 1..JobListSize; entry 0 is never used.
using JobSlots = std::vector<RJobListItem>;
JobSlots EmptyJobSlots();

struct TJobList {
    JobSlots Jobs = EmptyJobSlots();
    std::vector<std::string> ViewTexts = std::vector<std::string>(JobListSize + 1);
    bool Active = false;     // cycle start runs the list
    int32_t JobCount = 0;    // non-empty jobs found by the last check
    int32_t CurrentJob = 0;  // the job being run
};

extern TJobList RJobList;

// Every job emptied (ShowNotes kept), the view texts, Active and JobCount
// cleared, JobListOk set. The new job's defaults stay those of the
// configuration (Glob.JobListFullPath ...), also when a load calls it.
void InitJobList();

// Checks every non-empty job (a file must exist, a PLC job needs a loaded
// PLC and a non-empty event), counts them, sets JobListOk and activates
// the list when it holds a job; an active list drops the loaded job.
void CheckJobList();

// The job view's line of every non-empty job.
void BuildJobListTexts();

// A PLC configuration is named and loaded; an event has a body to run.
bool PlcLoaded();
bool PlcEventHasBody(int event);

// The texts of the job-list dialog and the view lines (section "[JoblistDg]").
extern std::string StrJobListJobname, StrJobListCycles, StrJobListFirstTc1, StrJobListByOneTool1, StrJobListNotes;
extern std::string StrJobListFile, StrJobListPlc, StrJobListFiles, StrJobListYes, StrJobListNo;
extern std::string StrJobListUnused, StrJobListEmptyPlcEvent, StrJobListNoPlc;

// The list and the dialog's working copy back to their state before the
// program ran (test isolation).
void ResetJobList();

}  // namespace tolvex
