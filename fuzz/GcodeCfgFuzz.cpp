// Any bytes as the G-code settings file: read, write, read must give equal
// records, and the writer must write valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "job/program/GcodeCfg.h"
#include "platform/FileOps.h"
#include "platform/TextDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvex;
    fuzz::ResetConfig();
    fuzz::WriteFuzzFile("Gcode.gcfg", std::string(reinterpret_cast<const char*>(data), size));
    if (!LoadGcodeCfg()) fuzz::Fail("an existing settings file was not read");
    const RGcodeCfg first = GcodeCfg;
    if (!SaveGcodeCfg()) fuzz::Fail("the settings file could not be written");
    std::string written;
    if (ReadFileContent(fuzz::FuzzDir() + "Gcode.gcfg", written) != 0) fuzz::Fail("the written file is gone");
    if (!IsValidUtf8(written)) fuzz::Fail("the writer made invalid UTF-8");
    if (!LoadGcodeCfg()) fuzz::Fail("the written settings file was not read");
    if (!(GcodeCfg == first)) fuzz::Fail("read, write, read changed the settings");
    return 0;
}
