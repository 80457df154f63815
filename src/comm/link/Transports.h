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
// Waits until the link has stayed quiet for longer than any late answer
// can take (three of the longest time-out of a command, a position read or
// an exchange: answers come in order, and one later than that is lost);
// what comes meanwhile is logged as dropped. Nothing is owed afterwards, so
// the next repeat query's answer is the unit's record as it stands.
void WaitForQuietLink();

// Closes the configured link; comm/link/LinkConnect.h opens it.
void ComDisconnect();

}  // namespace tolvex
