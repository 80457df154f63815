#pragma once

namespace tolvex {

// The link steps of the start-up: marks the link open so that the connect's
// own sends may pass, connects (ComConnect), and leaves in LinkOpen whether
// the main unit answered; its identification then becomes ControllerId.
// Failures are reported again once the connect is over. Returns LinkOpen.
bool StartLink();

}  // namespace tolvex
