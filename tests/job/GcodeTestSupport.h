#pragma once
#include <string>
#include <vector>

#include "base/Operator.h"
#include "config/Glob.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "base/ErrorSink.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "tools/ToolQueries.h"

namespace tolvex::test {

// Records the codes of numbered errors the log files to the statistics.
class ErrorCodes final : public ErrorSink {
public:
    ErrorCodes() { InstallErrorSink(this); }
    ~ErrorCodes() override { InstallErrorSink(nullptr); }
    void AddErrorToStats(int code, const std::string& text) override {
        codes.push_back(code);
        texts.push_back(text);
    }
    std::vector<int> codes;
    std::vector<std::string> texts;
};

// A program folder with the settings file, the stand-in tools, and the
// program, the view list and the shared settings reset around each test.
class GcodeFixture {
public:
    GcodeFixture();
    ~GcodeFixture();

    // Writes the settings file from GcodeCfg (LoadGcode reads it again).
    void WriteCfg();
    // Writes `text` as a program file and loads it.
    GcodeLoadResult Load(const std::string& text);
    std::vector<std::string> Lines() const;
    // The tool checks' setting: tool 3 is the probe, tool 1 is in the
    // magazine, tool 2 is a manual tool.
    void UseToolChecks(bool automaticChange);

    TempProgDir dir;
    StandInTools tools;
    ToolQueriesScope toolScope{tools};
    ErrorCodes errors;

private:
    TGlob savedGlob_;
};

}  // namespace tolvex::test
