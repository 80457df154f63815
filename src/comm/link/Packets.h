#pragma once
#include <cstdint>
#include <string>

#include "comm/link/PacketState.h"  // the packet being gathered, which the sends share

namespace tolvex {

// Command packets: while a job runs with packets on, the move commands of a
// channel are gathered and written as one block of lines that the unit
// answers with one line. SendCommand, SendCommandIp2 and SendCommandIp3
// (comm/link/SendCommand.h) queue, close and send them.

// An interruption of the main unit begins: a packet of its own still being
// gathered never reached it, so it is closed and kept for the send of the
// empty command, with every other send going direct meanwhile (as a packet
// answered busy with an interrupt pending is). Nothing when no such packet
// is open.
void SetOpenPacketAside();

// Writes the packet of channel Ip1 in one write and reads its one answer.
uint8_t SendPacket();

// The position polls run while a packet is answered busy. The machine core
// installs its PollPositionIp1..3; nullptr (the default) polls nothing.
using PositionPoll = void (*)();
void InstallPositionPolls(PositionPoll ip1, PositionPoll ip2, PositionPoll ip3);
// Runs the installed poll of channel ip (1..3).
void PollPositionOf(int ip);

// A packet answered busy is sent again while the unit's axes run its
// blocks; once the polls show them standing (the same position answer) for
// longer than this bound (ms), the unit will not take the packet (it holds
// fewer blocks than the packet has) and the send fails with Halted. The
// machine core installs its settling time with its polls; nullptr (the
// default) waits for ever.
using PacketSettleBound = uint64_t (*)();
void InstallPacketSettleBound(PacketSettleBound bound);
PacketSettleBound PacketBusyBound();

}  // namespace tolvex
