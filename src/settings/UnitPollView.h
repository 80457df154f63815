#pragma once
#include "machine/io/UnitCapabilities.h"
#include "settings/ConfigControls.h"

namespace tolvex {

// The identification poll as the communication page shows it: each unit's
// version box (StrUnknown for a unit that did not answer or is not used),
// Ip1's identity, a lime shape for every unit that answered (the others keep
// the silver or red of their address box), and the controls that Ip1's model
// decides (the hand wheel, the jerk, the YKC33 driver sub-page).
void ShowUnitPoll(const TUnitPollResult& poll, TConfigControls& controls);

// The poll of the units and its showing: what ParamToEdit does between the
// unit addresses and Ip1's speed values. True when Ip1 answered its version.
bool PollAndShowUnits(TConfigControls& controls);

// The version box of Ip1, whose text names the main unit's model for the
// driver programming of OK.
constexpr const char* Ip1VersionBox = "EditVerIP";

}  // namespace tolvex
