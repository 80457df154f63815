#include "job/program/GcodeEditor.h"

#include <filesystem>

#include "base/AppState.h"
#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "base/StandIn.h"
#include "base/Utf8Text.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/TextDecode.h"
#include "job/program/LoadedJob.h"

namespace tolvex {

std::string StrEditGcodeDialog = "Editace G-kódu:";

namespace {

Reload3DFn TheReload3D;

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The mode the save sets is put back however the save ends.
class SavingMode {
public:
    SavingMode() : saved_(UiMode) { UiMode = UiGcodeEditorSave; }
    ~SavingMode() { UiMode = saved_; }
    SavingMode(const SavingMode&) = delete;
    SavingMode& operator=(const SavingMode&) = delete;

private:
    int saved_;
};

// The previous file goes to "<name>.bak" (the whole name: part.nc.bak, not
// part.bak, which a drawing part.ydf beside it keeps too) as a copy and the new text replaces the
// file through a temporary one, so a failure at any step leaves the program
// file as it was (a rename to ".bak" first would leave it only there).
int WriteWithBackup(const std::string& path, const std::string& content) {
    const std::string backup = path + ".bak";
    if (int err = KeepBackup(path, backup); err != 0) return err;
    return ReplaceFileContent(path, content, true);
}

}  // namespace

void InstallReload3D(Reload3DFn reload) {
    TheReload3D = std::move(reload);
    FillStandIn(TheReload3D, "Reload3D");
}

std::string FileTextToMemo(const std::string& content, std::string& lineEnd) {
    const size_t lf = content.find('\n');
    lineEnd = lf != std::string::npos && lf > 0 && content[lf - 1] == '\r' ? "\r\n" : "\n";
    const std::string text = DecodeTextFile(content);
    std::string memo;
    memo.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) memo += text[i];
    return memo;
}

std::string MemoToFileText(const std::string& memoText, const std::string& lineEnd) {
    std::string out;
    out.reserve(memoText.size() + memoText.size() / 16);
    for (char c : memoText) {
        if (c == '\n')
            out += lineEnd;
        else
            out += c;
    }
    // Every line ends with its line end, the last one too.
    if (!memoText.empty() && memoText.back() != '\n') out += lineEnd;
    return out;
}

GcodeEditorText GcodeEditorLoad() {
    Log.AddSysLog("Sys:EditGcodeDg Open");
    GcodeEditorText t;
    t.path = LoadedJob.JobFileName;
    t.caption = StrEditGcodeDialog + NameOf(t.path);
    if (!FileExists(t.path)) return t;
    std::string content;
    if (int err = ReadFileContent(t.path, content); err != 0) {
        // Told: an empty memo would pass for an empty program.
        Log.AddSysLog("Err:Gcode read FAILED (" + t.path + ") ErCode:" + SystemErrorText(err), 5107);
        ShowMsg(Msg(26) + ": " + t.path, MkError, MbOk);
        return t;
    }
    t.text = FileTextToMemo(content, t.lineEnd);
    return t;
}

GcodeEditorText GcodeEditorReread() {
    Log.AddSysLog("Usr:Reread");
    return GcodeEditorLoad();
}

int GcodeEditorCancel() {
    Log.AddSysLog("Usr:Cancel");
    Log.AddSysLog("Sys:EditGcodeDg Close:Cancel");
    return MrCancel;
}

std::string GcodeEditorConfirmText(const std::string& path) {
    return Msg(11) + ":" + LowerUtf8(NameOf(path)) + "\r\n\r\n" + Msg(12);
}

bool GcodeEditorSave(const GcodeEditorText& shown, const std::string& memoText) {
    Log.AddSysLog("Usr:Use");
    SavingMode mode;
    if (!AskConfirm(GcodeEditorConfirmText(shown.path))) return false;
    if (int err = WriteWithBackup(shown.path, MemoToFileText(memoText, shown.lineEnd)); err != 0) {
        Log.AddSysLog("Err:NC write FAILED (" + shown.path + ") ErCode:" + SystemErrorText(err), 5145);
        ShowMsg(Msg(351) + " " + shown.path, MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Sys:EditGcodeDg Close");
    if (!TheReload3D) InstallReload3D({});
    TheReload3D(shown.path);
    return true;
}

void OpenGcodeEditor() {
    Question q{EditGcodeDialogName};
    q.safeResult = MrCancel;
    Op().Ask(q);
}

}  // namespace tolvex
