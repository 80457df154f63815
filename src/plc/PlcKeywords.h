#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tolvex {

struct TPlcRun;

// A command handler: true when done; false when failed, with ErrorText set
// (or left empty for a silent no).
using PlcHandler = std::function<bool(TPlcRun& run)>;

// When a row of the dispatch takes its keyword.
enum class PlcWhen {
    Always,      // also inside a skipped IF block
    Exec,        // only while the line is not skipped
    CaseOpen,    // only while a CASE block is open
    StackDump,   // PlcDebug set, and not skipped or PlcIgnoreConds
};

// What the dispatch does with the handler's answer.
enum class PlcResultUse {
    Used,      // false takes the error exit
    Ignored,   // the done exit follows whatever it answered
    KeepLine,  // as Used, but success leaves the line and the debugger alone
    OwnExit,   // the handler takes its exit itself (the runtime's own keywords)
};

// What a row of the dispatch tests.
enum class PlcTest {
    Equals,         // the line's keyword is the row's
    Contains,       // the row's keyword stands anywhere in the line's keyword
    ExpiredCheck,   // no keyword: a time-out expired on the line before
    PendingCheck,   // no keyword: an error waits for an IF ERROR
};

// One row of the keyword dispatch; the rows are tested in table order.
struct PlcKeywordRow {
    const char* keyword;
    PlcTest test;
    PlcWhen when;
    PlcResultUse use;
};

// Fills the handler of a row (by its keyword, upper case); returns the one
// it had. The command areas register their keywords at start; a row
// without a handler is an unknown command.
PlcHandler RegisterPlcCommand(const std::string& keyword, PlcHandler handler);

// A row and its handler, for the dispatch.
struct PlcKeywordEntry {
    PlcKeywordRow row;
    PlcHandler handler;
};
// The rows in dispatch order.
const std::vector<PlcKeywordEntry>& PlcKeywordTable();

}  // namespace tolvex
