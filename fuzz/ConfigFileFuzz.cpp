// Any bytes as a machine configuration file: the reader must take them
// without a crash or undefined behaviour, the writer must write valid UTF-8,
// and what it writes must read back to the same record
// (read → write → read gives equal records).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "config/ConfigFile.h"
#include "config/SetupBlock.h"
#include "platform/TextDecode.h"

namespace {

// The record as the writer sees it: every row's value, in file order.
std::string WrittenRecord() { return tolvex::FormatMachinePart() + tolvex::FormatSetupBlock(true); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvex;
    fuzz::ResetConfig();
    const std::string path = fuzz::WriteFuzzFile("Fuzz.cfg", std::string(reinterpret_cast<const char*>(data), size));
    FileToParam(path);
    const std::string first = WrittenRecord();
    if (!IsValidUtf8(first)) fuzz::Fail("the writer made invalid UTF-8");
    if (!ParamToFile(path)) fuzz::Fail("the written file could not be saved");

    fuzz::ResetConfig();
    FileToParam(path);
    const std::string second = WrittenRecord();
    if (first != second) fuzz::FailDiff("read, write, read changed the record", first, second);
    return 0;
}
