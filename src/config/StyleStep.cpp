#include "config/StyleStep.h"

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "base/MsgTable.h"
#include "platform/FileNoCase.h"

namespace tolvex {
namespace {

// The name becomes part of a path: only a name that the file-name rule
// leaves as it is (letters, digits, "-", "_" and ".") is taken.
bool IsPlainName(const std::string& name) { return !name.empty() && FileNamePart(name) == name; }

}  // namespace

StyleHandlers& StyleHooks() {
    static StyleHandlers hooks;
    return hooks;
}

bool LoadStyleStep() {
    const std::string fileName = Glob.GuiStyle + ".ysf";
    std::string found;
    if (IsPlainName(Glob.GuiStyle)) found = FindPathNoCase(Glob.ProgDir + "Img/" + fileName);
    if (found.empty()) {
        Log.AddSysLog("Err:Visual style load FAILED, file:" + fileName + "not found", 5116);
        ShowMsg(Msg(373) + fileName, MkError, MbOk);
        return false;
    }
    const std::string base = found.substr(found.find_last_of('/') + 1);
    Glob.GuiStyle = base.substr(0, base.size() - 4);
    TColourSet colours = Glob.ColourSet;
    if (StyleHooks().readStyleFile) StyleHooks().readStyleFile(found, colours);
    Glob.ColourSet = colours;
    if (StyleHooks().applyToAllForms) StyleHooks().applyToAllForms(Glob.ColourSet);
    return true;
}

}  // namespace tolvex
