#pragma once
#include <functional>

namespace tolvex {

// The built-in Czech texts and the language file, taken into use at start-up.
// The program's wiring installs InitCzechLanguage and LoadLanguage; a member
// left empty is a stand-in that logs the call (the tables keep their
// built-in texts), as in tests that start the program without them.
struct TLanguageServices {
    std::function<void()> InitCzechLanguage;
    std::function<void()> LoadLanguage;
};
TLanguageServices& LanguageServices();

// The display target that tells the window toolkit which language its own
// dialogs (a file dialog, its buttons) speak: "cs" with the built-in texts,
// "en" once a language file is read, whose texts the program then shows
// (Display::ToolkitLanguage).
// Members left empty get their stand-ins; an empty record puts all back.
void InstallLanguageServices(TLanguageServices services);

}  // namespace tolvex
