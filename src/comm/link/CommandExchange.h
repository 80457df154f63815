#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Commands to the units over the main link: one exchange per call of
// Transact*, and the direct sends with their retries and the retrieval of a
// lost answer through the repeat-answer query (address + ">").
//
// A command is the unit's address character followed by the command text
// ("0P4"); its letter is the second character. Results (comm/link/ComResult.h):
// 0 accepted, 1 busy, 2..7 the unit's error status, 16 unreadable answer,
// 17 no answer, link not open or a send refused inside another send's wait
// (comm/link/LinkGuard.h), 18 checksum mismatch. The answer is left in
// LastAnswer without a leading LF and without a verified checksum.

// The line with "," and its checksum appended while checksums are on.
std::string AppendChecksum(const std::string& line);
// While checksums are on, the units the connection switches into checksum
// mode (the interpolators, the counter and the digital I/O units; analog and
// spindle units stay plain) take lines that carry one: a line to such a unit
// carries its checksum, whoever sends it.
bool UnitTakesChecksums(char unit);

// One exchange over the main link as channel Ip1, Ip2 or Ip3. `sendCommand`
// is the command the direct send was given, for the error log entry.
uint8_t TransactIp1(const std::string& command, const std::string& sendCommand);
uint8_t TransactIp2(const std::string& command, const std::string& sendCommand);
uint8_t TransactIp3(const std::string& command, const std::string& sendCommand);

// One command with retries and retrieval. Busy (1) is returned at once: the
// caller waits and sends again. A final failure sets Halted, is reported
// (while ComErrReport is set) and returns its failure code, never 0.
uint8_t SendCommandDirect(const std::string& command);
uint8_t SendCommandDirectIp2(const std::string& command);
uint8_t SendCommandDirectIp3(const std::string& command);

// A command to the independent Z unit: on its own serial port (slot 4) when
// it has one, else over the main link. The answer line (at most 255
// characters) or empty; no result code is given. On the own port (no
// checksum, no status check) a lost answer is retrieved with the repeat
// query up to ErrorMaxAtempts times, the command sent again only when the
// unit never received it; without an answer in the end Halted is set and
// the failure reported as on the main link.
void SendIndepZ(const std::string& command, std::string& answer);

}  // namespace tolvex
