/*
 * Gives each G-code test a fresh start: the constructor writes default settings to disk and
 * empties the program, and Load puts text through the real reader by way of a file.
 */
#include "GcodeTestSupport.h"

#include "dialogs/IgnoredLines.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcProgram.h"

namespace tolvex::test {

GcodeFixture::GcodeFixture() : savedGlob_(Glob) {
    // LoadGcode reads the settings from disk, so a test that changes GcodeCfg must call WriteCfg
    // before Load.
    GcodeCfg = RGcodeCfg{};
    WriteCfg();
    NcLineList.Clear();
    ClearIgnoredLines();
}

GcodeFixture::~GcodeFixture() {
    NcLineList.Clear();
    FreeJobLists();
    // The current program folder outlives the restore of Glob, since dir is destroyed only after
    // this body.
    const std::string progDir = Glob.ProgDir;
    Glob = savedGlob_;
    Glob.ProgDir = progDir;
    GcodeCfg = RGcodeCfg{};
}

void GcodeFixture::WriteCfg() { SaveGcodeCfg(); }

GcodeLoadResult GcodeFixture::Load(const std::string& text) {
    dir.Write("prog.nc", text);
    // A second Load in one test starts without the first one's lines and entities.
    NcLineList.Clear();
    FreeJobLists();
    return LoadGcode(dir.File("prog.nc"));
}

std::vector<std::string> GcodeFixture::Lines() const {
    std::vector<std::string> out;
    for (std::string_view t : NcLineList) out.emplace_back(t);
    return out;
}

void GcodeFixture::UseToolChecks(bool automaticChange) {
    Glob.RVymenaNastroje.AutomatickaVymena = automaticChange;
    Glob.ReferenceToolNum = 3;
    Glob.ReferenceToolIsProbe = 1;
    tools.magazineInUse = true;
    tools.inMagazine[1] = true;
    tools.manual[2] = true;
}

}  // namespace tolvex::test
