#include "app/LanguageLoad.h"

#include "base/MsgTable.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "lang/HelpTexts.h"
#include "lang/LanguageFile.h"

namespace tolvex {

void LoadLanguage() {
    const LanguageFileResult file = LoadLanguageFile(Glob.ProgDir);
    // Without a language file the memos keep the texts of HelpFile/.
    if (file == LanguageFileResult::Missing) return;
    if (file == LanguageFileResult::Failed) ShowMsg(Msg(342), MkError, MbOk);
    if (!LoadLanguageHelpTexts(Glob.ProgDir)) ShowMsg(Msg(343), MkError, MbOk);
}

}  // namespace tolvex
