/*
 * Writes the loaded drawing or the NC program to a file the operator chooses. Both menu commands
 * go through SaveAs, which does the key check, button locking, file dialog, extension check and
 * overwrite question, and then calls the writer it was given. The writer's bool result decides
 * whether the loaded job is renamed, so a writer must return true only once the file is written.
 */
#include "mainwindow/jobfiles/JobSaves.h"

#include <functional>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/generator/GcodeGenerator.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcProgram.h"
#include "job/readers/YdfWriter.h"
#include "job/view/ViewPaths.h"
#include "platform/FileOps.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/panel/MachineButtonSet.h"
#include "mainwindow/common/MachineLock.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// What differs between the two saves apart from the writer: the log name, the UiMode during the
// dialog, the dialog's texts and folder, and the log line and code for a refused extension.
struct SaveKind {
    const char* name;  // "2D" or "3D" in the log lines
    int mode;
    std::string title;
    std::string folder;
    std::string filter;
    const char* extension;
    const char* wrongExtLine;
    int wrongExtCode;
};

bool WriteProgram(const std::string& file) {
    // With a drawing loaded the program is generated again, so the file follows the present
    // drawing; without one the lines in NcLineList are written as they stand.
    if (DrawingList.Head) {
        NcLineList.Clear();
        if (Glob.UseGL) GlClearPaths();
        GenerateGcode(ViewList.Head);
    }
    // Tested after the generation, so a drawing that yields no lines also ends here, before any
    // file is touched.
    if (NcLineList.Empty()) {
        Log.AddSysLog("Sys:no data to save");
        return false;
    }
    Log.AddSysLog("Sys:Data3D Save=" + file);
    // The whole text is built before the file is replaced, with CR LF after each line including
    // the last.
    std::string content;
    for (std::string_view text : NcLineList) {
        content.append(text);
        content += "\r\n";
    }
    if (int err = ReplaceFileContent(file, content, true); err != 0) {
        Log.AddSysLog("Err:NC write FAILED (" + file + ") ErCode:" + SystemErrorText(err), 5145);
        ShowMsg(Msg(351) + file, MkError, MbOk);
        return false;
    }
    return true;
}

// The job takes the written file's name only when the file holds it, so a
// failed save leaves the cycle counter and the notes with the loaded file.
void SaveAs(const SaveKind& kind, const std::function<bool(const std::string&)>& write) {
    const std::string prefix = std::string("Usr:Save ") + kind.name;
    Log.AddSysLog(prefix + " Start");
    // Leaves before the buttons and UiMode are touched, so there is nothing to restore on this
    // path.
    if (!PovoleniKlicem()) return Log.AddSysLog(prefix + " End");
    CtrlBtnSave();
    CtrlBtnDisab();
    // Every outcome below, whether cancelled, refused or written, falls through to the restore at
    // the end. An early return added in between would leave the buttons disabled and UiMode
    // changed.
    const int mode = UiMode;
    UiMode = kind.mode;
    const FileDialogChoice choice = AskSaveFile({kind.title, kind.folder, LoadedJob.JobFileName, kind.filter, 1});
    if (choice.chosen) {
        const std::string file = SaveFileName(choice.file, kind.extension);
        // SaveFileName answers an extension other than the kind's own with an empty name:
        // "part.txt" is refused by the 3D save, "part" becomes "part.nc".
        if (file.empty()) {
            Log.AddSysLog(kind.wrongExtLine, kind.wrongExtCode);
            ShowMsg(Msg(4), MkError, MbOk);
        } else if (FileExists(file) && !AskConfirm(OverwriteText(file))) {
            Log.AddSysLog("Usr:Overwrite=No");
        } else {
            // Reached with an existing file only after the operator confirmed, so the test merely
            // decides whether the answer is logged.
            if (FileExists(file)) Log.AddSysLog("Usr:Overwrite=Yes");
            if (write(file)) LoadedJob.JobFileName = file;
        }
    }
    UiMode = mode;
    CtrlBtnRestore();
    Log.AddSysLog(prefix + " End");
}

}  // namespace

std::string OverwriteText(const std::string& file) { return Msg(11) + ":\r\n" + file + "\r\n\r\n" + Msg(12); }

void Save2DMnuClick() {
    SaveAs({"2D", UiSave2D, MainTexts[Save2DTitleText], DataFolder(Glob.DataDir2D), Save2DFilter(), ".ydf",
            "Err:Data2D Save ext", 6059},
           [](const std::string& file) {
               Log.AddSysLog("Sys:Data2D Save=" + file);
               // Without a drawing list the view list is written instead.
               return SaveYDF(file, DrawingList.Head ? DrawingList.Head : ViewList.Head);
           });
}

void Save3DMnuClick() {
    SaveAs({"3D", UiSave3D, MainTexts[Save3DTitleText], DataFolder(Glob.DataDir3D), Save3DFilter(), ".nc",
            "Err:Data3D Save ext", 6060},
           WriteProgram);
}

}  // namespace tolvex
