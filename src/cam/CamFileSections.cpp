#include "cam/CamFileSections.h"

#include "base/Log.h"
#include "cam/CamOps.h"

namespace tolvex {

namespace {
CamFileSections standIn;
CamFileSections* installed = nullptr;
}  // namespace

void CamFileSections::InitOps() {
    Log.AddSysLog("Sys:Init CamOps");
    TOpList = CamOpTable{};
}

void CamAreaSections::InitOps() { tolvex::InitOps(); }

CamAreaSections& TheCamSections() {
    static CamAreaSections sections;
    return sections;
}

CamFileSections& CamSections() { return installed ? *installed : standIn; }

void InstallCamSections(CamFileSections* sections) { installed = sections; }

}  // namespace tolvex
