#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/records/StaticCorrections.h"
#include "machine/ProgramState.h"
#include "machine/toolchange/CycleToolCheck.h"
#include "machine/toolchange/ToolChange.h"
#include "unitsim/InterpolatorCommands.h"
#include "plc/PlcLink.h"
#include "tools/MagazineTools.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolMagStatus.h"
#include "tools/ToolStartSeam.h"
#include "unitsim/HwCommands.h"
#include "unitsim/ToolSpindle.h"

namespace tolvex::test {

// A machine with a tool changer against the simulated Ip1: the spindle's
// tool clamp on the tool-release output with a tool-present sensor on input
// 13, a PLC file (in the link's configuration folder) whose events open and close the magazine (the
// tool-magazine cover, events 4 and 5), unload and load by opening and
// closing the clamp (9 and 8) and read the sensor (120: a tool is there,
// 121: none), the magazine state kept in the unit's EEPROM and the files of
// that folder. Magazine places 1 and 2 hold T1 and T2, T7
// is a manual tool; T1 sits in the spindle. `magazine` gives the spindle the
// tool of the running load event (8) as the magazine's pocket would.
class ToolChangeLinkTest : public PlcLinkTest {
protected:
    static constexpr int kPresentInput = 13;

    void SetUp() override {
        PlcLinkTest::SetUp();
        savedGlob_ = Glob;
        link.sim.Edit([this](sim::UnitSim& s) { memory_ = sim::AddMemoryCommands(s.Main()); });
        TGlob& g = Glob;
        g.AtcTnumAdr = "A0";
        g.AtcWIndexAdr = "A1";
        g.StatusRdTry = g.StatusRdWrTry = 1;
        g.StatusRdWrDwell = 0;
        g.InputTClamp = 1;
        g.MaxToolPos = 8;
        g.RVymenaNastroje.AutomatickaVymena = 1;
        g.RVymenaNastroje.ToolsInMag[1] = 1;
        g.RVymenaNastroje.ToolsInMag[2] = 2;
        g.RVymenaNastroje.ToolsMan[1] = 7;
        tolvex::SpindleTool.AktTool = 1;
        tolvex::SpindleTool.LastTool = 0;
        StaticCorrections[1].Length = 1.5L;
        StaticCorrections[2].Length = 2.5L;
        SetToolLengthCorr();
        g.WorkPoint = {50, 20, -10, 0};
        g.WorkPointUse = {1, 1, 1, 0};
        g.Limit[0] = {300, 300, -100, 360};
        spindle = sim::MountToolSpindle(link.sim, '0', kPresentInput, 1);
        LoadEvents(MagazineEvents());
        RPlc.PlcErrStopMach = 1;
        InstallPlcEventRunner([this](int e) {
            if (e == 8 && !magazine.empty()) {
                sim::OfferTool(link.sim, spindle, magazine.front());
                magazine.erase(magazine.begin());
            }
            if (ToolEvent(e)) toolEvents.push_back(e);
            return ExecPlcEvent(e);
        });
        InstallToolStartServices({.SaveToolMagStatus = [] { SaveToolMagStatus(MagazineStateFlags()); }});
        SaveToolMagStatus(MagazineStateFlags());
        Log.SetSysLogSize(2000);
        Log.SysRing().Clear();
        link.sim.ClearLog();
    }
    void TearDown() override {
        InstallToolStartServices({});
        StaticCorrections = {};
        DynamicCorrections = {};
        Glob = savedGlob_;
        Halted = HaltRequest = false;
        PlcLinkTest::TearDown();
    }

