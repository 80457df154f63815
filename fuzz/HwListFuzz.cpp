// Any hardware-list file must load without a crash into entries 0..9 only,
// each with the address of its own digit and a known role, and what loaded
// must come back unchanged from the file the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "comm/units/HwList.h"
#include "comm/units/HwListFile.h"
#include "config/Glob.h"
#include "FuzzSupport.h"
#include "platform/Folders.h"

namespace {

void Clear() {
    for (tolvex::RDetectHWItem& e : tolvex::HwList) e = tolvex::RDetectHWItem{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tolvex::HwList;
    using tolvex::HwListSize;
    tolvex::fuzz::ResetConfig();
    tolvex::Glob.ControllerId = "F1";
    tolvex::CreateFolder(tolvex::fuzz::FuzzDir() + "Int");
    tolvex::fuzz::WriteFuzzFile("Int/HwList-F1", std::string(reinterpret_cast<const char*>(data), size));
    Clear();
    tolvex::LoadHwList();
    tolvex::RDetectHWItem loaded[HwListSize];
    for (int i = 0; i < HwListSize; ++i) {
        const tolvex::RDetectHWItem& e = HwList[i];
        loaded[i] = e;
        if (e.type == 255) {
            if (e.address != 'N' || !e.identity.empty()) tolvex::fuzz::Fail("an entry without a role was changed");
            continue;
        }
        if (i == HwListSize - 1 || e.type >= tolvex::HwRoleCount || e.address != '0' + i)
            tolvex::fuzz::Fail("an entry was filled that no line may fill");
    }
    tolvex::WriteHwList();
    Clear();
    tolvex::LoadHwList();
    for (int i = 0; i < HwListSize; ++i)
        if (HwList[i].address != loaded[i].address || HwList[i].type != loaded[i].type)
            tolvex::fuzz::Fail("an entry changed over a save and a load");
        else if (HwList[i].identity != loaded[i].identity)
            tolvex::fuzz::FailDiff("an identity changed over a save and a load", loaded[i].identity,
                                   HwList[i].identity);
    return 0;
}
