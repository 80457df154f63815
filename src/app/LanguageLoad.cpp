#include "app/LanguageLoad.h"

#include "base/MsgTable.h"
#include "base/Operator.h"
#include "base/StoredFile.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "lang/HelpTexts.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageSeam.h"

namespace tolvex {

void LoadLanguage() {
    LanguageFileFailure failure;
    const LanguageFileResult file = LoadLanguageFile(Glob.ProgDir, &failure);
    // A file read even in part puts its texts on the screen; the toolkit's
    // own dialogs follow them.
    Op().Show(Display::ToolkitLanguage, file == LanguageFileResult::Missing ? "cs" : "en");
    // Without a language file the memos keep the texts of HelpFile/.
    if (file == LanguageFileResult::Missing) return;
    // The program never writes the file and keeps no backup of it: a copy is
    // kept beside it, and the file stays for the operator to mend.
    if (file == LanguageFileResult::Failed)
        ReportDamagedFile({.path = failure.path,
                           .cause = failure.cause,
                           .keep = KeepBy::Copy,
                           .goesOn = !failure.goesOn.empty() ? failure.goesOn
                                     : failure.applied > 0   ? Msg(436)
                                                             : Msg(435),
                           .logCode = 5136,
                           .logText = "Err:Language file damaged",
                           .head = Msg(342) + " " + failure.path});
    if (!LoadLanguageHelpTexts(Glob.ProgDir)) ShowMsg(Msg(343), MkError, MbOk);
}

}  // namespace tolvex
