#pragma once
#include <map>
#include <string>
#include <vector>

#include "base/Log.h"
#include "comm/link/LinkState.h"
#include "machine/MachineFlags.h"
#include "machine/MoveLink.h"
#include "plc/PlcCfgFile.h"
#include "plc/PlcKeywords.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "plc/runtime/PlcRuntime.h"
#include "machine/PlcSeam.h"
#include "stats/StatsRecord.h"
#include "unitsim/MoveCommands.h"

namespace tolvex::test {

// The PLC runtime installed over the main link to the simulated machine of
// MoveLinkTest (Ip1 at '0' with its move commands, Ip2 at '1', DIO units at
// '4' and '5'), a PLC file of `kEvents` events loaded from the configuration
// folder and the PLC's commands. Everything is put back afterwards. The
// tests use SLEEP=0 as their marker: its runs are counted by its trace lines.
class PlcLinkTest : public MoveLinkTest {
protected:
    static constexpr int kEvents = 293;

    void SetUp() override {
        MoveLinkTest::SetUp();
        // A busy answer costs the pause of the PLC's own waits.
        Glob.ErrorSleep = 40;
        link.sim.Edit([](sim::UnitSim& s) { sim::AddMoveCommands(s.Main()); });
        savedPlc_ = RPlc;
        savedStats_ = Rstatistic;
        RPlc.PlcStatBar = RPlc.PlcShowError = RPlc.PlcErrStopProc = RPlc.PlcErrStopMach = 0;
        RPlc.TestMode = 0;
        RPlc.Depth = 0;
        Log.SetPlcLogSize(2000);
        Log.PlcRing().Clear();
        InstallPlcRuntime();
    }
    void TearDown() override {
        for (auto& [keyword, handler] : savedHandlers_) RegisterPlcCommand(keyword, handler);
        InstallPlcEventRunner({});
        RPlc = savedPlc_;
        Rstatistic = savedStats_;
        PlcCfgOk = 0;
        PlcEventRunning = false;
        MoveStopped = false;
        MoveLinkTest::TearDown();
    }

    void Register(const std::string& keyword, PlcHandler handler) {
        savedHandlers_.emplace_back(keyword, RegisterPlcCommand(keyword, std::move(handler)));
    }

    // A file of kEvents events (the last one "UserEvent64") with these texts,
    // loaded through the reader.
    void LoadEvents(const std::map<int, std::string>& bodies) {
        TRPlc file;
        file.EventCount = kEvents;
        for (int i = 0; i < kEvents; ++i) file.EventNames.push_back("Event" + std::to_string(i));
        file.EventNames.back() = "UserEvent64";
        file.EventBodies.assign(kEvents, "");
        file.EventProps.assign(kEvents, TPlcEventProps{});
        for (const auto& [n, body] : bodies) file.EventBodies[static_cast<size_t>(n)] = body;
        link.dir.Write("Test.pcfg", PlcCfgText(file));
        RPlc.PlcCfgName = "Test.pcfg";
        LoadPlcCfg(RPlc.PlcCfgName);
        ASSERT_EQ(PlcCfgOk, 1);
    }
    // Sets a text as the editor keeps it, past what the file could hold.
    void SetBody(int event, const std::string& body) { RPlc.EventBodies[static_cast<size_t>(event)] = body; }

    // Runs `lines` as event 7: with no `error` it must succeed, else fail
    // with a system log line that holds `error`.
    void ExpectEventEnds(const std::string& lines, const std::string& error) {
        SCOPED_TRACE(lines);
        LoadEvents({{7, lines}});
        Log.SysRing().Clear();
        EXPECT_EQ(RunPlcEvent(7), error.empty());
        if (!error.empty()) {
            EXPECT_TRUE(HasLine(SysLines(), error));
        }
    }

    // System log lines without their time stamps.
    static std::vector<std::string> SysLines() { return Unstamped(Log.SysRing().InOrder()); }
    static std::vector<std::string> PlcLines() { return Unstamped(Log.PlcRing().InOrder()); }
    static bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // SLEEP lines run since the last reset.
    int Sleeps() const {
        int n = 0;
        for (const std::string& line : PlcLines()) n += line.rfind("Plc:SLEEP", 0) == 0;
        return n - sleepMark_;
    }
    void ResetSleeps() {
        sleepMark_ = 0;
        sleepMark_ = Sleeps();
    }

private:
    static std::vector<std::string> Unstamped(const std::vector<std::string>& in) {
        std::vector<std::string> out;
        for (const std::string& line : in) {
            size_t start = line.find(']');
            start = start == std::string::npos ? 0 : start + 1;
            if (start < line.size() && line[start] == ' ') ++start;
            out.push_back(line.substr(start));
        }
        return out;
    }

    int sleepMark_ = 0;
    TRPlc savedPlc_;
    TRstatistic savedStats_;
    std::vector<std::pair<std::string, PlcHandler>> savedHandlers_;
};

}  // namespace tolvex::test
