// Any linearisation table file must load without a crash or a write outside
// the table, into finite points only, and what loaded must come back as the
// same file from the file the writer makes of it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "settings/analog/LinTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tolvex::LinNoPoint;
    tolvex::fuzz::ResetConfig();
    const std::string file =
        tolvex::fuzz::WriteFuzzFile("in.ylt", std::string(reinterpret_cast<const char*>(data), size));
    tolvex::TLinPoints loaded;
    loaded.fill(7);
    tolvex::LoadLinTable(file, loaded);
    for (long double v : loaded)
        if (v != LinNoPoint && !std::isfinite(v)) tolvex::fuzz::Fail("a point that is no finite number");

    const std::string saved = tolvex::fuzz::FuzzDir() + "out.ylt";
    if (!tolvex::SaveLinTable(saved, loaded)) tolvex::fuzz::Fail("the table could not be written");
    tolvex::TLinPoints back;
    if (!tolvex::LoadLinTable(saved, back)) tolvex::fuzz::Fail("the written table did not read back");
    const std::string first = tolvex::LinTableText(loaded), second = tolvex::LinTableText(back);
    if (first != second) tolvex::fuzz::FailDiff("the table changed over a save and a load", first, second);
    return 0;
}
