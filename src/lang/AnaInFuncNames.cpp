/*
 * Keeps the analog-input function names in a table that can be refilled from the built-in list.
 */
#include "lang/AnaInFuncNames.h"

#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// The position is the function number, so the order must stay. "Override Vreteno" already has 16
// characters, the capacity BuiltIn hands to CutShort.
constexpr const char* kBuiltIn[AnaInFuncCount] = {
    "Bez funkce",  // 0
    "Override Posuv",  // 1
    "Override R.Posuv",  // 2
    "Override Vreteno",  // 3
    "Hotnota1 osa X",  // 4
    "Hotnota2 osa X",  // 5
    "Hotnota3 osa X",  // 6
    "Hotnota1 osa Y",  // 7
    "Hotnota2 osa Y",  // 8
    "Hotnota3 osa Y",  // 9
    "Hotnota1 osa Z",  // 10
    "Hotnota2 osa Z",  // 11
    "Hotnota3 osa Z",  // 12
    "Hotnota1 osa A",  // 13
    "Hotnota2 osa A",  // 14
    "Hotnota3 osa A",  // 15
    "Hotnota1 vřetene",  // 16
    "Hotnota2 vřetene",  // 17
    "Hotnota3 vřetene",  // 18
};

std::array<std::string, AnaInFuncCount> BuiltIn() {
    std::array<std::string, AnaInFuncCount> names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = CutShort(kBuiltIn[i], AnaInFuncCapacity);
    return names;
}

}  // namespace

// Filled during static initialisation, so the names are there before main runs.
std::array<std::string, AnaInFuncCount> AnaInFuncNames = BuiltIn();

void InitAnaInFuncNames() { AnaInFuncNames = BuiltIn(); }

}  // namespace tolvex
