#pragma once
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "config/CfgTestFiles.h"
#include "config/ConfigFile.h"
#include "config/DefaultRecord.h"
#include "support/ScriptedOperator.h"

namespace tolvex::test {

// A few machine lines and what must hold once they were read into the
// defaults; a value the writer never writes (no number, against its rule,
// beyond its field) makes the file damaged, told with its cause.
struct LineCase {
    const char* lines;
    std::function<bool()> holds;
    const char* damage = nullptr;  // the cause told, "řádek 1: Key=value (...)"
};

inline void ReadLinesFromDefaults(const TempProgDir& dir, const std::string& lines) {
    ResetToDefaults(dir.Path());
    FileToParam(WriteCfg(dir, lines));
    QuietLog();
}

// Reads the case's lines into the defaults: a case that names its damage is
// told it, once, as the cause of the message; any other reads in silence.
inline void ReadLineCase(const TempProgDir& dir, const LineCase& c) {
    ScriptedOperator op;
    OperatorScope scope(op);
    if (c.damage) op.Then(1, {}, "TTolvMsgDialog");
    ReadLinesFromDefaults(dir, c.lines);
    if (c.damage) {
        EXPECT_EQ(op.questions.size(), 1u) << c.lines;
        if (!op.questions.empty())
            EXPECT_NE(op.questions[0].text.find(std::string("Příčina: ") + c.damage), std::string::npos)
                << c.lines << op.questions[0].text;
    }
    EXPECT_TRUE(c.holds()) << c.lines;
}

}  // namespace tolvex::test
