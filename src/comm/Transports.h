#pragma once
#include <string>

namespace tolvex {

// The main link by the configured transport (Glob.ComTransport): 1 serial
// slot 1, 2 USB, 3 TCP. With any other value writes do nothing and reads fail.

// Writes the line as given (the caller ends it with CR) and counts it in
// ComStats while counting is on; the write's result is not reported.
void ComWriteRaw(const std::string& line);
bool ComReadLine(int timeoutMs, std::string& text);

// Opens the configured link, sets every unit's checksum mode, pings the main
// unit and, with the identity lock, checks its identity. The caller sets
// LinkOpen before and stores the result in it afterwards.
bool ComConnect();
void ComDisconnect();
// The main unit answers "?" with status 0.
bool PingController();
// Switches one unit's checksum mode; a unit marked not used is skipped (true).
bool SetUnitChecksumMode(char unit, bool on);

}  // namespace tolvex
