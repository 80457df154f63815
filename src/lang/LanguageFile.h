#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "base/StoredFile.h"

namespace tolvex {

// The language file under the program folder, found in any letter case.
inline constexpr const char* LanguageFileName = "Language/LangTolvMill.ini";

// The lines of a language file, each handed to the applier of its section as
// soon as it is read. A failure while a line is applied stops there: the
// lines before it stay applied, and `failure` names the line and the cause.
// A key found again in its section is not applied: the first line's text
// stays, and `twice` names the line with the first (a translator's line
// added twice, a copy joined to another).
struct LanguageApplyResult {
    size_t applied = 0;
    std::string failure;  // empty when every line was applied
    std::vector<TDamagedValue> twice;
};
LanguageApplyResult ApplyLanguageLines(const std::vector<std::string>& lines);

enum class LanguageFileResult { Missing, Loaded, Failed };

// Why a language file was not read whole, for the operator.
struct LanguageFileFailure {
    std::string path;
    std::string cause;   // in the program's language, with the line where it has one
    size_t applied = 0;  // the lines applied before it
    std::string goesOn;  // what the program goes on with, when the cause says more than `applied`
};

// Reads the program folder's language file (UTF-8, else Windows-1250) into
// the text tables and the registered sections, logging "Sys:No ext. language
// file" or "Sys:Load ext. language file", and a failure with 5136. A file
// that is empty or holds bytes of no text is damaged: the lines before the
// damage are applied, and the failure names the file and the cause in
// `failure`, for the operator. So is one with a key written twice in a
// section, every line but the second applied.
LanguageFileResult LoadLanguageFile(const std::string& progDir, LanguageFileFailure* failure = nullptr);

}  // namespace tolvex
