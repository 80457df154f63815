#include "config/UnitAddress.h"

#include "lang/NamedTexts.h"

namespace tolvex {

char NotUsedMarker() {
    if (StrCBoxUnused.empty()) return 'N';
    char c = StrCBoxUnused[0];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

uint8_t TransportOf(const std::string& port) {
    if (port.rfind("COM", 0) == 0) return 1;
    if (port == "USB") return 2;
    if (port == "LAN") return 3;
    return 0;
}

bool UnitAbsent(char address) { return address == 0 || address == NotUsedMarker(); }

}  // namespace tolvex
