#pragma once
#include <string>

namespace tolvex {

// Qt's own dialogs (the file dialog, the buttons Qt captions itself) speak
// the program's language through the distribution's translations of Qt:
// "cs" takes qtbase_cs, "en" qtbase_en. A translation that is not installed
// is logged, and Qt's dialogs keep their built-in English. False then. An
// empty code puts Qt's built-in English back.
bool InstallToolkitLanguage(const std::string& code);

// The language in use ("" before the first install or after a failed one).
const std::string& ToolkitLanguage();

// The start-up announces the language once it has read (or missed) the
// language file, through the display target of lang/LanguageSeam.h.
void RegisterToolkitLanguage();

}  // namespace tolvex
