#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "calc/Calcul.h"
#include "config/records/PlcRecord.h"

namespace tolvex {

// What one call of the event runner owns: the handlers of its lines read and
// write it. A nested event has its own.
struct TPlcRun {
    int event = 0;
    std::string name;        // the event's name, for the log lines
    std::string line;        // the line being executed, as written
    int lineCounter = 0;     // 1-based, comment and empty lines counted
    bool result = true;
    bool ip1Moved = false;   // a PLC move drove the main interpolator
    // The machine core's bytes a PLC move forced, to be put back on an error.
    bool moveStateSaved = false;
    bool savedFeedOverrideHold = false;
    uint8_t savedNoFourthAxisFeed = 0;
    long double value = 0;   // numeric argument handed to a handler
    std::unique_ptr<TCalcul> calc = std::make_unique<TCalcul>();
    // Per line: the keyword and the text after the operator (upper case),
    // and the report of test mode.
    std::string keyword;
    std::string argument;
    std::string report;
};

// Adds "Plc:" + text to the PLC log.
void PlcTrace(const std::string& text);
// The test-mode report of a line.
void PlcCmdResult(bool ok, const std::string& text, const TPlcRun& run);

// The interpreter state of the current depth as a saved level holds it, and
// that state saved and restored.
RPlcDepth CurrentPlcLevel(const TPlcRun& run);
void PushPlcLevel(const TPlcRun& run);
void PopPlcLevel();
// The state every event starts with.
void ResetPlcEventState(TPlcRun& run);
// Every level to the state of no event.
void ClearPlcLevels();

// One line of command mode: the keyword dispatch.
void ExecPlcLine(TPlcRun& run);
// One line of instruction mode: the raw unit instruction.
void SendPlcInstruction(TPlcRun& run);

// Exits of a line, for the keyword handlers' callers.
void PlcDoneExit(TPlcRun& run);
void PlcErrorExit(TPlcRun& run);

}  // namespace tolvex
