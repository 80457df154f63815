#pragma once

namespace tolvex {

// The motion loop of Ip1: sends the block CurSteps → DestSteps with the given
// letter ('L', or 'C' from the program executor) and repeats it every 5 ms
// while the unit answers busy. Meanwhile it polls the position, the status
// and the analog overrides at their configured intervals and serves the
// operator's spindle, feed and halt requests.
// No result: after an accepted block CurSteps equals DestSteps; MoveStopped
// tells a block given up for a halt or an interrupt, Halted a broken link.
void SendMoveIp1(char letter);

}  // namespace tolvex
