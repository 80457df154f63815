/*
 * Keeps the names of the DIO output functions, looked up by number, in a table that can be
 * refilled from the built-in list.
 */
#include "lang/DioFuncNames.h"

#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// The position is the function number, so rows must not move. A missing row would still compile
// and leave a null pointer at the end for CutShort.
constexpr const char* kBuiltIn[DioFuncCount] = {
    "Nepoužito",  // 0
    "Připraven",  // 1
    "Čekám",  // 2
    "Činnost",  // 3
    "Alarm1",  // 4
    "Alarm2",  // 5
    "Mazání",  // 6
    "Vřet.CCW",  // 7
    "Brzda-A",  // 8
    "Upín Auto",  // 9
    "M10/M11",  // 10
    "M90/M91",  // 11
    "M92/M93",  // 12
    "M94/M95",  // 13
    "M96/M97",  // 14
    "M98/M99",  // 15
    "DIO OUT 1",  // 16
    "DIO OUT 2",  // 17
    "DIO OUT 3",  // 18
    "DIO OUT 4",  // 19
    "DIO OUT 5",  // 20
    "DIO OUT 6",  // 21
    "DIO OUT 7",  // 22
    "DIO OUT 8",  // 23
    "DIO OUT 9",  // 24
    "DIO OUT 10",  // 25
    "DIO OUT 11",  // 26
    "DIO OUT 12",  // 27
    "DIO OUT 13",  // 28
    "DIO OUT 14",  // 29
    "DIO OUT 15",  // 30
    "DIO OUT 16",  // 31
    "DIO OUT 17",  // 32
    "DIO OUT 18",  // 33
    "DIO OUT 19",  // 34
    "DIO OUT 20",  // 35
    "DIO OUT 21",  // 36
    "DIO OUT 22",  // 37
    "DIO OUT 23",  // 38
    "DIO OUT 24",  // 39
    "Disable X",  // 40
    "Disable Y",  // 41
    "Disable Z",  // 42
    "Disable A",  // 43
    "Disable X2",  // 44
    "Disable Y2",  // 45
    "Disable Z2",  // 46
    "Disable A2",  // 47
    "Disable X3",  // 48
    "Disable Y3",  // 49
    "Disable Z3",  // 50
    "Disable A3",  // 51
};

std::array<std::string, DioFuncCount> BuiltIn() {
    std::array<std::string, DioFuncCount> names;
    for (int i = 0; i < DioFuncCount; ++i) names[i] = CutShort(kBuiltIn[i], DioFuncCapacity);
    return names;
}

}  // namespace

// Filled during static initialisation; code that runs in another file's static initialisers may
// still find the names empty.
std::array<std::string, DioFuncCount> DioFuncNames = BuiltIn();

// The range is tested first because operator[] does not check it: -1 and 52 give an empty text.
// The result is a copy, so later changes to the table do not reach it.
std::string DioFuncName(int f) { return f >= 0 && f < DioFuncCount ? DioFuncNames[f] : std::string(); }

void InitDioFuncNames() { DioFuncNames = BuiltIn(); }

}  // namespace tolvex
