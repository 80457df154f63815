/*
 * Keeps the style page's working colours and name, and writes colours into a style's file. One
 * path from the lookup serves the question, the write and the forgetting, because damage is
 * remembered by path and another spelling would miss the mark.
 */
#include "settings/style/StyleEdit.h"

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StoredFile.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/StyleFile.h"
#include "platform/FileNoCase.h"

namespace tolvex {

TConfigStyleEdit ConfigStyleEdit;

std::string StyleFileOnDisk(const std::string& styleName) {
    const std::string exact = StyleFilePath(styleName);
    if (exact.empty()) return {};
    const std::string found = FindPathNoCase(exact);
    // With no match on disk the exact path is returned, so a first write can still create the
    // file.
    return found.empty() ? exact : found;
}

bool WriteStyleColours(const std::string& styleName, const TColourSet& colours) {
    const std::string file = StyleFileOnDisk(styleName);
    if (file.empty()) return false;
    // Its damaged copy lies kept beside it; what the operator chose to see
    // is lost without a word unless it is asked for.
    if (ReadDamagedThisRun(file) && !AskConfirm(Msg(531) + "\r\n" + file)) {
        Log.AddSysLog("Err:Visual style not written (" + file + "), the file was refused", 5142);
        return false;
    }
    if (!WriteStyleFile(file, colours)) {
        ShowMsg(Msg(349) + file, MkError, MbOk);
        return false;
    }
    // Cleared only after a successful write: a failed one leaves the mark, and the next save asks
    // again.
    ForgetDamagedRead(file);
    return true;
}

void StyleToEdit() {
    ConfigStyleEdit.set = Glob.ColourSet;
    ConfigStyleEdit.name = Glob.GuiStyle;
    ConfigStyleEdit.taken = true;
}

void ForgetStyleEdit() { ConfigStyleEdit = {}; }

}  // namespace tolvex
