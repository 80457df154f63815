/*
 * Lets the operator edit the job list and the single jobs in it. The list dialog works on the copy
 * JobListEdit, taken from RJobList when it opens and written back only by Ok, so Cancel drops
 * every change. Adding or editing first picks a slot in EditedJob and fills a JobDialogSetup;
 * TakeJobValues later checks the input and stores it in that slot. Loading and saving a list file
 * also use the copy. Once the list dialog has ended, JoblistMNUClick checks the list and rebuilds
 * its texts.
 */
#include "mainwindow/jobfiles/JobListEdit.h"

#include "base/AppState.h"
#include "base/FileNames.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "platform/FileOps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/jobfiles/JobSaves.h"
#include "mainwindow/joblist/JobListFile.h"
#include "mainwindow/panel/MachineButtonSet.h"

namespace tolvex {

TJobListEdit JobListEdit;

void ResetJobList() {
    RJobList = TJobList{};
    JobListEdit = TJobListEdit{};
}

namespace {

std::string YesNo(bool on) { return on ? StrJobListYes : StrJobListNo; }

std::string EventText(int event) {
    if (!PlcLoaded()) return StrJobListNoPlc;
    // The closing quote here ends the one that JobGridRows opens in front of the event's text.
    return std::to_string(event) + ") " + PlcEventName(event) + "\"";
}

// Slots count from 1 to JobListSize, which leaves 0 free to mean no slot in EditedJob. The index
// is not checked, so callers have to keep to that range.
RJobListItem& Slot(int index) { return JobListEdit.Jobs[static_cast<size_t>(index)]; }

std::string JobListFilter() { return StrJobListFiles + " (*.yjf)|*.yjf"; }

// The folder and name of a ".yjf" named on the command line, else the
// program folder.
FileDialogRequest JobListFileRequest(const std::string& title) {
    FileDialogRequest r{title, Glob.ProgDir, "", JobListFilter(), 1};
    // Folder and name are replaced together, so the proposed name is not looked for in the wrong
    // folder.
    if (!StartVars.JobListName.empty()) {
        r.folder = StartVars.JobListPath;
        r.fileName = StartVars.JobListName;
    }
    return r;
}

JobDialogSetup CommonSetup() {
    JobDialogSetup s;
    // The unused entry takes position 0, which puts event n at position n + 1; EditJobSetup and
    // TakeJobValues convert by that one.
    s.events.push_back(StrJobListUnused);
    if (PlcLoaded()) {
        for (int i = 0; i < RPlc.EventCount; ++i) s.events.push_back(PlcEventLabel(i));
        s.eventsEnabled = true;
    }
    // With an automatic tool changer the two tool options cannot be chosen, and
    // ClearToolBoxesForChanger takes their ticks away.
    s.toolBoxesEnabled = !Glob.RVymenaNastroje.AutomatickaVymena;
    return s;
}

void ClearToolBoxesForChanger(JobDialogSetup& s) {
    // Has to run after the job's or the default values are filled in, since these would set the
    // ticks again.
    if (s.toolBoxesEnabled) return;
    s.firstTc = s.byOneTool = false;
}

}  // namespace

JobGridRow JobGridHeader() {
    return {StrJobListJobname, StrJobListCycles, StrJobListFirstTc1, StrJobListByOneTool1, StrJobListNotes};
}

std::vector<JobGridRow> JobGridRows() {
    std::vector<JobGridRow> rows;
    for (int i = 1; i <= JobListSize; ++i) {
        const RJobListItem& job = JobListEdit.Jobs[static_cast<size_t>(i)];
        // Empty slots give no row, so a row's number equals its slot only as long as no empty slot
        // lies between jobs.
        if (job.Empty()) continue;
        JobGridRow row;
        if (!job.FileName.empty()) {
            row[0] = StrJobListFile + "\"" + (JobListEdit.FullPath ? job.FileName : FileNameOnly(job.FileName)) + "\"";
            row[1] = std::to_string(job.Cycles) + "x";
            row[2] = YesNo(job.FirstTc);
            row[3] = YesNo(job.ByOneTool);
            row[4] = YesNo(job.ShowNotes);
        }
        // A job with both still gets its row, so that rows stay jobs.
        if (job.PlcEvent >= 0)
            row[0] += (row[0].empty() ? "" : " + ") + StrJobListPlc + "\"" + EventText(job.PlcEvent);
        rows.push_back(row);
    }
    return rows;
}

void JoblistMNUClick() {
    Log.AddSysLog("Usr:JobList Start");
    // The mode and the panel's button states are saved before the dialog and restored after it,
    // because the buttons are switched off meanwhile.
    const int mode = UiMode;
    CtrlBtnSave();
    CtrlBtnDisab();
    Question q;
    q.dialog = JobListDialogName;
    q.safeResult = MrCancel;
    Op().Ask(q);
    UiMode = mode;
    CtrlBtnRestore();
    // Runs after Cancel as well, since the answer is not looked at; the texts are then built from
    // the checked list.
    CheckJobList();
    BuildJobListTexts();
    Log.AddSysLog("Usr:JobList End");
}

void JobListDialogShow() {
    Log.AddSysLog("Sys:JoblistDg open");
    // From here on edits touch only this copy.
    JobListEdit.Jobs = RJobList.Jobs;
}

void JobListDialogOk() {
    Log.AddSysLog("Usr:Ok");
    RJobList.Jobs = JobListEdit.Jobs;
}

void JobListDialogCancel() { Log.AddSysLog("Usr:Cancel"); }
void JobListDialogClose() { Log.AddSysLog("Sys:JobListDg Close"); }

bool AddJobSetup(JobDialogSetup& setup) {
    Log.AddSysLog("Usr:Add Job Start");
    JobListEdit.EditedJob = 0;
    // The loop's own condition ends it at the first empty slot; EditedJob still 0 afterwards means
    // the list is full.
    for (int i = 1; i <= JobListSize && JobListEdit.EditedJob == 0; ++i)
        if (Slot(i).Empty()) JobListEdit.EditedJob = i;
    if (JobListEdit.EditedJob == 0) {
        Log.AddSysLog("Err:joblist is full", 6016);
        ShowMsg(Msg(267) + "\n" + Msg(154), MkError, MbOk);
        Log.AddSysLog("Usr:Add Job End");
        return false;
    }
    setup = CommonSetup();
    setup.cycles = std::to_string(Glob.JobListCyclesCntDef);
    setup.firstTc = Glob.JobListFirstTcDef;
    setup.byOneTool = Glob.JobListByOneToolDef;
    setup.showNotes = Glob.JobListShowNotesDef;
    // Set after CommonSetup, which switches the event box on when a PLC configuration is loaded; a
    // new job starts with it off.
    setup.eventsEnabled = false;
    ClearToolBoxesForChanger(setup);
    return true;
}

bool EditJobSetup(int row, JobDialogSetup& setup) {
    if (row < 1 || row > JobListSize) return false;
    Log.AddSysLog("Usr:Edit job Start");
    // Remembered for TakeJobValues, which gets no row of its own.
    JobListEdit.EditedJob = row;
    const RJobListItem& job = Slot(row);
    if (job.Empty()) {
        Log.AddSysLog("Err:No job selected", 6016);
        ShowMsg(Msg(268), MkError, MbOk);
        Log.AddSysLog("Usr:Edit job End;");
        return false;
    }
    setup = CommonSetup();
    setup.file = job.FileName;
    // Event 0 selects entry 1. An event beyond the list, as when no PLC configuration is loaded,
    // leaves the selection alone and the file box usable.
    if (job.PlcEvent >= 0 && job.PlcEvent + 1 < static_cast<int>(setup.events.size())) {
        setup.eventIndex = job.PlcEvent + 1;
        setup.fileEnabled = false;
    }
    setup.cycles = std::to_string(job.Cycles);
    setup.firstTc = job.FirstTc;
    setup.byOneTool = job.ByOneTool;
    setup.showNotes = job.ShowNotes;
    ClearToolBoxesForChanger(setup);
    return true;
}

bool TakeJobValues(const JobDialogInput& input) {
    const std::string file = Trim(input.file);
    // A job needs a file or an event; position 0 is the unused entry and does not count as one.
    if (file.empty() && input.eventIndex <= 0) {
        Log.AddSysLog("Err:no file or PLC selected", 6011);
        ShowMsg(Msg(265), MkError, MbOk);
        return false;
    }
    long double cycles = 0;
    if (ParseNumber(input.cycles, cycles, 0, false) != 1 || !(cycles > 0) || !(cycles < 10000)) {
        Log.AddSysLog("Err:Repeat count(" + input.cycles + ") out of range (1-9999)", 6012);
        ShowMsg(Msg(266), MkError, MbOk);
        return false;
    }
    // The file is checked before anything is taken, so an edited job whose
    // new file is missing keeps its count with its old file.
    if (!file.empty() && !FileExists(file)) {
        Log.AddSysLog("Err:file=" + file + " not exist", 5008);
        ShowMsg(Msg(11) + ":" + file + "\n" + Msg(10), MkError, MbOk);
        return false;
    }
    // Relies on a preceding successful AddJobSetup or EditJobSetup to have chosen the slot.
    RJobListItem& job = Slot(JobListEdit.EditedJob);
    job.Cycles = static_cast<int32_t>(cycles);
    job.FileName = file;
    // Back from list position to event: 3 becomes event 2, and the unused entry becomes -1, which
    // the grid takes as no event.
    job.PlcEvent = input.eventIndex - 1;
    job.FirstTc = input.firstTc;
    job.ByOneTool = input.byOneTool;
    job.ShowNotes = input.showNotes;
    // A changed job counts as not yet run, whatever its state was before.
    job.JobState = JobPending;
    return true;
}

void EndJobDialog(bool add, bool ok) {
    Log.AddSysLog(ok ? "Usr:Ok" : "Usr:Cancel");
    Log.AddSysLog(add ? "Usr:Add Job End" : "Usr:Edit job End;");
}

std::string CycleKeypadText(const std::string& keypadText) {
    long double v = 0;
    ParseNumber(keypadText, v, 0, true);
    // The cast cuts off decimals, so a value of 12.7 becomes "12".
    return std::to_string(static_cast<long long>(v));
}

JobDialogSetup JobDialogShown;

namespace {

void AskJobDialog(const JobDialogSetup& setup, bool add) {
    // Published before the question is asked, because the question itself carries only the
    // dialog's name and the answer for a cancel.
    JobDialogShown = setup;
    Question q;
    q.dialog = NewJobDialogName;
    q.safeResult = MrCancel;
    const Answer a = Op().Ask(q);
    EndJobDialog(add, a.result == MrOk);
}

}  // namespace

void AddJobCommand() {
    JobDialogSetup setup;
    if (AddJobSetup(setup)) AskJobDialog(setup, true);
}

void EditJobCommand(int row, bool doubleClick) {
    if (row < 1 || row > JobListSize) return;
    // A double click on an empty row adds a job, which goes to the first empty slot and not
    // necessarily to the clicked one. A plain edit of an empty row gets a message instead.
    if (doubleClick && Slot(row).Empty()) return AddJobCommand();
    JobDialogSetup setup;
    if (EditJobSetup(row, setup)) AskJobDialog(setup, false);
}

void DeleteJob(int row) {
    if (row < 1 || row > JobListSize) return;
    Log.AddSysLog("Usr:Del job Start");
    // Later jobs move up one place. The loop must run upwards so that each slot is copied before
    // it is overwritten: for row 3, slot 4 goes to 3, then 5 to 4.
    for (int i = row; i < JobListSize; ++i) Slot(i) = Slot(i + 1);
    Log.AddSysLog("Sys:job deleted");
    Log.AddSysLog("Usr:Del job End");
}

void LoadJobListCommand() {
    Log.AddSysLog("Usr:Load joblist Start");
    const FileDialogChoice choice = AskOpenFile(JobListFileRequest(Msg(491)));
    if (choice.chosen) {
        Log.AddSysLog("Sys:Joblist Load=" + choice.file);
        // Loads into the dialog's copy, so the list in use changes only when the dialog is left
        // with Ok.
        LoadJobList(choice.file, JobListEdit.Jobs);
    }
    Log.AddSysLog("Usr:Load Joblist End");
}

void SaveJobListCommand() {
    Log.AddSysLog("Usr:Save joblist Start");
    // Looking at the first slot is enough for a list that is filled from the top.
    if (Slot(1).Empty()) {
        Log.AddSysLog("Err:JobList save FAILED. empty joblist", 6013);
        ShowMsg(Msg(264) + "\n" + Msg(154), MkError, MbOk);
        return Log.AddSysLog("Usr:Save joblist End");
    }
    const FileDialogChoice choice = AskSaveFile(JobListFileRequest(Msg(492)));
    if (choice.chosen) {
        const std::string file = SaveFileName(choice.file, ".yjf");
        if (file.empty()) {
            const size_t dot = choice.file.find_last_of('.');
            Log.AddSysLog("Err:JobList Save ext (" + choice.file.substr(dot) + ")", 6014);
            ShowMsg(Msg(4), MkError, MbOk);
        } else if (FileExists(file) && !AskConfirm(OverwriteText(file))) {
            Log.AddSysLog("Usr:Overwrite=No");
        } else {
            // This branch is reached for a new file or after a confirmed overwrite; the second
            // look at the file tells which, so that only a real overwrite is logged.
            if (FileExists(file)) Log.AddSysLog("Usr:Overwrite=Yes");
            Log.AddSysLog("Sys:Joblist Save=" + file);
            SaveJobList(file, JobListEdit.Jobs);
        }
    }
    Log.AddSysLog("Usr:Save joblist End");
}

std::string PickJobFile(const std::string& current) {
    Log.AddSysLog("Usr:JobFile Sel. Start");
    const FileDialogChoice choice =
        AskOpenFile({Msg(493), Glob.ProgDir, current,
                     StrIsoGcodes + " (" + GcodeCfg.Extenze + ")|" + GcodeCfg.Extenze, 1});
    // An empty text tells the caller that nothing was chosen and the current file stays.
    if (!choice.chosen) return "";
    Log.AddSysLog("Sys:JobFile Select=" + choice.file);
    Log.AddSysLog("Usr:JobFile Sel. End");
    return choice.file;
}

}  // namespace tolvex
