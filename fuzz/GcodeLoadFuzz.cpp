// Any bytes as a G-code program: the loader (reader, corner smoothing,
// preview) and both extents passes must finish without a crash, a hang or
// undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/ProgramExtents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvex;
    static const bool settingsWritten = [] {
        fuzz::ResetConfig();
        GcodeCfg = RGcodeCfg{};
        return SaveGcodeCfg();
    }();
    if (!settingsWritten) fuzz::Fail("the settings file could not be written");
    fuzz::ResetConfig();
    const std::string path = fuzz::WriteFuzzFile("Fuzz.nc", std::string(reinterpret_cast<const char*>(data), size));
    // Any outcome will do: the fuzzer looks for crashes and leaks.
    static_cast<void>(LoadGcode(path));
    AxisPos4 minimum, maximum;
    ComputeProgramExtents(true, minimum, maximum);
    ComputeProgramExtents(false, minimum, maximum);
    return 0;
}
