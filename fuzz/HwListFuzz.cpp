// Any hardware-list file must load without a crash into entries 0..9 only,
// each with the address of its own digit and a known role, and what loaded
// must come back unchanged from the file the writer makes of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/HwList.h"
#include "comm/HwListFile.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t cut = end;
        if (cut > start && text[cut - 1] == '\r') --cut;
        lines.push_back(text.substr(start, cut - start));
        start = end + 1;
    }
    return lines;
}

void Clear() {
    for (tolvex::RDetectHWItem& e : tolvex::HwList) e = tolvex::RDetectHWItem{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tolvex::HwList;
    Clear();
    tolvex::ParseHwListLines(Lines(std::string(reinterpret_cast<const char*>(data), size)));
    for (int i = 0; i < tolvex::HwListSize; ++i) {
        const tolvex::RDetectHWItem& e = HwList[i];
        if (e.type == 255) {
            if (e.address != 'N' || !e.identity.empty()) __builtin_trap();
            continue;
        }
        if (i == tolvex::HwListSize - 1 || e.type >= tolvex::HwRoleCount || e.address != '0' + i) __builtin_trap();
    }
    tolvex::RDetectHWItem loaded[tolvex::HwListSize];
    for (int i = 0; i < tolvex::HwListSize; ++i) loaded[i] = HwList[i];
    const std::string text = tolvex::HwListText();
    Clear();
    tolvex::ParseHwListLines(Lines(text));
    for (int i = 0; i < tolvex::HwListSize; ++i)
        if (HwList[i].address != loaded[i].address || HwList[i].identity != loaded[i].identity ||
            HwList[i].type != loaded[i].type)
            __builtin_trap();
    return 0;
}
