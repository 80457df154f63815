#include "app/LanguageLoad.h"

#include "base/MsgTable.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "lang/HelpTexts.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageSeam.h"

namespace tolvex {

void LoadLanguage() {
    std::string failure;
    const LanguageFileResult file = LoadLanguageFile(Glob.ProgDir, &failure);
    // A file read even in part puts its texts on the screen; the toolkit's
    // own dialogs follow them.
    Op().Show(Display::ToolkitLanguage, file == LanguageFileResult::Missing ? "cs" : "en");
    // Without a language file the memos keep the texts of HelpFile/.
    if (file == LanguageFileResult::Missing) return;
    // The operator sees which file and why, not only that it failed.
    if (file == LanguageFileResult::Failed) ShowMsg(Msg(342) + " " + failure, MkError, MbOk);
    if (!LoadLanguageHelpTexts(Glob.ProgDir)) ShowMsg(Msg(343), MkError, MbOk);
}

}  // namespace tolvex
