#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The link's error log Logs/Error-<ControllerId>.log and the final error report.

// The file of the connected controller; empty when its identity cannot name a file.
std::string ErrorLogPath();

// One entry of a failed exchange of channel `ip` (1..3): the time, the
// command the send was given, the answer, the result and the last checksum.
// A file failure is logged and shown, and never stops the exchange.
void WriteExchangeErrorLog(int ip, const std::string& command, const std::string& answer, uint8_t result,
                           uint8_t sum);
// One entry of a failed packet, followed by every packet line as written.
void WritePacketErrorLog(const std::vector<std::string>& packetLines, const std::string& answer, uint8_t result,
                         uint8_t sum);

// The message text of a result code (entries 32..40, 281 for any other).
std::string CommErrorText(uint8_t code);
// The final error report of a send: the code, the unit and the link, to the
// system log and the message box; nothing while ComErrReport is clear.
void ShowCommError(uint8_t code, char unit, const std::string& port, int32_t baud);

// One failure, one box: while an operation that tells its own end (the
// machining cycle) holds it, a final failure's report is logged as always
// but its box waits. When the outermost hold ends and the operation showed
// no box of its own since it began, the first report held is shown then;
// otherwise the operation's box told the failure and the held ones go.
// A box about the link (a final failure, an action refused for a lost
// link): shown, or held while a HeldCommErrorBoxes stands.
void ShowOrHoldLinkBox(const std::string& text);
class HeldCommErrorBoxes {
public:
    HeldCommErrorBoxes();
    // Held as if since the moment MsgBoxesShown() was `boxesBefore`: a box
    // shown since then, before the scope, also drops the held one.
    explicit HeldCommErrorBoxes(uint32_t boxesBefore);
    ~HeldCommErrorBoxes();
    HeldCommErrorBoxes(const HeldCommErrorBoxes&) = delete;
    HeldCommErrorBoxes& operator=(const HeldCommErrorBoxes&) = delete;

private:
    uint32_t boxesBefore_;
};

}  // namespace tolvex
