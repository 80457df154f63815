#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The texts of the dialogs' help memos, by memo name ("MemoHelpVstupy",
// "MemoViewDg" ...), kept here so that a dialog shows the text whenever it
// fills its memo. Empty for a memo nobody gave a text.
const std::vector<std::string>& HelpText(const std::string& memo);
void SetHelpText(const std::string& memo, std::vector<std::string> lines);
void ClearHelpTexts();

// The translated help texts in the program folder's Language/ (file names in
// any case): each file that exists replaces its memo's whole text. A file that
// cannot be read stops the loading there (the files after it are skipped) and
// is logged with 5137; false then.
bool LoadLanguageHelpTexts(const std::string& progDir);

}  // namespace tolvex
