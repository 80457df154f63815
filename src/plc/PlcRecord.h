#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The software PLC's record: its configuration file and the settings that
// the machine configuration file keeps.
struct TRPlc {
    uint8_t Use = 0;         // the PLC is in use
    std::string PlcCfg;      // the PLC configuration file, empty = none
    uint8_t PlcStatBar = 0;  // show each event's start in the status bar
    uint8_t PlcShowError = 0;
    uint8_t PlcErrStopProc = 0;
    uint8_t PlcErrStopMach = 0;
    uint8_t PlcAutoSave = 0;
    uint8_t PlcRestoremoveint = 0;  // kept and edited only
    uint8_t PlcDebug = 0;
    uint8_t PlcIgnoreConds = 0;
    uint8_t PlcDebugStep = 0;
    long double PlcMoveTolX = 0;  // position tolerances of the PLC's moves, mm
    long double PlcMoveTolY = 0;
    long double PlcMoveTolZ = 0;
    long double PlcMoveTolA = 0;
};

extern TRPlc RPlc;

}  // namespace tolvex
