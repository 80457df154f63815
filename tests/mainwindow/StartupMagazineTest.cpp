#include "mainwindow/StartupSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramServices.h"
#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "base/StartVars.h"
#include "base/runstate/MagazineState.h"
#include "comm/SimLink.h"
#include "config/records/PlcRecord.h"
#include "config/records/StaticCorrections.h"
#include "job/program/GcodeCfg.h"
#include "machine/PlcSeam.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "mainwindow/Shutdown.h"
#include "support/RunTests.h"
#include "support/ShippedData.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagFile.h"
#include "tools/ToolMagStatus.h"
#include "unitsim/HwCommands.h"
#include "unitsim/IoCommands.h"
#include "unitsim/Machine.h"
#include "unitsim/SimServer.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

// Answers every box with OK and keeps its text.
class ReadingOperator final : public Operator {
public:
    Answer Ask(const Question& q) override {
        texts.push_back(q.text);
        return {q.safeResult, {}};
    }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
    std::vector<std::string> texts;
};

// The shipped configuration of a machine with a tool changer (eight
// places) pointed at the simulated units, its magazine state in the three
// files beside it: T5 in the spindle and in place 1, T3 in place 2, T5's
// length correction measured. Each start is the program's own start-up
// from the program's start state; the unit keeps the state's copies in its
// EEPROM (the shipped addresses FF and FE).
class StartupMagazineTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = StartVars;
        link.UseTcp();
        sim::BuildMachine(link.sim, sim::MachineSpec{});
        link.sim.Edit([this](sim::UnitSim& s) { memory_ = sim::AddMemoryCommands(s.Main()); });
        SaveGcodeCfg();
        // The program's own wiring: its magazine state, its tool manager.
        InstallProgramServices(op);
    }
    void TearDown() override {
        ResetProgramServices();
        StartVars = saved_;
        UiMode = UiStartup;
        StartupDone = false;
        InstallPlcEventRunner(nullptr);
        RPlc = TRPlc{};
        GcodeCfg = RGcodeCfg{};
    }

    void WriteConfig(bool releaseInput) {
        std::string cfg = test::ShippedFile("Default.cfg");
        const std::vector<std::pair<std::string, std::string>> edits = {
            {"LanPort=5100", "LanPort=" + std::to_string(Glob.LanPort)},
            {"PortDetect=TRUE", "PortDetect=FALSE"},
            {"ComTestSet=TRUE", "ComTestSet=FALSE"},
            {"AutomatickaVymena=FALSE", "AutomatickaVymena=TRUE"},
            {"MaxToolPos=0", "MaxToolPos=8"},
            {"InputTClamp=FALSE", releaseInput ? "InputTClamp=TRUE" : "InputTClamp=FALSE"},
        };
        for (const auto& [from, to] : edits) {
            const size_t at = cfg.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            cfg.replace(at, from.size(), to);
        }
        link.dir.Write("Default.cfg", cfg);
    }

    // The stored state, the same in the three files and in the unit.
    void StoreState() {
        Glob.MaxToolPos = 8;
        Glob.RVymenaNastroje.ToolsInMag[1] = 5;
        Glob.RVymenaNastroje.ToolsInMag[2] = 3;
        Glob.RVymenaNastroje.ToolsNotes[5] = "fréza 6 mm";
        Glob.RVymenaNastroje.WIndex = 17;
        SpindleTool.AktTool = 5;
        StaticCorrections[5].Length = 1.25L;
        stored_ = ToolMagFileText(Glob, SpindleTool, StaticCorrections, DynamicCorrections);
        for (const char* f : ToolMagFileNames) link.dir.Write(f, stored_);
        link.sim.Edit([this](sim::UnitSim&) {
            memory_->eeprom[0xFF] = 5;
            memory_->eeprom[0xFE] = 17;
        });
    }

    // A start of the program, from the state its process starts in.
    void Start() {
        test::ResetToProgramStart();
        Glob.ProgDir = link.dir.Path();
        StartVars.CfgPath = link.dir.Path();
        StartVars.CfgName = "Default.cfg";
        UiMode = UiStartup;
        StartupDone = false;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(2000);
        op.texts.clear();
        MainFormShow();
    }

    // A start that takes the stored state, verified, and unlocks; then the end.
    void StartTakesTheStoredState() {
        Start();
        EXPECT_TRUE(Shown(".tmp").empty()) << Shown(".tmp").front();
        EXPECT_TRUE(MagStatusOk);
        EXPECT_EQ(SpindleTool.AktTool, 5);
        EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[1], 5);
        EXPECT_TRUE(MainFormClose());
    }

    // The texts shown that contain `part`.
    std::vector<std::string> Shown(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& t : op.texts)
            if (t.find(part) != std::string::npos) found.push_back(t);
        return found;
    }

    test::SimLink link;
    ReadingOperator op;
    OperatorScope scope{op};
    std::shared_ptr<sim::HwMemory> memory_;
    std::string stored_;

private:
    TStartVars saved_;
};

