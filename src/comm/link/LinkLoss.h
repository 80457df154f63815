#pragma once
#include <string>

namespace tolvex {

// A link that was open and is lost under the program: the units were
// switched off or their server ended (the transport closed), or the main
// unit was restarted at a rate the program does not speak. Every send then
// fails, and the machine behind it may have been power-cycled: its position
// is no longer known. LinkLost (comm/link/LinkState.h) marks the loss until
// a connect brings the link back.

// The main transport reports its connection gone: TCP closed by the peer,
// the serial port hung up or not open, no USB device.
bool MainTransportClosed();

// Declares the link lost, once per loss: LinkOpen and the transport
// closed, LinkLost set, "Err:Link lost (" + cause + ")" logged (1219), and
// the machine core's hook run (it forgets the homing).
void DeclareLinkLost(const std::string& cause);
// The machine core's part of a loss; nullptr: none. The wiring installs
// ForgetHomingAtLinkLoss (machine/sequences/ForgetHoming.h).
void InstallLinkLossReset(void (*reset)());

// After a final failure of a send: a transport found closed is a lost link.
void CheckLinkAfterFailure();

}  // namespace tolvex
