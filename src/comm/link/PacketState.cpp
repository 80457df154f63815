/*
 * Starts with packets off and no packet open.
 */
#include "comm/link/PacketState.h"

namespace tolvex {

bool PacketsActive = false;
bool PacketResendPending = false;
uint8_t PacketPos = 0;
std::array<std::string, PacketBufferEntries + 1> PacketBuffer;

}  // namespace tolvex
