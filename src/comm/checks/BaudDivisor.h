#pragma once
#include <cstdint>

namespace tolvex {

// The baud-rate divisor the main unit keeps in its EEPROM (bytes B0..BF and
// FE) for the rate it starts with when no jumpers choose one. The
// configuration dialog's "Nastavit Baud" (BtnSetBaudClick) calls
// SetUnitBaudDivisor with the rate selected in CBoxBaud.

// 115200 / baud, low byte: 9600 gives 12 (0C), a rate above 115200 gives 0.
// A rate of 0 or less has no divisor: 0.
uint8_t BaudDivisor(int32_t baud);

// Writes the divisor with IpAdr + "EW" aa "," hh through SendCommand, then
// restarts the unit with "J" and waits 100 ms. The first refused write ends
// it silently (false; the divisor may stand partly written). An address the
// tool magazine keeps its state at (AtcWIndexAdr, AtcTnumAdr; FE is the
// write index's by default) is left alone and logged, so that setting the
// rate never loses which tool the magazine holds where.
bool SetUnitBaudDivisor(int32_t baud);

}  // namespace tolvex
