#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <optional>
#include <vector>

#include "TouchProbe.h"

#include "unitsim/ReferenceSwitches.h"

namespace tolvex::sim {

class UnitSim;

// What a simulated machine is made of: the units at their address
// characters, and how its interpolators move.
struct MachineSpec {
    // Interpolators (Ip1 first, then Ip2, Ip3 ...): positions, status, set-up,
    // inputs, registers, outputs "O0,", speed limits "VL", move blocks and halts;
    // those whose version names a YKC33 or YKC43 also their stepper drivers.
    std::string interpolators = "0";
    std::string dio;     // digital I/O units: inputs "I0"/"I1", outputs "O0,", set-up "SW0,".."SW7,"
    std::string aio;     // analog I/O units: readings "I<n>", comparators "TH", "TL", "TC"
    std::string indepZ;  // independent Z units
    std::string spindle;  // spindle frequency units: "?" and "V" (SpindleUnitCommands.h)
    std::string spindleType = "IP21 1.0";  // their answer to "?"
    int64_t spindleTop = 1000;             // the top value their "V" takes (0: no speed output)
    int bufferBlocks = 1;  // blocks an interpolator holds, the running one included
    int stopMs = 200;      // time the axes take to stop after a halt or an interrupt
    // Units that only tell who they are ("?"), as the hardware list finds
    // them on the bus: address and identity.
    std::vector<std::pair<char, std::string>> identified;
    // Accessories plugged into Ip1 ("sensor1", "sensor2", "probe",
    // "startstop"; see HwCommands.h). Every interpolator has registers and an
    // EEPROM.
    std::vector<std::string> accessories;
    // The reference switches of the units' axes (see ReferenceSwitches.h).
    std::vector<ReferenceSwitch> referenceSwitches;
    // Material under a torch head: the head's CAL input (active high) is
    // active while the head stands on or in it, from the step count `at` of
    // the unit that carries it, an independent Z unit (counting Z upwards)
    // or an interpolator (counting Z downwards); see IndepZHead.h.
    struct Surface {
        char unit = 0;
        int input = 0;
        int64_t at = 0;
    };
    std::vector<Surface> surfaces;
    // Laser heads that report their calibration done on the CAL input
    // (active high) `ms` after their CAL output went on (see IndepZHead.h).
    struct LaserHead {
        char unit = 0;
        int input = 0;
        int ms = 0;
    };
    std::vector<LaserHead> laserHeads;
    // Plasma sources fired by the laser output of `fireUnit` (0: the first
    // interpolator) that report their arc on input `input` (active high) of
    // `unit` `ms` after the output went on (see IndepZHead.h).
    struct PlasmaSource {
        char fireUnit = 0;
        char unit = 0;
        int input = 0;
        int ms = 0;
    };
    std::vector<PlasmaSource> plasmaSources;
    // A touch probe in the first interpolator's spindle with the workpieces
    // it can touch (see TouchProbe.h).
    std::optional<TouchProbe> probe;
    // The file that keeps the interpolators' EEPROM while the simulator is
    // stopped (EepromFile.h); empty: each start is a new machine.
    std::string eepromFile;
};

// Builds the machine's units into the simulator, adding to what it has (a
// unit named twice gets the commands of both kinds). The tests and the
// program tolvex-unitsim build their machines with it, so the running
// program can use every command the tests use. False when an accessory has
// an unknown name or the EEPROM's file does not read (its cause in `error`).
bool BuildMachine(UnitSim& sim, const MachineSpec& spec, std::string* error = nullptr);

}  // namespace tolvex::sim
