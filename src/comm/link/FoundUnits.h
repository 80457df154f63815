#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// One unit found on the bus: its address character ('N' none), the identity
// it reported (its answer to "?" from the third character on) and the role
// it was found in (255 none). The units' identification fills the table
// (comm/units/HwList.h); the link's error report names the unit with it.
struct RDetectHWItem {
    char address = 'N';
    std::string identity;
    uint8_t type = 255;
};

// Entry i belongs to the unit at the address digit i; entry 10 stays empty,
// so a role that no unit answered for finds "N" there.
constexpr int HwListSize = 11;
extern RDetectHWItem HwList[HwListSize];

}  // namespace tolvex