// One of the three state files damaged: each start tells which file and why,
// keeps it aside once, and takes the state the whole files hold (not an
// empty magazine with no corrections), but the machine stays locked for the
// operator to check it, and nothing is written over the good files, not at
// the program's end either. The tool manager's OK is the operator's word:
// the state is written whole, and the next start takes it and unlocks.
TEST_F(StartupMagazineTest, ADamagedStateFileOfThreeKeepsTheMagazineUntilTheOperatorConfirms) {
    for (const bool releaseInput : {false, true}) {
        SCOPED_TRACE(releaseInput ? "with the tool-release input" : "without the tool-release input");
        for (const char* f : {"ToolMag1.tmp", "ToolMag2.tmp", "ToolMag3.tmp", "ToolMag2.tmp.damaged"})
            std::remove(link.dir.File(f).c_str());
        WriteConfig(releaseInput);
        StoreState();
        const std::string damaged = stored_.substr(0, stored_.find("ToolsNotes="));
        link.dir.Write("ToolMag2.tmp", damaged);

        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            Start();

            const auto told = Shown(link.dir.File("ToolMag2.tmp"));
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find(Msg(431) + " "), std::string::npos) << told[0];
            EXPECT_NE(told[0].find(Msg(450) + " ToolMag1.tmp.\r\n" + Msg(451)), std::string::npos) << told[0];
            EXPECT_EQ(link.dir.Read("ToolMag2.tmp.damaged"), damaged);
            EXPECT_FALSE(link.dir.Exists("ToolMag2.tmp.damaged2"));
            EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[1], 5);
            EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 3);
            EXPECT_EQ(Glob.RVymenaNastroje.ToolsNotes[5], "fréza 6 mm");
            EXPECT_EQ(SpindleTool.AktTool, 5);
            EXPECT_EQ(SpindleTool.ToolLengthCorr, 1.25L);
            EXPECT_FALSE(MagStatusOk) << "the machine is not locked";

            EXPECT_TRUE(MainFormClose());

            EXPECT_EQ(link.dir.Read("ToolMag1.tmp"), stored_);
            EXPECT_EQ(link.dir.Read("ToolMag3.tmp"), stored_);
            EXPECT_EQ(link.dir.Read("ToolMag2.tmp"), damaged);
        }

        // The operator checked the state in the tool manager: its OK.
        Start();
        ToolManagerConfirmState();
        EXPECT_TRUE(MagStatusOk);
        EXPECT_TRUE(MainFormClose());
        RToolMagStatus f1, f2, f3;
        ASSERT_TRUE(ReadToolMagFiles(f1, f2, f3));
        EXPECT_EQ(f2.ToolsUsed[1], 5);
        EXPECT_EQ(f2.AktTool, 5);
        EXPECT_EQ(f2.Static[5].Length, 1.25L);

        StartTakesTheStoredState();
    }
}

// A run of the simulated units on a port of its own, keeping their EEPROM
// in `eepromFile`; its end is the units switched off.
struct SimulatorRun {
    explicit SimulatorRun(const std::string& eepromFile) {
        sim.UseProgramClock();
        sim::MachineSpec spec;
        spec.eepromFile = eepromFile;
        built = sim::BuildMachine(sim, spec);
        // The tool-release button (input 10, active low) not held: the
        // start's check of the control inputs keeps the input in use.
        sim::SetInputs(sim, '0', 1u << 10);
        port = server.ListenTcp(0);
        server.Start();
    }
    ~SimulatorRun() { server.Stop(); }
    sim::UnitSim sim;
    sim::SimServer server{sim};
    bool built = false;
    int port = 0;
};

// With the tool-release input every start checks the stored state against
// the unit's copies in its EEPROM. The simulated units switched off and on
// between two runs of the program keep that EEPROM, as units do: the state
// the operator confirmed in one run unlocks the next. Where the unit does
// not vouch for the files, the box names the files that hold the state and
// the way out.
TEST_F(StartupMagazineTest, TheUnitsKeepTheirEepromWhileTheSimulatorIsStopped) {
    const std::string eeprom = link.dir.File("unitsim-eeprom.txt");
    auto run = std::make_unique<SimulatorRun>(eeprom);
    ASSERT_TRUE(run->built);
    Glob.LanPort = run->port;
    WriteConfig(true);
    StoreState();  // the files only: this unit's EEPROM is new

    Start();
    ASSERT_TRUE(Glob.InputTClamp);
    EXPECT_FALSE(MagStatusOk);
    const auto told = Shown("ToolMag1.tmp");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), Msg(566) + " ToolMag1.tmp, ToolMag2.tmp, ToolMag3.tmp (" + link.dir.Path() + ")\r\n\r\n" +
                               Msg(206) + "\r\n" + Msg(451));
    EXPECT_TRUE(Shown("toolmag-").empty()) << Shown("toolmag-").front();
    ToolManagerConfirmState();
    EXPECT_TRUE(MagStatusOk);
    EXPECT_TRUE(MainFormClose());

    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE("simulator restart " + std::to_string(restart));
        LanClose();
        run = std::make_unique<SimulatorRun>(eeprom);
        ASSERT_TRUE(run->built);
        Glob.LanPort = run->port;
        WriteConfig(true);

        StartTakesTheStoredState();
    }
}

}  // namespace
}  // namespace tolvex
