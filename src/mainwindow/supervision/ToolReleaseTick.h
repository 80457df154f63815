#pragma once

namespace tolvex {

// The hardware tool-release button (InputTClamp on unit InTClampAdr, input
// InTClampNum), polled by the main window's 50 ms ToolReleaseTimer: on its
// release the tool clamp toggles. Skipped while the supervision talks to the
// units (ButtonPollBusy) and with AxisDisableAlter 5. A failed reading
// while the release is awaited leaves the timer off.
void ToolReleaseTimerTimer();

// The shut-down's first step: the independent-Z regulation and the
// tool-release timer off.
void StopTimers();

}  // namespace tolvex
