#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "machine/moves/Ip1Commands.h"

namespace tolvex {

// Steps the line executor and the job run repeat throughout.

// After a step: false when the line must end (Halted); a pending interrupt
// is served first, and `again` then tells the caller to repeat the step.
bool ServeAfterStep(bool& again);

// Runs `step` until it went through without an interrupt; false when the
// line must end. A step may return false for a command the unit did not
// take: that ends the line too, unless an interrupt came with it (a busy
// wait given up for it), which is served and the step repeated.
template <typename Step>
bool WithInterruptService(Step step) {
    for (;;) {
        bool taken = true;
        if constexpr (std::is_void_v<decltype(step())>)
            step();
        else
            taken = step();
        bool again = false;
        if (!ServeAfterStep(again)) return false;
        if (!again) return taken;
    }
}

// The empty linear block "L0": closes an open packet of continuous blocks and
// waits until the unit takes it. With interrupt service; false when the line
// must end.
bool Flush();
// The same, ending only on Halted (an interrupt stays pending for the next step).
bool FlushHaltedOnly();
// The flush, then the axes of Ip1 standing ("SR6"), with interrupt service:
// the unit takes the closing block while the blocks before it still run,
// and a counter set then ("NA", "NX", ...) counts on with the moving axis.
// False when the line must end.
bool FlushToStandstill();

// The programmed feed ProgFeedWord as a speed value.
bool SendProgFeedIp1();

// The title lines of the communication log (" [MAIN] ;=== <title> ===").
void ComTitle(const std::string& title);

// The tool whose length correction every Z word of the program gets: the
// tool in the spindle, also when its number is kept negative, so that
// rapid moves, feed moves, arcs and the corner lookahead land on one Z.
int CorrectedTool();

// Laser, coolant and air blow off, except the output that carries the
// drive-disable signal.
void OutputsOffExceptDisable();

}  // namespace tolvex
