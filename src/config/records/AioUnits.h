#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

constexpr int AioInputCount = 8;
constexpr int LinTableSize = 1001;           // entry k belongs to k * 0.01 V, 0..10 V
constexpr long double LinNoPoint = -999999;  // a set-point entry that is not a set point

// One input of an analog I/O unit.
struct TAioInput {
    std::string Name;   // at most 20 characters
    std::string Units;  // unit of measure, at most 20 characters
    uint8_t Func = 0;
    int32_t Hyst = 0;
    int32_t MaxChange = 0;  // largest accepted step change of a reading
    long double ThHi = 0;
    long double ThLo = 0;
    uint8_t ThWin = 0;                                  // active outside the band (else inside it)
    uint8_t ThOut = 0;                                  // output switched by the threshold
    uint8_t ThSel = 0;                                  // what the threshold is used for
    uint8_t Test = 0;                                   // part of the stability test
    uint8_t InputNo = 0;                                // the input's own number, kept by its set-up
    std::array<long double, LinTableSize> LinPoints{};  // the set points
    std::array<long double, LinTableSize> LinTab{};     // the table rebuilt from them
};

// Units 1..3 (entry 0 unused), inputs 0..7.
using TAioUnits = std::array<std::array<TAioInput, AioInputCount>, 4>;
extern TAioUnits AioUnits;

// The analog units (AIO1..AIO3) that have comparators, as their
// identification tells (index 1..3; taken by the configuration dialog).
extern std::array<uint8_t, 4> AioHasComparators;
// The highest analog input of each unit (index 1..3): 7, or 1 for the
// two-input accessory, as its identification tells.
extern std::array<int32_t, 4> AioTopInput;


// Rebuilds the linearisation table of one input (unit 1..3, input 0..7) by
// straight lines between its set points; entries before the first and after
// the last set point keep their values. Out-of-range arguments do nothing.
void AnaInLinPointsToTab(int unit, int input);
// The same on any input record (a working copy).
void LinPointsToTab(TAioInput& in);

}  // namespace tolvex
