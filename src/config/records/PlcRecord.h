#pragma once
#include <array>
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

// One entry of an open CASE block.
struct RPlcCase {
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    std::string Command;
};

constexpr int kPlcCaseEntries = 64;
constexpr int kPlcMaxDepth = 64;
constexpr int kPlcParams = 64;
constexpr int kPlcUnitIdents = 8;
constexpr int kPlcUserButtons = 16;

// The interpreter state of one nesting level: what an event's caller had
// when the event started (the event number is the started event's).
struct RPlcDepth {
    int32_t Event = 0;
    char Adr = 'N';
    long double Speed = 0;
    int32_t Timeout = 0;
    int32_t CntEdge = -2;
    uint8_t CmdMode = 0;
    uint8_t IfActive = 0;
    uint8_t CaseActive = 0;
    uint8_t CaseType = 0;
    std::array<RPlcCase, kPlcCaseEntries + 1> CaseTable{};  // [1..64]
    int32_t CaseCount = 0;
    uint8_t Condition = 0;
    uint8_t Expired = 0;
    uint8_t ErrorFlag = 0;  // only ever cleared
    uint8_t RunPlc = 1;
    uint8_t AllowExpire = 0;
    int32_t DebugLine = 0;
};

// One saved row of the debugger's line grid.
struct RDbgSav {
    std::string Cells[3];
};

// The software PLC's record: the loaded events, the parameters, the
// interpreter state and the settings that the machine configuration keeps.
struct TRPlc {
    uint8_t Use = 0;  // the PLC is in use: the configuration names a file that loaded whole
    // Per event, index = event number.
    std::vector<std::string> EventNames;
    std::vector<std::string> EventBodies;  // lines each ended by CR LF; empty = nothing to run
    std::vector<TPlcEventProps> EventProps;
    std::array<std::string, kPlcParams + 1> ParamValues{};  // [1..64]
    std::array<std::string, kPlcParams + 1> ParamNotes{};
    std::array<RPlcDepth, kPlcMaxDepth + 1> Levels{};  // [0..64]
    std::array<uint64_t, kPlcMaxDepth + 1> LevelStart{};  // ms of the platform clock
    int32_t EventCount = 0;
    int32_t SelectedEvent = -1;
    std::string CurrentKeyword;
    char Adr = 'N';
    long double Speed = 0;
    int32_t Timeout = 0;
    int32_t CntEdge = -2;
    uint8_t CmdMode = 0;  // lines are raw unit instructions
    std::array<std::string, kPlcUnitIdents> PlcUnitIdent{};
    int32_t TestMode = 0;
    int32_t Depth = 0;
    int32_t LastDepth = 0;
    std::string ErrorText;
    std::string PendingError;
    uint8_t IfActive = 0;
    uint8_t CaseActive = 0;
    uint8_t CaseType = 0;
    std::array<RPlcCase, kPlcCaseEntries + 1> CaseTable{};
    int32_t CaseCount = 0;
    uint8_t Condition = 0;
    uint8_t Expired = 0;
    uint8_t Error = 0;  // errors of this line are deferred to a following IF ERROR
    uint8_t RunPlc = 1;
    uint8_t AllowExpire = 0;
    std::string StackDumpText;
    std::string PlcCfgName;  // the PLC file, relative to the configuration folder; empty = none
    uint8_t PlcStatBar = 0;  // show each event's start in the status bar
    uint8_t PlcShowError = 0;
    uint8_t PlcErrStopProc = 0;
    uint8_t PlcErrStopMach = 0;
    uint8_t PlcAutoSave = 0;
    uint8_t PlcDebug = 0;
    uint8_t PlcRestoremoveint = 0;  // kept and edited only
    uint8_t PlcIgnoreConds = 0;
    uint8_t PlcDebugStep = 0;
    uint8_t DebugStepDone = 0;
    int32_t DebugLine = 0;
    int32_t PrevEventsCount = 0;
    std::vector<RDbgSav> DebugRows;
    long double PlcMoveTolX = 0;  // position tolerances of the PLC's moves, mm
    long double PlcMoveTolY = 0;
    long double PlcMoveTolZ = 0;
    long double PlcMoveTolA = 0;
};

extern TRPlc RPlc;

// The last load of the PLC file reached its end.
extern uint8_t PlcCfgOk;
// A PLC event is running (set by the outermost event).
extern bool PlcEventRunning;

}  // namespace tolvex
