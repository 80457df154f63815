/*
 * Checks the substring counter, which ignores case, and the figures shown over the loaded events,
 * gathered by a scripted operator.
 */
#include "plc/PlcStatistics.h"

#include <gtest/gtest.h>

#include <map>

#include "config/records/PlcRecord.h"
#include "support/ScriptedOperator.h"

namespace tolvex::test {
namespace {

TEST(PlcStatisticsTest, CountOccurrences) {
    struct Case {
        const char* pattern;
        const char* text;
        int count;
    };
    const Case cases[] = {
        {"Ins", "INS\r\nInsert\r\nins", 3},  // a substring, also inside longer words
        {"aa", "aaaa", 2},                   // non-overlapping
        {"aa", "aaa", 1},
        {"Input=", "M-INPUT=1\r\nIF INPUT=2:1\r\n", 2},
        {"x", "", 0},
        {"", "abc", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CountOccurrences(c.pattern, c.text), c.count) << c.pattern << c.text;
}

TEST(PlcStatisticsTest, FiguresOverTheLoadedEvents) {
    const TRPlc saved = RPlc;
    // The empty second text is not counted as an event. The other two hold 5 + 7 lines, which
    // makes 12 commands. CASE INPUT has no "=" and adds nothing to the inputs, and ENDIF does not
    // count as a second condition.
    RPlc.EventBodies = {"ADR=0\r\nINS\r\nV100\r\nCMD\r\nSleep=10\r\n", "",
                        "IF INPUT=1:1\r\nMsg=a\r\nMSGERR=b\r\nENDIF\r\nOUTPUT=3\r\nMoveAbs=X1\r\nCASE INPUT\r\n"};
    RPlc.ParamValues.fill("");
    RPlc.ParamValues[1] = "5";
    RPlc.ParamValues[64] = "x";
    ScriptedOperator op;
    OperatorScope scope(op);
    ShowPlcStatistics();
    std::map<std::string, std::string> shown;
    // A later text for the same target replaces the earlier one. Comparing the whole map also
    // catches a figure that is missing or unexpected.
    for (const auto& s : op.shown) shown[s.target] = s.text;
    const std::map<std::string, std::string> expected = {
        {"LabPlcEventsCount", "2"}, {"LabPlcVarsCount", "2"},   {"LabPlcCmdsCount", "12"},
        {"LabPlcMsgCount", "2"},    {"LabPlcMovesCount", "1"},  {"LabPlcCondsCount", "1"},
        {"LabPlcInputsCount", "1"}, {"LabPlcAdrsCount", "1"},   {"labPlcCmdModesCount", "1"},
        {"labPlcInsModesCount", "1"}, {"LabPlcCasesCount", "1"}, {"LabPlcOutsCount", "1"},
        {"LabPlcSleepCount", "1"},
    };
    EXPECT_EQ(shown, expected);
    RPlc = saved;
}

}  // namespace
}  // namespace tolvex::test
