#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Height control without the independent Z unit (control mode 0): the Z axis
// of Ip1 carries the head, the CAL input of Ip1 finds the material, and
// every command goes to Ip1 through SendCommand and SendMoveIp1.

// The torch-on sequence: down until the CAL input comes, up until it goes,
// then up by the pierce height. True at once while height control is
// engaged. Fails (logged, message 172, height control not engaged) when the
// CAL input is active before the search (message 291), when a move ends
// without the signal (message 298), on a halt, the Stop button or Halted.
bool IndepZStartEmul();

// Waits for the interrupt that ends an emulated move, polling "SR6" of Ip1
// and the position every IndepZInPeriod ms. False on a halt request or the
// Stop button (Ip1 gets "H" and "D"), on Halted, when the move ends without
// the interrupt ("Dosažena limita"), or after `boundMs` (logged, "H",
// Halted set). `phaseText` names the move in the log lines.
bool WaitEmulMoveEnd(const std::string& phaseText, uint64_t boundMs);

// The move down from the pierce height to the cut height on Ip1's Z.
bool IndepZLowerEmul();

// Ends emulated height control: Ip1's Z to the top when forced or without
// the rapid-height option, else from the cut height up to the rapid height.
// A failure raises HALT and leaves height control disengaged.
void IndepZStopEmul(bool force);

}  // namespace tolvex