    static std::map<int, std::string> MagazineEvents() {
        const std::string sensor = "ADR=0\r\nTIMEOUT=50\r\nINPUT=" + std::to_string(kPresentInput) + ":";
        const std::string clamp = "ADR=0\r\nOUTPUT=TCLAMPON\r\nOUTPUT=TCLAMPOFF\r\n";
        return {{4, "ADR=0\r\nOUTPUT=TCOVERON\r\n"},
                {5, "ADR=0\r\nOUTPUT=TCOVEROFF\r\n"},
                {8, clamp},
                {9, clamp},
                {120, sensor + "1\r\n"},
                {121, sensor + "0\r\n"}};
    }
    static bool ToolEvent(int e) { return (e >= 4 && e <= 9) || e == 120 || e == 121 || (e >= 174 && e <= 177); }
    void Props(int event, bool retry, bool ignore) {
        RPlc.EventProps[static_cast<size_t>(event)].Retry = retry;
        RPlc.EventProps[static_cast<size_t>(event)].Ignore = ignore;
    }

    // The unit refuses the output byte `byte` once (status 5), as a unit
    // that could not switch, after taking it `takenBefore` times; later
    // commands are taken again.
    void RefuseOutputOnce(const std::string& byte, int takenBefore = 0) {
        link.sim.Edit([&](sim::UnitSim& s) {
            sim::Unit& u = s.Main();
            size_t length = 0;
            const sim::Command* found = u.Find("O0," + byte, length);
            ASSERT_NE(found, nullptr);
            const sim::Command original = *found;
            auto seen = std::make_shared<int>(0);
            u.On("O0,", [original, seen, byte, takenBefore](sim::Unit& unit, const std::string& args) {
                if (args != byte || (*seen)++ != takenBefore) return original(unit, args);
                return sim::Reply::Error(5);
            });
        });
    }

    // The main unit's own handler of `key`, to put back over a test's
    // replacement of it.
    sim::Command MainCommand(const std::string& key) {
        sim::Command command;
        link.sim.Edit([&](sim::UnitSim& s) {
            size_t length = 0;
            if (const sim::Command* found = s.Main().Find(key, length)) command = *found;
            else ADD_FAILURE() << "the main unit has no command " << key;
        });
        return command;
    }

    int SpindleTool() { return sim::SpindleOf(link.sim, spindle).tool; }
    uint8_t UnitOutputs() { return sim::IoOf(link.sim, '0').outputs; }
    // The tool in the spindle as the unit's EEPROM keeps it.
    int SavedTool() {
        int v = 0;
        link.sim.Edit([&](sim::UnitSim&) { v = memory_->eeprom[0xA0]; });
        return v;
    }
    // Ip1's axes stand with nothing left to run.
    bool AxesStand() {
        const sim::MoveState m = sim::MovesOf(link.sim, '0');
        return m.buffer.empty() && !m.stopping;
    }

    ScriptedOperator& Op() { return op; }

    std::shared_ptr<sim::ToolSpindleState> spindle;
    std::vector<int> magazine;
    std::vector<int> toolEvents;
    MagazineTools tools;
    ToolQueriesScope toolScope{tools};
    std::shared_ptr<sim::HwMemory> memory_;

private:
    TGlob savedGlob_;
};

// A real program run by the executor on the machine with a tool changer:
// its T words reach the magazine through the tool queries as the program's
// wiring installs them.
class ToolChangeJobLinkTest : public ToolChangeLinkTest {
protected:
    void SetUp() override {
        ToolChangeLinkTest::SetUp();
        InstallToolChanges({.AutomaticToolChange = AutomaticToolChange,
                            .ManualToolChange = ManualToolChange,
                            .ResetLengthMeasurement = ResetLengthMeasurement,
                            .CycleToolCheck = CycleToolCheck});
        sim::SetBufferCapacity(link.sim, '0', 16);
        TGlob& g = Glob;
        g.AxisMaxSpeedIp1 = {200, 200, 100, 360};
        g.MezniUhel[0] = 45;
        g.SpeedMode = 0;
        g.StartStop[0] = {5, 5, 5, 5};
        g.VelMaxChange = 10;
        g.OSout = 0.01L;
        g.VmaxR1[0] = 10;
        g.DefaultPosuv = 20;
        g.UnitID = "YKC 31";
        g.RVymenaNastroje.UsePark = {};
        RunEnabled = true;
    }
    void TearDown() override {
        InstallToolChanges({});
        ResetProgramState();
        ToolChangeLinkTest::TearDown();
    }
};

}  // namespace tolvex::test
