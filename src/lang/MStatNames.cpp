/*
 * Holds the state names in a public array indexed by state number, filled from the built-in list
 * and open to replacement by ApplyMStatLine. MStatName reads it with a range check. InitMStatNames
 * drops every replacement, so it belongs before the language file is applied, not after.
 */
#include "lang/MStatNames.h"

#include "base/TextHelpers.h"

namespace tolvex {
namespace {

constexpr const char* kBuiltIn[MStatCount] = {
    "Pravitko",  // 1
    "Vřeteno-CW",  // 2
    "Vřeteno-CCW",  // 3
    "Chlazení",  // 4
    "Laser",  // 5
    "Ofuk",  // 6
    "Prodleva",  // 7
    "Ruční výměna",  // 8
    "Reference",  // 9
    "Připraven",  // 10
    "JOG",  // 11
    "MPG",  // 12
    "Rychloposuv",  // 13
    "Pracovní posuv",  // 14
    "Upín-A",  // 15
    "Upín-M",  // 16
    "M90",  // 17
    "M92",  // 18
    "M94",  // 19
    "M96",  // 20
    "M98",  // 21
    "PLC:",  // 22
    "Nastroj_uvolnen",  // 23
    "Kryt_stroje",  // 24
    "Kryt_nastroju",  // 25
    "Parkovaní",  // 26
    "Správce_zásobníku",  // 27
    "Měření-Pohyb_sensor",  // 28
    "Měření-Pevny_sensor",  // 29
    "PŘERUŠENÍ:",  // 30
    "Chyba při spuštění",  // 31
    "Sonda",  // 32
    "Měření-Sonda",  // 33
    "Řízení výšky",  // 34
    "Vřeteno2",  // 35
    "Vřeteno3",  // 36
    "Chlazení2",  // 37
    "Chlazení3",  // 38
    "Laser2",  // 39
    "Laser3",  // 40
    "Ofuk2",  // 41
    "Ofuk3",  // 42
    "Nastroj_uvolnen2",  // 43
    "Nastroj_uvolnen3",  // 44
    "Kryt_stroje2",  // 45
    "Kryt_stroje3",  // 46
    "Kryt_nastroju2",  // 47
    "Kryt_nastroju3",  // 48
    "Bez reference",  // 49
    "Bez spojení",  // 50
};

std::array<std::string, MStatCount + 1> BuiltIn() {
    std::array<std::string, MStatCount + 1> names;
    // The list counts from 0 and the states from 1: state 11 takes kBuiltIn[10], "JOG". The cut is
    // the one ApplyMStatLine makes, so built-in and replaced names keep to the same capacity.
    for (int n = 1; n <= MStatCount; ++n) names[static_cast<size_t>(n)] = CutShort(kBuiltIn[n - 1], MStatCapacity);
    return names;
}

}  // namespace

// Filled by a dynamic initializer, so static objects in other files cannot count on it being
// ready.
std::array<std::string, MStatCount + 1> MStatNames = BuiltIn();

std::string MStatName(int n) { return n >= 1 && n <= MStatCount ? MStatNames[static_cast<size_t>(n)] : std::string(); }

void InitMStatNames() { MStatNames = BuiltIn(); }

}  // namespace tolvex
