#include "lang/LanguageSeam.h"

#include "app/StandIn.h"

namespace tolvex {
namespace {

TLanguageServices WithStandIns(TLanguageServices s) {
    if (!s.InitCzechLanguage) s.InitCzechLanguage = [] { LogStandIn("InitCzechLanguage"); };
    if (!s.LoadLanguage) s.LoadLanguage = [] { LogStandIn("LoadLanguage"); };
    return s;
}

TLanguageServices services = WithStandIns({});

}  // namespace

TLanguageServices& LanguageServices() { return services; }

void InstallLanguageServices(TLanguageServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
