#pragma once

namespace tolvex {

// The link steps of the start-up: marks the link open so that the connect's
// own sends may pass, connects (ComConnect), and leaves in LinkOpen whether
// the main unit answered, after the port search when the connect failed and
// PortDetect is set. When the main unit gives its identification, it becomes
// ControllerId, the hardware list is loaded and, with YkcDetect, units gone
// since are detected and the list rebuilt (DetectDisconnectedHw). With PortDetect,
// link failures are reported again only once the connect is over. Returns
// LinkOpen; the start-up logs the outcome ("Err:Init COM") after its
// other link steps.
bool StartLink();

// The main unit's identification ("Q") into ControllerId; false when it
// gave none (ControllerId then stays as it was).
bool ReadControllerId();

// The start-up's connect once more, for a link that was lost (LinkLost):
// quietly (no error boxes), the transport closed again when it fails. On
// success LinkOpen is set, LinkLost cleared and "Sys:Link restored"
// logged; the machine behind it is still taken as not homed, and its units
// as not set up (SetUpUnitsAgain, machine/sequences/UnitSetUp.h).
bool ReconnectLink();

}  // namespace tolvex
