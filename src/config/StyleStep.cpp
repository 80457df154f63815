#include "config/StyleStep.h"

#include "app/Log.h"
#include "app/MessageBox.h"
#include "lang/MsgTable.h"
#include "platform/FileNoCase.h"

namespace tolvex {
namespace {

// The name becomes part of a path: letters, digits, "-", "_" and "." only.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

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
