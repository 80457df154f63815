#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The property bytes of one PLC event.
struct TPlcEventProps {
    uint8_t Retry = 0;       // show the output retry dialog on failure
    uint8_t Ignore = 0;      // the retry dialog offers Ignore
    uint8_t Quit = 0;        // on failure end the running operation instead of interrupting it
    uint8_t CtrlRepeat = 0;  // a retry of the closing event repeats the whole output control
    uint8_t AlwaysRun = 0;   // run also when the output is already in the wanted state
};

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
    // Per event, index = event number.
    std::vector<std::string> EventNames;
    std::vector<TPlcEventProps> EventProps;
};

extern TRPlc RPlc;

}  // namespace tolvex
