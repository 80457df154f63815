#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The packet being gathered and whether packets are on, shared by the sends
// that queue, close and send it (comm/link/Packets.h, comm/link/SendCommand.h)
// and by the link's busy check (comm/link/LinkGuard.h).

// Packets are used only while set; the job executor sets it from PackEn when
// a job starts (clearing PacketPos and PacketResendPending) and clears it and
// PacketPos when the job ends.
extern bool PacketsActive;
// A packet the unit did not take when an interruption began (answered busy
// with an interrupt pending or the operator's halt requested, or still
// being gathered): it is kept, less what the unit took of it and less a
// closing command that gets the busy answer itself, and sent again by the
// next send of the empty command; every other send goes direct while this
// is set.
extern bool PacketResendPending;
// The last used entry of PacketBuffer (entries from 1); 0: no packet open.
extern uint8_t PacketPos;

// Entry 1 opens the packet (address + "*S"), the queued commands follow, the
// last entry closes it (address + "*E" + their count). Room for the largest
// PackLen (64) plus the two frame entries; index 0 is not used.
constexpr int PacketBufferEntries = 64 + 2;
extern std::array<std::string, PacketBufferEntries + 1> PacketBuffer;

}  // namespace tolvex
