#include "config/StyleStep.h"

#include <filesystem>

#include "base/Log.h"
#include "base/StoredFile.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "config/StylePaths.h"
#include "platform/FileNoCase.h"

namespace tolvex {

StyleHandlers& StyleHooks() {
    static StyleHandlers hooks;
    return hooks;
}

bool LoadStyleStep() {
    std::string found;
    if (IsPlainStyleName(Glob.GuiStyle)) found = FindPathNoCase(StyleFilePath(Glob.GuiStyle));
    if (found.empty()) {
        // The SETUP block gives the name upper-cased and the style file its
        // case back; without the file (one kept aside as damaged at an
        // earlier start) the picture folder does, or every button would look
        // for its pictures in a folder of another case and show none.
        if (IsPlainStyleName(Glob.GuiStyle)) {
            const std::string folder = FindPathNoCase(Glob.ProgDir + "Img/" + Glob.GuiStyle + "/");
            if (!folder.empty()) Glob.GuiStyle = std::filesystem::path(folder).parent_path().filename().string();
        }
        const std::string fileName = Glob.GuiStyle + ".ysf";
        Log.AddSysLog("Err:Visual style load FAILED, file:" + fileName + "not found", 5116);
        ShowMsg(Msg(373) + fileName, MkError, MbOk);
        // The start walks the forms only here: without it they would keep
        // the plain look they were made with. The style they wore stays.
        if (StyleHooks().applyToAllForms) StyleHooks().applyToAllForms(Glob.ColourSet);
        return false;
    }
    const std::string base = found.substr(found.find_last_of('/') + 1);
    Glob.GuiStyle = base.substr(0, base.size() - 4);
    // A key the file lacks becomes 0 or off: the style is the file, not the
    // file over whatever style came before.
    TColourSet colours{};
    if (!StyleHooks().readStyleFile) return true;
    // A damaged file read from zero would leave the windows black on black,
    // and the colours of a style refused before it might be no better: the
    // built-in style stands in, and the file stays for the operator to mend
    // (no save writes a style refused at its reading).
    // Judged anew at each read: the reader tells a key written twice itself
    // (the style taken with the first values), this step what refuses it.
    ForgetDamagedRead(found);
    if (const std::string fault = StyleHooks().readStyleFile(found, colours); !fault.empty()) {
        Log.AddSysLog("Err:Visual style load FAILED, file:" + found + " (" + fault + ")", 5119);
        ReportDamagedFile({.path = found,
                           .cause = fault,
                           .keep = KeepBy::Copy,
                           .goesOn = Msg(437),
                           .logCode = 5119,
                           .head = Msg(325) + " " + found});
        Glob.ColourSet = ShippedColourSet();
        if (StyleHooks().applyToAllForms) StyleHooks().applyToAllForms(Glob.ColourSet);
        return false;
    }
    Glob.ColourSet = colours;
    if (StyleHooks().applyToAllForms) StyleHooks().applyToAllForms(Glob.ColourSet);
    return true;
}

}  // namespace tolvex
