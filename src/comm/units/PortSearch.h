#pragma once

namespace tolvex {

// Looks for the main unit on COM1..COM8 (through the port names of
// ComPorts.ini) at every baud rate from 9600 up: "?" must get an answer that
// is no echo of the line, and with AutoDetectIdLock "Q" must give the stored
// UnitID. Found: slot 1 stays open there, ComPort, Baud and the transport
// name it. Not found: the old port and rate are back, the slot closed, and
// "Err:AutoDetect End (FAILED)" (1106) logged.
bool AutoDetectPort();

}  // namespace tolvex
