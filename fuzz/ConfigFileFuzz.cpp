// Any bytes as a machine configuration file, read over the defaults: the
// reader must take them without a crash or undefined behaviour, the writer
// must write valid UTF-8, and what it writes must read back to the same
// record (read → write → read gives equal records).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "config/records/HwDetectFlags.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/SetupBlock.h"
#include "config/records/HpglImportSettings.h"
#include "config/records/CycleToolCheckSettings.h"
#include "config/records/DioUnits.h"
#include "config/records/OutputSettings.h"
#include "platform/FileOps.h"
#include "platform/TextDecode.h"
#include "config/records/PlcRecord.h"
#include "stats/StatsRecord.h"
#include "config/records/StaticCorrections.h"
#include "config/records/AioUnits.h"

namespace {

using namespace tolvex;

// Every record the file fills.
struct Records {
    TGlob glob = Glob;
    TDioUnits dio = DioUnits;
    TOutputSettings outputs = OutputSettings;
    TCycleToolCheckSettings toolCheck = CycleToolCheckSettings;
    TAioUnits aio = AioUnits;
    TStaticCorrections corrections = StaticCorrections;
    TRPlc plc = RPlc;
    TRstatistic stats = Rstatistic;
    THwDetectFlags detect = HwDetectFlags;
    THpglImportSettings hpgl = HpglImportSettings;

    void Restore() const {
        Glob = glob;
        DioUnits = dio;
        OutputSettings = outputs;
        CycleToolCheckSettings = toolCheck;
        AioUnits = aio;
        StaticCorrections = corrections;
        RPlc = plc;
        Rstatistic = stats;
        HwDetectFlags = detect;
        HpglImportSettings = hpgl;
    }
};

// The defaults as a running program has them once it read its file: a few
// defaults are in a form that reading does not give (input names in mixed
// case, which the reader upper-cases), so the round trip starts from the
// defaults written and read once. Kept as records: reading them again for
// every input would cost more than the input itself.
void RestoreReadDefaults() {
    static const Records defaults = [] {
        fuzz::ResetConfig();
        const std::string path = fuzz::FuzzDir() + "Defaults.cfg";
        if (!ParamToFile(path)) fuzz::Fail("the defaults could not be written");
        fuzz::ResetConfig();
        FileToParam(path);
        return Records{};
    }();
    defaults.Restore();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RestoreReadDefaults();
    const std::string path = fuzz::WriteFuzzFile("Fuzz.cfg", std::string(reinterpret_cast<const char*>(data), size));
    FileToParam(path);
    // A damaged file's kept copy: each input starts alike.
    RemoveFileIfPresent(path + ".damaged");
    if (!ParamToFile(path)) fuzz::Fail("the written file could not be saved");
    std::string first;
    if (ReadFileContent(path, first) != 0) fuzz::Fail("the written file is gone");
    if (!IsValidUtf8(first)) fuzz::Fail("the writer made invalid UTF-8");

    RestoreReadDefaults();
    FileToParam(path);
    const std::string second = FormatMachinePart() + FormatSetupBlock(true);
    if (first != second) fuzz::FailDiff("read, write, read changed the record", first, second);
    return 0;
}
