#pragma once
#include <string>

namespace tolvex {

// The machine when the link to its units is lost (comm/link/LinkLoss.h) or
// the main unit restarted: the unit may come back power-cycled, counting
// from 0, so its homing counts for nothing.

// The message-table entries of a lost link.
constexpr int kMsgLinkLost = 536;          // the link was lost, the machine is not homed
constexpr int kMsgLinkComesBack = 537;     // the watch connects again; then homing
constexpr int kMsgRestartForLink = 538;    // only a new start brings it back
constexpr int kMsgUnitRestarted = 539;     // the unit restarted, the machine is not homed

// The state line of a lost link, without a word to the unit (its PLC
// events and lamps cannot be reached): the tool in the spindle, then
// [Bez spojení][Bez reference], in the Wait colours.
void ShowLinkLostState();

// What the operator reads about a lost link: the loss, then whether the
// hot-plug watch will connect again (YkcDetect) or only a new start can.
std::string LinkLostText();

// A machine action asked for while the link is not open: logged
// ("Err:" + what + " refused (no link)") and told (the lost link's text, or
// "Chyba:Stroj není připojen" when it never was open); true then.
bool RefusedWithoutLink(const std::string& what);

}  // namespace tolvex
