#pragma once
#include <cstdint>

namespace tolvex {

// What the tool changes keep while the program runs; none of it is a
// setting. Written by the tool change (machine/toolchange/), the fixed
// sensor's measurement of the key positions (the YLP screen's too) and the
// PLC's tool data; the run state's reset clears it.
struct TToolChangeRun {
    int32_t NewTool = 0;  // the T word of the running program
    // The manual tool change's reference: the reference tool's trigger Z on
    // the fixed sensor and the global reference Z at the job's start.
    long double MtcRefZ = 0;
    long double MtcBaseGlobZ = 0;
    uint8_t MtcRefDone = 0;
    uint8_t MtcTakeRef = 0;
    // The magazine place of the tool the last automatic change unloaded.
    int32_t ToolLastPos = 0;
};
extern TToolChangeRun ToolChangeRun;

}  // namespace tolvex
