#pragma once
#include <utility>

namespace tolvex {

// A seam's record of services, built one way for every seam: a lower area
// declares the record and calls its members, the wiring installs the upper
// area's routines (app/ProgramServices.cpp). `Fill` gives each member left
// empty its stand-in, so a member is never called empty and an installed
// empty record puts every stand-in back. The record lives inside a function,
// so it is in place whatever order the files' initialisers run in.
//
//   TStatsServices& StatsServices() { return SeamServices<TStatsServices, WithStandIns>(); }
//   void InstallStatsServices(TStatsServices s) { InstallSeam<TStatsServices, WithStandIns>(std::move(s)); }
template <class Services, Services (*Fill)(Services)>
Services& SeamServices() {
    static Services installed = Fill({});
    return installed;
}

template <class Services, Services (*Fill)(Services)>
void InstallSeam(Services services) {
    SeamServices<Services, Fill>() = Fill(std::move(services));
}

}  // namespace tolvex
