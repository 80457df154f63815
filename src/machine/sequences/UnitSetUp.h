#pragma once

namespace tolvex {

// "Nastavení jednotky se nezdařilo:" + the steps that failed; message 143
// ("Strojem není možné hýbat dokud") + "nebude jednotka nastavena."
constexpr int kMsgUnitSetUpFailed = 570;
constexpr int kMsgUntilUnitSetUp = 571;

// The set-up the start gives the units of a freshly opened link, after the
// identity check: the digital and analog I/O units (InitDio, InitAio), Ip1's
// speed mode, the power monitor, the per-axis velocity limits of Ip1..Ip3
// ("VL") and the magazine's state against the unit (MagStatusOk). A unit
// keeps none of it over a power cycle or a restart. Every step is tried; a
// step that fails is logged ("Err:Unit set-up <step> FAILED"), the sends'
// own boxes are held back and the operator gets one box naming the failed
// steps (only when the set-up was good before: a repeat that fails again
// logs only). False then, and UnitSetUpOk clear: the machine stays locked
// until a set-up goes through. `handWheelLeft` false: the start's hand-wheel
// step took no "Y-" (SetUpHandWheelAtStart), a failed step of this set-up.
bool SetUpUnits(bool handWheelLeft = true);
// The last set-up of the units went through (true before the first).
extern bool UnitSetUpOk;

// The hand wheel's mode off ("Y-", three times, a busy answer asked again)
// and its configuration checked against the unit, when it is in use. False
// when no "Y-" was taken: the unit may still move from the wheel. A set-up
// again fails on it.
bool SetUpHandWheel();
// The start's hand-wheel step, before the inputs' stability test: false
// (logged as the set-up's failed step) when no "Y-" was taken; its give-ups
// are settled and Halted left clear, so that the start goes on (the unit
// set-up then names it and locks the machine) and its homing runs.
bool SetUpHandWheelAtStart();

// A link restored under the program (the supervision's reconnect) or a main
// unit restarted on it ("Nastavit Baud"): the unit may have been switched
// off, replaced, or another one may answer on the port, so the start's unit
// set-up runs again before any move. The identity is read again ("Q"); the
// start's identity check runs (CheckIpolId); a unit whose identity differs
// from the one the program spoke to before is told to the operator and
// locks the machine (IpolIdOk false, "Jiná jednotka") as a unit foreign to
// the configuration does at the start. With the hand wheel in use its
// configuration is checked again. True when the set-up went through: the
// machine may then be homed; a failed step leaves it locked (UnitSetUpOk).
bool SetUpUnitsAgain();

}  // namespace tolvex
