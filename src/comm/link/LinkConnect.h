#pragma once

namespace tolvex {

// Opens the configured link, sets every unit's checksum mode, pings the main
// unit and, with the identity lock, checks its identity. The caller sets
// LinkOpen before and stores the result in it afterwards.
bool ComConnect();
// What the machine core forgets at each ComConnect (its output images and
// override requests). The wiring installs the machine core's
// (ForgetAtConnect, app/CoreLinks.h); nullptr: nothing.
void InstallConnectReset(void (*reset)());
// The main unit answers "?" with status 0.
bool PingController();
// Switches one unit's checksum mode; a unit marked not used is skipped (true).
bool SetUnitChecksumMode(char unit, bool on);

}  // namespace tolvex
