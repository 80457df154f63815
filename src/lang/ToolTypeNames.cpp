/*
 * Keeps the built-in Czech names as constant tables and copies them into writable string arrays,
 * at static initialisation and again on InitToolTypeNames, which overwrites whatever the arrays
 * held.
 */
#include "lang/ToolTypeNames.h"

namespace tolvex {
namespace {

constexpr const char* kToolTypes[ToolTypeCount] = {
    "Univerzální",  // 0
    "Fréza válcová",  // 1
    "Fréza kuželová",  // 2
    "Fréza kulová",  // 3
    "Fréza toroidní",  // 4
    "Fréza korunková",  // 5
    "Fréza závitová",  // 6
    "Vrták",  // 7
    "Sonda",  // 8
};

constexpr const char* kCoolantTypes[CoolantTypeCount] = {
    "Žádné",  // 0
    "Vzduch",  // 1
    "Mlha",  // 2
    "Proud kapaliny",  // 3
};

// A table with fewer texts than its count ends in null pointers, which must not be assigned to a
// std::string, so raising a count needs its text as well.
template <size_t N>
std::array<std::string, N> Copy(const char* const (&texts)[N]) {
    std::array<std::string, N> names;
    for (size_t i = 0; i < N; ++i) names[i] = texts[i];
    return names;
}

}  // namespace

std::array<std::string, ToolTypeCount> ToolTypeNames = Copy(kToolTypes);
std::array<std::string, CoolantTypeCount> CoolantTypeNames = Copy(kCoolantTypes);

void InitToolTypeNames() {
    ToolTypeNames = Copy(kToolTypes);
    CoolantTypeNames = Copy(kCoolantTypes);
}

}  // namespace tolvex
