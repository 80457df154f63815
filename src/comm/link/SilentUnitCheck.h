#pragma once

namespace tolvex {

// Apart from the loss itself (comm/link/LinkLoss.h), since it reads the
// last failure, whose report declares a closed transport lost.

// After a send that ended on a unit of the main link that gave no answer
// (its final failure; the idle poll of the inputs, and every send whose
// failure is reported): the main unit is asked, quietly ("?"); no answer
// there too is a lost link, whatever the transport says (a unit switched off behind an
// open serial port, one restarted at another rate). LinkFailure keeps the
// send that met the silence.
void CheckSilentMainUnit();

}  // namespace tolvex
