/*
 * Forwards a command unchanged to the direct exchange of the unit meant and returns that
 * exchange's status.
 */
#include "comm/SendCommand.h"

#include "comm/CommandExchange.h"

namespace tolvex {

uint8_t SendCommand(const std::string& command) { return SendCommandDirect(command); }
uint8_t SendCommandIp2(const std::string& command) { return SendCommandDirectIp2(command); }
uint8_t SendCommandIp3(const std::string& command) { return SendCommandDirectIp3(command); }

}  // namespace tolvex
