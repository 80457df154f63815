#pragma once
#include <string>
#include <vector>

#include "config/records/PlcRecord.h"

namespace tolvex {

// The first line of every PLC configuration file.
inline constexpr const char* kPlcCfgHeader = "Tolvex SwPlcCfg File v1.1";
// The reader takes the event blocks only when the last one is this event's.
inline constexpr const char* kPlcLastEventName = "UserEvent64";

// Where a reading of the file stopped.
enum class PlcCfgFault {
    None,
    NotCompatible,       // first line is the header of another version (or in another case)
    NoHeader,            // no header at all: empty, no text, another file's first line
    NoEventList,         // no "EventList=" line, or a count of 0
    EventListCorrupted,  // the names do not end with "EndEventList"
    EventsCorrupted,     // the blocks do not end with "EndUserEvent64"
    ParamsCorrupted,     // the parameters do not end with "EndParams"
    PropsCorrupted,      // a bad property line, or no "EndEventProperties"
};

// Why a command's number or a parameter does not read (messages): no value
// at all, a blank where the number starts, longer than a value holds.
inline constexpr int kPlcNoValue = 556;
inline constexpr int kPlcBlankFirst = 557;
inline constexpr int kPlcTooLong = 558;

// The first value of a whole file that is written as a number no number
// holds ("Sleep=nan", "P1=9e999"), a command's number that it can never
// read ("Sleep=", "Sleep= 100", "Sleep=0x10"), or a parameter longer than
// 255 characters: the writer never writes one, so the file was damaged
// there. `line` counts from 1; 0 when every value reads.
struct PlcValueDamage {
    size_t line = 0;
    std::string key;   // the command, or "P" + the parameter's number
    std::string text;  // the line as the file has it
    int cause = 0;     // its message: 515 no number, 516 beyond every range, or
                       // one of the three below
    int event = -1;    // the event whose line it is; -1 for a parameter
    // A parameter or an event's block written twice (cause 567): the first
    // line, whose value stays in force, and that value.
    size_t firstLine = 0;
    std::string firstText;
    std::string used;
};

// Reads the lines of a PLC file into the events, parameters and properties
// of `rec`; the interpreter state is not touched. On a fault, what was read
// so far stays; `failedEvent` is the block that was expected when the event
// blocks did not end. A parameter whose value does not read as a number
// that it is written as is left empty (as no value), and `damage`, when
// given, names the first such value, of an event's line or a parameter.
// A parameter's key ("P3") or an event's block found again is refused and
// named so too: the first stays in force, and the parameters after it keep
// their places (taken in line order, a second "P3" would become P4 and push
// every later value one place on).
PlcCfgFault ParsePlcCfg(const std::vector<std::string>& lines, TRPlc& rec, int& failedEvent,
                        PlcValueDamage* damage = nullptr);

// The message number of why a value that stands as a number does not read:
// 515 for "nan" and "inf", 516 for digits beyond every range; 0 for a value
// that reads, or that is no number at all (a variable, an expression, a text).
int PlcNumberDamage(const std::string& value);

// The file's text as SavePlcCfg writes it (lines ended by CR LF).
std::string PlcCfgText(const TRPlc& rec);

// What of the record the file would not bring back as it is: the first
// event ("<n>) <name>") whose name, flags or text (as RunnableText keeps it)
// a save and a load would change, else the first parameter ("P<i>"); empty
// when everything comes back. A text line "End" + the event's name ends the
// event's block, a ";" in a value starts the note, line breaks and texts
// over 255 characters do not come back.
std::string PlcCfgNotKept(const TRPlc& rec);
// The same for one event's text under its name, and for one parameter.
bool PlcTextKept(const std::string& name, const std::string& text);
bool PlcParamKept(const std::string& value, const std::string& note);
// A PLC name, value or note cut to 255 characters (not bytes).
std::string PlcShortText(const std::string& text);

// The full path of a PLC file named relative to the configuration folder;
// empty when the name would leave that folder (absolute, a drive, "..").
std::string PlcCfgPath(const std::string& name);

// Loads the file into RPlc, reporting every failure in the log and a message
// box; PlcCfgOk tells whether it reached its end. A damaged file (all faults
// but another version's header) is kept beside itself as "<file>.damaged"
// (ReportDamagedFile) and its backup held; the configuration keeps naming
// it, so the PLC is off for this run only. A file that cannot be read at all
// (beyond kStoredFileMaxBytes, one that never ends) goes aside whole; at the
// next start the missing file is told with its kept copy and backup, and
// the name stays.
void LoadPlcCfg(const std::string& name);
// Writes RPlc to the file, keeping the previous one as "<file>.bak" (held
// while a damaged copy lies beside it). A record that
// the file would not bring back (PlcCfgNotKept) is not written: logged and
// shown, the file stays as it was.
void SavePlcCfg(const std::string& name);

}  // namespace tolvex
