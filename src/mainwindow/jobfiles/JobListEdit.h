#pragma once
#include <array>
#include <string>
#include <vector>

#include "mainwindow/joblist/JobList.h"

namespace tolvex {

// The job-list dialog's side in the core: its working copy of the jobs, the
// grid it shows, and its commands. The dialog forms are TJobListdialog and
// TNewJobDialog; the main window's menu "Job list" asks the first.
constexpr const char* JobListDialogName = "TJobListdialog";
constexpr const char* NewJobDialogName = "TNewJobDialog";

// The working copy and the job the job dialog edits.
struct TJobListEdit {
    JobSlots Jobs = EmptyJobSlots();
    int EditedJob = 0;
    bool FullPath = false;  // the dialog's own "Zobrazovat celou cestu k souborům"
};
extern TJobListEdit JobListEdit;

// The grid: a header row and one row per non-empty job, in job order, so
// that row r is job r.
constexpr int JobGridColumns = 5;
using JobGridRow = std::array<std::string, JobGridColumns>;
JobGridRow JobGridHeader();
std::vector<JobGridRow> JobGridRows();

// The menu command: the dialog, then the check and the view lines whatever
// closed it.
void JoblistMNUClick();

// The dialog's show and its OK (the working copy becomes the list).
void JobListDialogShow();
void JobListDialogOk();
void JobListDialogCancel();
void JobListDialogClose();

// What the job dialog opens with.
struct JobDialogSetup {
    std::string file;
    bool fileEnabled = true;
    std::vector<std::string> events;  // "Nepoužito", then "<n>) <name>"
    int eventIndex = 0;
    bool eventsEnabled = false;
    std::string cycles;
    bool firstTc = false, byOneTool = false, showNotes = false;
    bool toolBoxesEnabled = true;  // off with an automatic tool changer
};
// What the operator gave in it.
struct JobDialogInput {
    std::string file;
    int eventIndex = 0;
    std::string cycles;
    bool firstTc = false, byOneTool = false, showNotes = false;
};

// Add: false when the list is full (6016, message 267); else the setup of
// a new job in EditedJob.
bool AddJobSetup(JobDialogSetup& setup);
// Edit of grid row `row`: false for the header and an empty slot (6016,
// message 268 for the slot).
bool EditJobSetup(int row, JobDialogSetup& setup);
// The job dialog's OK: the values into EditedJob; false (with its message)
// when they are refused. A file that does not exist changes nothing.
bool TakeJobValues(const JobDialogInput& input);
// The job dialog closed (OK taken or Cancel): its end lines.
void EndJobDialog(bool add, bool ok);
// The cycle-count edit's keypad on a touch panel: the text it gives back.
std::string CycleKeypadText(const std::string& keypadText);
// What the job dialog opens with, while it is asked.
extern JobDialogSetup JobDialogShown;
// The dialog's Add and Edit (button, or a double click: on an empty row it
// adds): the job dialog is asked, and its OK takes the values
// (TakeJobValues) before it closes.
void AddJobCommand();
void EditJobCommand(int row, bool doubleClick = false);
// Delete of grid row `row`: later jobs move up.
void DeleteJob(int row);
// Load and Save of the dialog (open and save dialogs asked through the seam).
void LoadJobListCommand();
void SaveJobListCommand();
// The job dialog's file pick ("" when cancelled).
std::string PickJobFile(const std::string& current);

}  // namespace tolvex
