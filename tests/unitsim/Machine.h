#pragma once
#include <string>

namespace tolvex::sim {

class UnitSim;

// What a simulated machine is made of: the units at their address
// characters, and how its interpolators move.
struct MachineSpec {
    // Interpolators (Ip1 first, then Ip2, Ip3 ...): positions, status, set-up,
    // inputs, registers, move blocks and halts.
    std::string interpolators = "0";
    std::string dio;     // digital I/O units: inputs "I0"/"I1", outputs "O0,"
    std::string aio;     // analog I/O units: readings "I<n>"
    std::string indepZ;  // independent Z units
    int bufferBlocks = 1;  // blocks an interpolator holds, the running one included
    int stopMs = 200;      // time the axes take to stop after a halt or an interrupt
};

// Builds the machine's units into the simulator, adding to what it has (a
// unit named twice gets the commands of both kinds). The tests and the
// program tolvex-unitsim build their machines with it, so the running
// program can use every command the tests use.
void BuildMachine(UnitSim& sim, const MachineSpec& spec);

}  // namespace tolvex::sim
