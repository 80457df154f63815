#pragma once
#include <string>
#include <vector>

#include "plc/PlcRecord.h"

namespace tolvex {

// The first line of every PLC configuration file.
inline constexpr const char* kPlcCfgHeader = "Tolvex SwPlcCfg File v1.1";

// Where a reading of the file stopped.
enum class PlcCfgFault {
    None,
    NotCompatible,       // first line is not the header
    NoEventList,         // no "EventList=" line, or a count of 0
    EventListCorrupted,  // the names do not end with "EndEventList"
    EventsCorrupted,     // the blocks do not end with "EndUserEvent64"
    ParamsCorrupted,     // the parameters do not end with "EndParams"
    PropsCorrupted,      // a bad property line, or no "EndEventProperties"
};

// Reads the lines of a PLC file into the events, parameters and properties
// of `rec`; the interpreter state is not touched. On a fault, what was read
// so far stays; `failedEvent` is the block that was expected when the event
// blocks did not end.
PlcCfgFault ParsePlcCfg(const std::vector<std::string>& lines, TRPlc& rec, int& failedEvent);

// The file's text as SavePlcCfg writes it (lines ended by CR LF).
std::string PlcCfgText(const TRPlc& rec);

// The full path of a PLC file named relative to the configuration folder;
// empty when the name would leave that folder (absolute, a drive, "..").
std::string PlcCfgPath(const std::string& name);

// Loads the file into RPlc, reporting every failure in the log and a message
// box; PlcCfgOk tells whether it reached its end.
void LoadPlcCfg(const std::string& name);
// Writes RPlc to the file, keeping the previous one as .bak.
void SavePlcCfg(const std::string& name);

}  // namespace tolvex
