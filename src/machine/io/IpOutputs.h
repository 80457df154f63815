#pragma once
#include <deque>
#include <string>

namespace tolvex {

// The auxiliary outputs of the interpolators (active low bits of
// OutputByteIp1..3): laser 0x02, coolant 0x04, air blow 0x08, machine cover
// 0x10, tool release 0x20, tool-magazine cover 0x40. Each operation does
// nothing when the output is already in the requested state (true). Those of
// Ip1 run their PLC events around the change (machine/io/OutputProtocol.h) and
// are true once the after-event passed or was ignored; the twins of Ip2 and
// Ip3 switch their bit only and are true when the unit took it. A byte the
// unit refused is a failure: nothing is booked and the image keeps the
// unit's state.

// Command lines held back while the hand wheel runs (UiMode 3): the loop
// owns the link and sends them, in the order queued, with the next report
// line. One action may queue more than one (a speed stop, then the output
// word), and none of them may be lost.
extern std::deque<std::string> MpgPendingCommands;
void QueueMpgCommand(const std::string& command);

// An output byte ("O0,...") to the unit behind `send`, asked again for as
// long as the unit answers busy (SendUntilTaken; while the interrupt handler
// is at work its interrupt does not end that). `before` is the unit's image
// it replaces (outputs active low): a byte that switches the spindle, the
// laser, the coolant or the air blow on is given up at a halt request, which
// wants them off; any other byte is not, the halt's clean-up needing it. 0
// when the unit took it; a unit busy to the bound is the link's failure
// (LinkFailure) for the operation that ends on it.
uint8_t SendOutputCommand(uint8_t (*send)(const std::string&), const std::string& command, uint8_t before,
                          uint8_t after);

// Ip1's working outputs (spindle, laser, coolant, air blow) whose switch-off
// byte the unit never took (the link gave up on it, the unit refused it):
// bits of its output image (active low), which a failure path leaves on the
// unit. A byte the unit takes with the bit off pays it. Told and switched
// off by machine/io/OwedOutputs.h.
extern uint8_t OwedOffIp1;
constexpr uint8_t kWorkingOutputsIp1 = 0x01 | 0x02 | 0x04 | 0x08;
// A byte that replaced `before` by `after` in Ip1's image was taken or not.
void BookOutputsOff(uint8_t before, uint8_t after, bool taken);

// `wait`: the start delay may run here.
bool SetLaserOn(bool wait);
bool SetLaserOff();
bool SetCoolantOn(bool wait);
bool SetCoolantOff();
bool SetAirblowOn(bool wait);
bool SetAirblowOff();
// Not while the spindle turns ("Err:Tool release FAILED, spindle is up").
bool SetTClampOn();
bool SetTClampOff();
bool SetMCoverOn();
bool SetMCoverOff();
bool SetTCoverOn();
bool SetTCoverOff();

bool SetLaser2On(bool wait);
bool SetLaser2Off();
bool SetLaser3On(bool wait);
bool SetLaser3Off();
bool SetCoolant2On(bool wait);
bool SetCoolant2Off();
bool SetCoolant3On(bool wait);
bool SetCoolant3Off();
bool SetAirblow2On(bool wait);
bool SetAirblow2Off();
bool SetAirblow3On(bool wait);
bool SetAirblow3Off();
bool SetTClamp2On();
bool SetTClamp2Off();
bool SetTClamp3On();
bool SetTClamp3Off();
bool SetMCover2On();
bool SetMCover2Off();
bool SetMCover3On();
bool SetMCover3Off();
bool SetTCover2On();
bool SetTCover2Off();
bool SetTCover3On();
bool SetTCover3Off();

}  // namespace tolvex
