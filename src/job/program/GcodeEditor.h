#pragma once
#include <functional>
#include <string>

namespace tolvex {

// The editor of the loaded NC program file (TEditGcodeDialog): the file's
// text in a memo, written back on OK with the previous file kept as ".bak",
// then reloaded through the main window.

constexpr const char* EditGcodeDialogName = "TEditGcodeDialog";
// The main window's reload of the program file, filled by the program's
// wiring (the main window's Reload3D); empty, it is a stand-in that logs the
// call, so the edited file is saved but not reloaded.
using Reload3DFn = std::function<void(const std::string& fileName)>;
void InstallReload3D(Reload3DFn reload);

// Caption prefix; the language file may replace it.
extern std::string StrEditGcodeDialog;

// What the editor shows: the file it edits (a copy of JobFileName taken at
// loading), the caption and the memo's text with LF line ends. The file's
// own line end is kept for the write.
struct GcodeEditorText {
    std::string path;
    std::string caption;
    std::string text;
    std::string lineEnd = "\n";
};

// Loading, on showing: logs the opening, reads the file (a missing one gives
// an empty memo).
GcodeEditorText GcodeEditorLoad();
// "Znovu načíst": the file again, the edits discarded.
GcodeEditorText GcodeEditorReread();
// Cancel: the file is not touched.
int GcodeEditorCancel();

// OK: asks whether to overwrite; on Yes writes the memo's text through a
// temporary file renamed into place, the previous file kept as ".bak", and
// reloads it. True when the dialog closes; false when the operator said No
// or the write failed (logged and shown), and the file is as it was. The
// activity mode is 6 while saving and reloading, and as before afterwards.
bool GcodeEditorSave(const GcodeEditorText& shown, const std::string& memoText);

// The confirmation's text for a file.
std::string GcodeEditorConfirmText(const std::string& path);
// The file's content for the memo's text, and back.
std::string FileTextToMemo(const std::string& content, std::string& lineEnd);
std::string MemoToFileText(const std::string& memoText, const std::string& lineEnd);

// The main window's menu item: opens the editor modally.
void OpenGcodeEditor();

}  // namespace tolvex
