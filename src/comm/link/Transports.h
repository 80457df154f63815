#pragma once
#include <string>

namespace tolvex {

// The main link by the configured transport (Glob.ComTransport): 1 serial
// slot 1, 2 USB, 3 TCP. With any other value writes do nothing and reads fail.

// Writes the line as given (the caller ends it with CR) and counts it in
// ComStats while counting is on; the write's result is not reported.
void ComWriteRaw(const std::string& line);
// The same write, not counted: the detection's probes are no commands.
void ComWriteUncounted(const std::string& line);
bool ComReadLine(int timeoutMs, std::string& text);

// The answer to a line just written, within timeoutMs. An answer that cannot
// be this line's is late, from an earlier exchange, and is passed over (and
// logged as dropped) while the wait goes on: a repeat-query answer (status,
// "," and "!" with the echo) while another command's answer is awaited, and,
// while the repeat query's answer is awaited (`forQuery`), an answer that
// reports a command accepted or busy without the query's echo.
bool ComReadAnswer(int timeoutMs, bool forQuery, std::string& text);
// The line has the form of a repeat-query answer (a leading LF aside).
bool IsQueryAnswer(const std::string& line);

// Opens the configured link, sets every unit's checksum mode, pings the main
// unit and, with the identity lock, checks its identity. The caller sets
// LinkOpen before and stores the result in it afterwards.
bool ComConnect();
void ComDisconnect();
// What the machine core forgets at each ComConnect (its output images and
// override requests). The wiring installs the machine core's
// (ForgetAtConnect, app/CoreLinks.h); nullptr: nothing.
void InstallConnectReset(void (*reset)());
// The main unit answers "?" with status 0.
bool PingController();
// Switches one unit's checksum mode; a unit marked not used is skipped (true).
bool SetUnitChecksumMode(char unit, bool on);

}  // namespace tolvex
