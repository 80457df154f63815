#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The service dialog's I/O page: the 16 inputs and 8 outputs of Ip1..Ip3
// (units 0..2) and DIO1..DIO3 (units 3..5), refreshed by the dialog's timer,
// and an output switched by a click on its row.

struct TServiceIoUnit {
    std::array<uint8_t, 16> InBits{};
    std::array<uint8_t, 16> LevelBits{};
    std::array<uint8_t, 16> IntrBits{};
    std::array<uint8_t, 16> OutBits{};
    std::array<uint8_t, 16> PrevOutBits{};
    uint16_t LastInWord = 0;    // never reset while the program runs
    bool InUnknown = false;     // the last read failed: the next one is shown whatever it says
    std::array<std::string, 16> InCol0;   // "-", "0", "1", "?" (unreadable)
    std::array<std::string, 16> OutCol0;  // "-", "0", "1"
};
struct TServiceIo {
    std::array<TServiceIoUnit, 6> Units;
    bool TickRunning = false;
};
extern TServiceIo ServiceIo;
void ResetServiceIo();

// At every opening: column 0 back to "-", the output states forgotten.
void ServiceIoOpen();

// The refresh period (ms) as configured; 0 when it is not positive: the page
// is then never refreshed.
int ServiceIoPeriod();

// One refresh tick. Skipped (false) while the link or a manual or motion
// sequence's move is busy, or an earlier tick still runs.
bool ServiceIoTick();

// The names of the grids: input rows "In.<i>" and the unit's input names;
// output rows of an interpolator the eight output names, of a DIO unit
// "Out.<i>-" and the name of the system output wired there; "---" elsewhere.
std::array<std::string, 16> ServiceInputNumbers(int unit);
std::array<std::string, 16> ServiceInputNames(int unit);
std::array<std::string, 16> ServiceOutputNames(int unit);

enum class IoCellColour { ButtonFace, Red, Yellow, Green, Maroon, Plain };
IoCellColour ServiceInputColour(int unit, int row);
IoCellColour ServiceOutputColour(int unit, int row);

// A click on an output row: the output switches to the other state (rows 8..15,
// and the spindle rows of Ip2 and Ip3, do nothing).
void ServiceOutputToggle(int unit, int row);

}  // namespace tolvex
