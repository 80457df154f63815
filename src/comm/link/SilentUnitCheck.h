#pragma once

namespace tolvex {

// Apart from the loss itself (comm/link/LinkLoss.h), since it reads the
// last failure, whose report declares a closed transport lost.

// After a send that ended on a main unit that gave no answer (its final
// failure; the idle poll of the inputs, and every send whose failure is
// reported): the unit is asked once more, quietly ("?"); no answer again is
// a lost link, whatever the transport says (a unit switched off behind an
// open serial port, one restarted at another rate). LinkFailure keeps the
// send that met the silence.
void CheckSilentMainUnit();

}  // namespace tolvex
