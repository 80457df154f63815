#include "lang/LanguageSeam.h"

#include "base/StandIn.h"

namespace tolvex {
namespace {

TLanguageServices WithStandIns(TLanguageServices s) {
    FillStandIn(s.InitCzechLanguage, "InitCzechLanguage");
    FillStandIn(s.LoadLanguage, "LoadLanguage");
    return s;
}

TLanguageServices services = WithStandIns({});

}  // namespace

TLanguageServices& LanguageServices() { return services; }

void InstallLanguageServices(TLanguageServices s) { services = WithStandIns(std::move(s)); }

}  // namespace tolvex
