#pragma once
#include <functional>

namespace tolvex {

// The built-in Czech texts and the language file, taken into use at start-up.
// Until the language area installs its own, each is a stand-in that logs the
// call (the message table keeps its built-in texts).
struct TLanguageServices {
    std::function<void()> InitCzechLanguage;
    std::function<void()> LoadLanguage;
};
TLanguageServices& LanguageServices();
// Members left empty get their stand-ins; an empty record puts all back.
void InstallLanguageServices(TLanguageServices services);

}  // namespace tolvex
