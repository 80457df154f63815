#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The port and rate the port search is trying, and after it the ones the
// main unit answered on (empty when none did). The link's settings stay the
// configuration's while it tries; only a find hands them over (TakeFoundPort,
// config/UnitAddress.h).
struct TPortSearchRun {
    std::string Port;
    int32_t Baud = 0;
};
extern TPortSearchRun PortSearchRun;

// Looks for the main unit on COM1..COM8 (through the port names of
// ComPorts.ini) at every baud rate from 9600 up: "?" must get an answer that
// is no echo of the line, and with AutoDetectIdLock "Q" must give the stored
// UnitID. Found: slot 1 stays open there, and the configuration's ComPort,
// Baud and transport name it. Not found: the configuration's port and rate
// were never changed, the slot is closed, and "Err:AutoDetect End (FAILED)"
// (1106) logged.
bool AutoDetectPort();

}  // namespace tolvex
