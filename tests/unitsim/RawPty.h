#pragma once
#include <string>

namespace tolvex::sim {

// A pseudo-terminal in raw mode whose device end is held open here, so that
// the terminal outlives the program's own opens and closes of the port, and
// does not echo what the far end writes before the program has set it up.
struct RawPtyEnds {
    int master = -1;  // the far end, where a simulated device reads and writes
    int slave = -1;   // held open only to keep the terminal alive
    std::string path;
};

// Both ends closed on failure (master -1).
RawPtyEnds OpenRawPty();

}  // namespace tolvex::sim
