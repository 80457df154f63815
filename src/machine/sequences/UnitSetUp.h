#pragma once

namespace tolvex {

// The set-up the start gives the units of a freshly opened link, after the
// identity check: the digital and analog I/O units (InitDio, InitAio), Ip1's
// speed mode, the power monitor, the per-axis velocity limits of Ip1..Ip3
// ("VL") and the magazine's state against the unit (MagStatusOk). A unit
// keeps none of it over a power cycle or a restart.
void SetUpUnits();

// The hand wheel's mode off ("Y-", three times) and its configuration
// checked against the unit, when it is in use.
void SetUpHandWheel();

// A link restored under the program (the supervision's reconnect) or a main
// unit restarted on it ("Nastavit Baud"): the unit may have been switched
// off, replaced, or another one may answer on the port, so the start's unit
// set-up runs again before any move. The identity is read again ("Q"); the
// start's identity check runs (CheckIpolId); a unit whose identity differs
// from the one the program spoke to before is told to the operator and
// locks the machine (IpolIdOk false, "Jiná jednotka") as a unit foreign to
// the configuration does at the start. With the hand wheel in use its
// configuration is checked again. True when the set-up ran: the machine may
// then be homed.
bool SetUpUnitsAgain();

}  // namespace tolvex
