/*
 * Keeps the ordered rows of the PLC keyword dispatch and pairs each with a handler slot that
 * starts empty. RegisterPlcCommand fills the slots, and ExecPlcLine reads the same table from the
 * top for a command line. After the table is built its rows and their order stay fixed; only the
 * handlers change.
 */
#include "plc/PlcKeywords.h"

#include <utility>

namespace tolvex {
namespace {

using W = PlcWhen;
using U = PlcResultUse;
using T = PlcTest;

// The order is the meaning: the time-out and error checks sit between the
// conditions that consume them, and the IF keywords come after every
// command whose name they could be confused with.
std::vector<PlcKeywordEntry> MakeTable() {
    // IF TIMEOUT stands ahead of ExpiredCheck and IF ERROR ahead of PendingCheck, so a line with
    // that keyword reaches its handler before the check can turn the waiting condition into an
    // error. Equals rows need the whole keyword, so MSG does not take MSGERR; SETSTATE. is the one
    // Contains row and also takes keywords with more text after the dot.
    const PlcKeywordRow rows[] = {
        {"IF TIMEOUT", T::Equals, W::Always, U::Ignored},
        {"", T::ExpiredCheck, W::Always, U::OwnExit},
        {"IF ERROR", T::Equals, W::Always, U::Ignored},
        {"", T::PendingCheck, W::Always, U::OwnExit},
        {"CLEARINTR", T::Equals, W::Exec, U::Ignored},
        {"INS", T::Equals, W::Exec, U::Ignored},
        {"CMD", T::Equals, W::Exec, U::Ignored},
        {"SLEEP", T::Equals, W::Exec, U::Used},
        {"TIMEOUT", T::Equals, W::Exec, U::Used},
        {"CNTEDGE", T::Equals, W::Exec, U::Used},
        {"ADR", T::Equals, W::Exec, U::Used},
        {"SPEED", T::Equals, W::Exec, U::Used},
        {"PLC", T::Equals, W::Exec, U::Used},
        {"PLCUSER", T::Equals, W::Exec, U::Used},
        {"RUNPLC", T::Equals, W::Exec, U::Used},
        {"MOVEABS", T::Equals, W::Exec, U::Used},
        {"MOVEREL", T::Equals, W::Exec, U::Used},
        {"OUTPUT", T::Equals, W::Exec, U::Used},
        {"M-INPUT", T::Equals, W::Exec, U::Used},
        {"INPUT", T::Equals, W::Exec, U::Used},
        {"INPUTCNT", T::Equals, W::Exec, U::Used},
        {"MSG", T::Equals, W::Exec, U::Used},
        {"MSGERR", T::Equals, W::Exec, U::Used},
        {"MSGDBG", T::Equals, W::Always, U::Used},
        {"MSGWARN", T::Equals, W::Exec, U::Used},
        {"MSGINFO", T::Equals, W::Exec, U::Used},
        {"MSGCLOSE", T::Equals, W::Exec, U::Ignored},
        {"HOMEAXIS", T::Equals, W::Exec, U::Used},
        {"SETINPUTALARM1", T::Equals, W::Exec, U::Used},
        {"SETINPUTALARM2", T::Equals, W::Exec, U::Used},
        {"SETINPUTPOLARITY", T::Equals, W::Exec, U::Used},
        {"SETINPUTINTR", T::Equals, W::Exec, U::Used},
        {"ENABUSRPLCBTN", T::Equals, W::Exec, U::Used},
        {"DISABUSRPLCBTN", T::Equals, W::Exec, U::Used},
        {"WAITSPINDLESTOP", T::Equals, W::Exec, U::Used},
        {"WAITSPINDLESTART", T::Equals, W::Exec, U::Used},
        {"SETVALUE", T::Equals, W::Exec, U::KeepLine},
        {"SETYKCPOS", T::Equals, W::Exec, U::KeepLine},
        {"SETSTATE.", T::Contains, W::Exec, U::Used},
        {"IF INPUT", T::Equals, W::Always, U::Used},
        {"IF HALTED", T::Equals, W::Always, U::Used},
        {"IF PANELACTIVE", T::Equals, W::Always, U::Used},
        {"IF VALUE", T::Equals, W::Always, U::Used},
        {"ENDCASE", T::Equals, W::CaseOpen, U::Used},
        {"CASE", T::Equals, W::Exec, U::Used},
        {"ENDIF", T::Equals, W::Always, U::OwnExit},
        {"STACKDUMP", T::Equals, W::StackDump, U::Used},
        {"ENDEVENT", T::Equals, W::Exec, U::OwnExit},
        {"ENDPLC", T::Equals, W::Exec, U::OwnExit},
    };
    std::vector<PlcKeywordEntry> table;
    for (const PlcKeywordRow& r : rows) table.push_back({r, {}});
    return table;
}

std::vector<PlcKeywordEntry>& Table() {
    // Built on the first call, so a registration made while another file's globals are being
    // initialised finds the full table, whatever the order.
    static std::vector<PlcKeywordEntry> table = MakeTable();
    return table;
}

}  // namespace

// The match is exact and the rows are upper case, so "msg" finds nothing. An empty return means
// that the row had no handler or that no row matched.
PlcHandler RegisterPlcCommand(const std::string& keyword, PlcHandler handler) {
    for (PlcKeywordEntry& e : Table()) {
        // The check rows have an empty keyword; without this test an empty `keyword` would match
        // the first of them.
        if (e.row.test != T::Equals && e.row.test != T::Contains) continue;
        if (keyword == e.row.keyword) return std::exchange(e.handler, std::move(handler));
    }
    return {};
}

const std::vector<PlcKeywordEntry>& PlcKeywordTable() { return Table(); }

}  // namespace tolvex
