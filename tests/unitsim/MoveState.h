#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tolvex::sim {

// The move blocks an interpolator holds: the running one first. Time is the
// simulator's clock (the test's virtual clock, or the wall clock in the
// standalone program): before each line the units are brought to the
// present, so a block lasts its length at the commanded speed.
struct MoveState {
    struct Block {
        std::array<int64_t, 4> delta{};  // steps as the unit counts them
        std::array<int64_t, 4> from{};   // counters when the block started
        long double durationMs = 0;
        long double elapsedMs = 0;       // the block's own time covered so far
        bool started = false;
    };
    std::deque<Block> buffer;
    int capacity = 1;           // blocks held, the running one included; busy when full
    long double clockMs = 0;    // the clock reading the unit was last brought to
    bool clockStarted = false;  // clockMs holds a reading
    int64_t speed = 1000;       // last "V", steps per second of the longest axis
    int64_t bValue = 0;         // last "B"
    std::vector<std::string> blocks;  // every accepted block as received ("L0,0,-250")

    // A halt or an interrupt does not stop the axes at once: the running
    // block slows down evenly over `stopMs` (or ends first), the blocks
    // behind it are dropped. Meanwhile the unit is busy and its counters
    // still change.
    int stopMs = 200;
    bool stopping = false;
    long double stopLeftMs = 0;   // ramp time still to run
    bool interruptWhenStopped = false;  // a halt raises the interrupt once the axes stand
    bool restDropped = false;  // "D" came during the ramp: nothing of the stopped block is held
    // What the last halt or interrupt left undone: the rest of the running
    // block and the blocks behind it, kept until "G" runs it from wherever
    // the axes then stand, or "D" drops it (also a rest still to come).
    // "K" puts it aside so that the program can move the axes in between
    // (blocks stopped then are kept apart from it), "R" takes it back; these
    // nest.
    std::deque<Block> held;
    std::vector<std::deque<Block>> putAside;

    // Something in an axis's way at this place (the count while no counter
    // was set anew, InterpolatorState::Place): the axis stalls there and its
    // counter with it, as a drive that counts its motor's turns shows. The
    // block still takes its time.
    std::array<std::optional<int64_t>, 4> obstacle{};
};

}  // namespace tolvex::sim
