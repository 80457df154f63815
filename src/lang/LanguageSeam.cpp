/*
 * Keeps the two language start-up services behind the shared seam templates, which get
 * WithStandIns as an argument so that empty members are filled under their own names.
 */
#include "lang/LanguageSeam.h"

#include "base/ServiceSeam.h"
#include "base/StandIn.h"

namespace tolvex {
namespace {

TLanguageServices WithStandIns(TLanguageServices s) {
    FillStandIn(s.InitCzechLanguage, "InitCzechLanguage");
    FillStandIn(s.LoadLanguage, "LoadLanguage");
    return s;
}

}  // namespace

TLanguageServices& LanguageServices() { return SeamServices<TLanguageServices, WithStandIns>(); }

void InstallLanguageServices(TLanguageServices s) { InstallSeam<TLanguageServices, WithStandIns>(std::move(s)); }

}  // namespace tolvex
