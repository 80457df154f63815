#include "YdfTestSupport.h"

#include "base/Log.h"
#include "cam/CamOps.h"
#include "job/geometry/DrawingLists.h"
#include "job/text/InternalFont.h"
#include "platform/FileOps.h"
#include "platform/WallClock.h"
#include "job/readers/DrawingFileState.h"

namespace tolvex::test {
namespace {

LocalDateTime FixedNow() { return {2026, 3, 5, 7, 5, 9, 0}; }

}  // namespace

bool CountOnlyCamSections::SaveCamOps(const std::string&, std::string& out) {
    if (failCamOps) return false;
    out += "CAMOPLIST\r\n  Count=" + std::to_string(TOpList.Count) + "\r\nENDCAMOPLIST\r\n";
    return true;
}

void CountOnlyCamSections::LoadCamOps(const std::string& fileName) {
    std::string data;
    if (ReadFileContent(fileName, data) != 0) return;
    const size_t at = data.find("CAMOPLIST\r\n  Count=");
    // The marker is 19 characters long, so the number starts at at + 19; stoi stops at the line
    // end. Without the section the count stays as it was.
    if (at != std::string::npos) TOpList.Count = std::stoi(data.substr(at + 19));
}

// The font slots are emptied while the members are built, before the body installs the built-in
// font.
YdfFixture::YdfFixture() : saved_(Glob), operator_(op) {
    for (int n = 1; n <= ToolLayerCount; ++n) Glob.Layer[n] = LayerRecord{"T" + std::to_string(n), 1, 0, 1};
    const char* names[4] = {"Mat", "Upin", "Koty", "Orig"};
    for (int i = 0; i < 4; ++i) Glob.Layer[ToolLayerCount + 1 + i] = LayerRecord{names[i], 0, 0, 0};
    Glob.RefBodGlob = {};
    Glob.RefBodLoc = {};
    Glob.YdfNoRefPoint = 0;
    Glob.YdfAskMillSet = 0;
    Glob.MinMaxVisible = 0;
    Glob.InputFiltr = 0;
    InstallInternalFont();
    MemoSaveYDFsetup.clear();
    AllOneToolMnuChecked = false;
    TOpList = CamOpTable{};
    InstallCamSections(&cam);
    SetLocalNowSource(&FixedNow);
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
}

// Runs before the members go, so the sections are uninstalled while cam still exists.
YdfFixture::~YdfFixture() {
    FreeJobLists();
    TOpList = CamOpTable{};
    InstallCamSections(nullptr);
    SetLocalNowSource(nullptr);
    MemoSaveYDFsetup.clear();
    AllOneToolMnuChecked = false;
    Glob = saved_;
}

}  // namespace tolvex::test
