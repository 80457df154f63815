#include "mainwindow/StartupSequence.h"
#include "mainwindow/window/HomingQuestion.h"

#include <gtest/gtest.h>

#include "cam/JobSetValues.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramServices.h"
#include "base/AppState.h"
#include "base/StartVars.h"
#include "cam/ToolTypes.h"
#include "comm/checks/IpolIdCheck.h"
#include "comm/link/LinkState.h"
#include "config/ConfigFile.h"
#include "comm/AnsweredLinesClock.h"
#include "comm/SimLink.h"
#include "comm/units/DeviceDetect.h"
#include "comm/units/HwList.h"
#include "comm/units/HwWatch.h"
#include "job/program/GcodeCfg.h"
#include "base/MsgTable.h"
#include "machine/MachineFlags.h"
#include "machine/executor/JobWindow.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "machine/OutputStates.h"
#include "machine/session/RunState.h"
#include "machine/states/ActivityStates.h"
#include "machine/io/MachineModes.h"
#include "stats/StateLine.h"
#include "stats/StateTags.h"
#include "stats/StatsSeam.h"
#include "stats/StatsRecord.h"
#include "dialogs/MessageBox.h"
#include "machine/io/SpindleOutputs.h"
#include "plc/PlcCfgFile.h"
#include "config/records/PlcRecord.h"
#include "plc/runtime/PlcRuntime.h"
#include "machine/PlcSeam.h"
#include "lang/CzechLanguage.h"
#include "lang/MStatNames.h"
#include "lang/NamedTexts.h"
#include "support/LanguageFixture.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/ShippedData.h"
#include "mainwindow/common/MainTexts.h"
#include "base/Operator.h"
#include "mainwindow/common/MachineLock.h"
#include "machine/MachineFlags.h"
#include "base/AppState.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/LoadedJob.h"
#include "job/program/NcProgram.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/jobfiles/RunList.h"
#include "unitsim/Machine.h"
#include "unitsim/UnitSim.h"
#include "unitsim/MoveCommands.h"
#include "unitsim/ReferenceSwitches.h"
#include "unitsim/SpindleUnitCommands.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

using test::ShippedFile;

// The simulated machine over TCP, and the program folder with G-code settings.
void ServeMachine(test::SimLink& l) {
    l.UseTcp();
    sim::BuildMachine(l.sim, sim::MachineSpec{});
    SaveGcodeCfg();
}

// `expected` appear in the system log in this order (other lines between).
void ExpectInOrder(const std::vector<std::string>& expected) {
    const std::vector<std::string> lines = test::SysLines();
    size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << want;
        ++at;
    }
}

int CountLogged(const std::string& text) {
    int n = 0;
    for (const std::string& line : test::SysLines()) n += line == text;
    return n;
}

class StartupSequenceTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = StartVars;
        UiMode = UiStartup;
        StartVars.CfgPath = link.dir.Path();
        StartVars.CfgName = "Default.cfg";
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(2000);
    }
    void TearDown() override {
        StartVars = saved_;
        UiMode = UiStartup;
        InstallPlcEventRunner(nullptr);
        RPlc = TRPlc{};
        // The start-up reads the folder's G-code settings (the shipped ones
        // widen the program mask); the next test starts from the defaults.
        GcodeCfg = RGcodeCfg{};
    }

    // The shipped configuration pointed at the simulator (no port search, no
    // timing test), with the edits.
    void WriteConfig(const Edits& edits = {}, const std::string& name = "Default.cfg") {
        WriteConfigIn(link, edits, name);
    }
    static void WriteConfigIn(test::SimLink& l, const Edits& edits, const std::string& name = "Default.cfg") {
        std::string cfg = ShippedFile("Default.cfg");
        Edits all = {{"LanPort=5100", "LanPort=" + std::to_string(Glob.LanPort)},
                     {"PortDetect=TRUE", "PortDetect=FALSE"},
                     {"ComTestSet=TRUE", "ComTestSet=FALSE"}};
        all.insert(all.end(), edits.begin(), edits.end());
        for (const auto& [from, to] : all) {
            const size_t at = cfg.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            cfg.replace(at, from.size(), to);
        }
        l.dir.Write(name, cfg);
    }

    // Another start of the program, in a folder of its own with the
    // configuration `name`, the system log emptied.
    static void FreshStart(test::SimLink& l, const std::string& name) {
        ServeMachine(l);
        StartVars.CfgPath = l.dir.Path();
        StartVars.CfgName = name;
        StartupDone = false;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(2000);
    }

    bool ShownStep(const std::string& target, const std::string& text) const {
        for (const auto& s : op.shown)
            if (s.target == target && s.text == text) return true;
        return false;
    }

    test::SimLink link;
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TStartVars saved_;
};

// The shipped configuration, pointed at the simulator: the link comes up with
// the unit's identity, every stage logs in its order, TimerWarning is armed,
// and its run asks the homing question and ends the start-up.
TEST_F(StartupSequenceTest, NormalStartRunsEveryStageInOrder) {
    ServeMachine(link);
    link.sim.SetIdentity("20240042");
    WriteConfig();
    Glob.LanPort = 0;  // only the file can tell the port
    op.Then(1, {}, "TTolvMsgDialog");  // the fresh program folder has no visual styles
    // Left on by an earlier run: the start forgets them, every output is off.
    OutputStates.SpindleOn = 1;
    OutputStates.CoolantOn[0] = 1;

    MainFormShow();

    EXPECT_EQ(OutputStates.SpindleOn, 0);
    EXPECT_EQ(OutputStates.CoolantOn[0], 0);
    const std::string dir = link.dir.Path();
    ExpectInOrder({"Sys:Load MachineCfg=" + dir + "Default.cfg", "Sys:Init COM Start", "Sys:COM YKC test Start",
                   "Sys:COM YKC test End", "Sys:Load SysLog=" + dir + "Logs/Tolvex-20240042.log",
                   "Sys:Init COM End", "Sys:Init COM End", "Sys:Check Ctrl inputs OK",
                   "Sys:Check Dyn. corrections OK"});
    EXPECT_FALSE(test::Logged("Err:Init COM"));
    EXPECT_TRUE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "20240042");
    EXPECT_EQ(UiMode, UiIdle);
    EXPECT_TRUE(StartupDone);
    EXPECT_EQ(Rstatistic.StartCnt, 1);
    EXPECT_TRUE(link.dir.Exists("Logs"));
    EXPECT_TRUE(link.dir.Exists("Int"));
    // The log is written for the unit that answered, and for no other: the
    // lines before its answer wait in the ring and go into its file.
    EXPECT_FALSE(link.dir.Exists("Logs/Tolvex-00000000.log"));
    EXPECT_FALSE(link.dir.Exists("Logs/Plc-00000000.log"));
    ASSERT_TRUE(link.dir.Exists("Logs/Tolvex-20240042.log"));
    EXPECT_NE(link.dir.Read("Logs/Tolvex-20240042.log").find("Sys:COM YKC test Start"), std::string::npos);
    EXPECT_TRUE(ShownStep("TMainForm.TimerWarning", "500"));
    EXPECT_FALSE(ShownStep("TMainForm.IntTimer", "1"));  // nothing polls before the start-up has ended
    EXPECT_EQ(Log.SysRing().Size(), 5000);         // the configured ring sizes
    EXPECT_EQ(Log.ComRing().Size(), 100000);

    // A second showing does nothing.
    const size_t lines = test::SysLines().size();
    MainFormShow();
    EXPECT_EQ(test::SysLines().size(), lines);

    op.Then(MrNo, {}, RefQuestDialogName);
    TimerWarningTimer();
    ExpectInOrder({"Sys:GUI:Tolvex", "Sys:System init End"});
    ASSERT_EQ(op.TextsOf(RefQuestDialogName).size(), 1u);
    const Question& q = op.questions.back();
    ASSERT_EQ(q.items.size(), 9u);
    EXPECT_EQ(q.items[0], Msg(75));
    EXPECT_EQ(q.items[2].rfind(Msg(77), 0), 0u);
    EXPECT_EQ(q.items[6], "ProgDir: " + Glob.ProgDir);
    EXPECT_FALSE(MachineHomed);
    EXPECT_TRUE(InitEndDone);
    EXPECT_TRUE(ShownStep("TMainForm.TimerWarning", "0"));
    EXPECT_TRUE(ShownStep("TMainForm.IntTimer", "1"));
    // Without a job its lock conditions count as met.
    EXPECT_TRUE(JobToolsAvailable && LayerToolsOk && ClampsOk);
    EXPECT_TRUE(op.Done());
}

// The program's wiring and a language file in the program folder: the
// start-up puts the built-in texts back and then takes the file's, before the
// configuration is read, so the main window, the state names and the homing
// question speak the file's language.
TEST_F(StartupSequenceTest, LanguageFileOfTheProgramFolderSwitchesTheTexts) {
    ServeMachine(link);
    link.sim.SetIdentity("20240042");
    WriteConfig();
    link.dir.Write("Language/LangTolvMill.ini", test::FixtureLanguageFile());
    // The texts and the wiring go back for the tests after this one, whatever happens here.
    struct Restore {
        std::string refOk = StrRefOk;
        ~Restore() {
            ResetProgramServices();
            ResetTextTables();
            InitMainTexts();
            StrRefOk = refOk;
        }
    } restore;
    InstallProgramServices(op);
    InitMainTexts();  // the main window's creation
    op.Then(1, {}, "TTolvMsgDialog");

    MainFormShow();

    ExpectInOrder({"Sys:Init Czech language", "Sys:Load ext. language file",
                   "Sys:Load MachineCfg=" + link.dir.Path() + "Default.cfg"});
    EXPECT_EQ(MainTexts[27], "Start/continue");
    EXPECT_EQ(MainTexts[8], "Stock");
    EXPECT_EQ(MainTexts[29], "1 krok");  // not in the file
    EXPECT_EQ(MStatNames[10], "Ready");
    op.Then(MrNo, {}, RefQuestDialogName);
    TimerWarningTimer();
    ASSERT_EQ(op.TextsOf(RefQuestDialogName).size(), 1u);
    EXPECT_EQ(op.questions.back().items[0], "Find the origin and move to the park position?");
}

// The program's wiring: the start-up reads the tool types of the program
// folder, and a milling set named on the command line is loaded from its
// TOOL folder and named in the work-time reports.
TEST_F(StartupSequenceTest, MillingSetOfTheCommandLineIsLoaded) {
    ServeMachine(link);
    link.sim.SetIdentity("20240042");
    WriteConfig();
    link.dir.Write("TOOL/Deska.set", "TOOLS\r\n  PACKED\r\n  T5=Fréza 5,HSS,5,0,45,3,1,,2,0,0,0,1,0,0,0,0,1,0,"
                                     "0,0,0,0,0,9,2\r\n    T5Pruchod1=1.5,1,5,10000\r\nENDTOOLS\r\n");
    link.dir.Write("Int/TTypeDef.ytf", "[Yarvil tool type definition file]\r\nMillTypesCount=9\r\n[MillTypesDef]\r\n"
                                       "[MTType]=9\r\n  TypeName=Gravírovací\r\n[EndMTType]\r\n[EndToolTypeDef]\r\n");
    StartVars.SetName = "deska.set";
    StartVars.SetPath = "/elsewhere/";
    struct Restore {
        ~Restore() { ResetProgramServices(); }
    } restore;
    InstallProgramServices(op);
    op.Then(1, {}, "TTolvMsgDialog");  // the fresh program folder has no visual styles

    MainFormShow();

    ExpectInOrder({"Sys:Init tools", "Sys:Init Tool types",
                   "Sys:Load tool types (" + link.dir.Path() + "Int/TTypeDef.ytf)"});
    ASSERT_EQ(ToolTypes.size(), 10u);
    EXPECT_EQ(ToolTypes[9].TypeName, "Gravírovací");
    EXPECT_EQ(Glob.RTool[5].JmNastroje, "???");
    op.Then(MrNo, {}, RefQuestDialogName);
    TimerWarningTimer();
    ExpectInOrder({"Usr:Set Load Start", "Sys:Set Load=" + link.dir.Path() + "TOOL/deska.set", "Usr:Set Load End",
                   "Sys:Set Load=/elsewhere/deska.set", "Sys:System init End"});
    EXPECT_EQ(Glob.RTool[5].JmNastroje, "Fréza 5");
    EXPECT_EQ(Glob.RTool[5].ToolTypeIndex, 9);
    EXPECT_EQ(Glob.RTool[5].Passes[1].Hloubka, 1.5L);
    EXPECT_EQ(MainJobWindow().MillingSetName(), link.dir.Path() + "TOOL/Deska.set");
    EXPECT_TRUE(op.Done());
}

// The shipped program folder as the build puts it next to the program, the
// link pointed at the simulated units: the start-up, the program's wiring
// included, finds every data file it reads; the tool types and plasma
// presets are those of the shipped files.
TEST_F(StartupSequenceTest, TheShippedFolderHoldsEveryFileTheStartReads) {
    ServeMachine(link);
    link.sim.SetIdentity("20240042");
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    const std::filesystem::path root(data ? data : "data");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string rel = std::filesystem::relative(entry.path(), root).string();
        if (entry.is_regular_file() && rel.rfind("Logs/", 0) != 0 && rel != "CMakeLists.txt")
            link.dir.Write(rel, ShippedFile(rel));
    }
    WriteConfig();
    struct Restore {
        ~Restore() { ResetProgramServices(); }
    } restore;
    InstallProgramServices(op);

    MainFormShow();
    op.Then(MrNo, {}, RefQuestDialogName);
    TimerWarningTimer();

    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(test::Logged("Sys:Load tool types (" + link.dir.Path() + "Int/TTypeDef.ytf)"));
    EXPECT_TRUE(test::Logged("Sys:Load Gcode.gcfg"));
    ASSERT_EQ(ToolTypes.size(), 9u);
    EXPECT_EQ(ToolTypes[7].TypeName, "Vrták");
    EXPECT_EQ(Glob.PlasmaPresets[0].Name, "Ocel 2 mm");
    // What the program writes itself for the unit it meets (its logs,
    // hardware list, statistics and last state) is missing on the first
    // start with that unit; every file it reads besides comes with the folder.
    for (const std::string& line : test::SysLines()) {
        if (line.find("20240042") != std::string::npos || line.find("Statistic") != std::string::npos ||
            line.find("last state") != std::string::npos)
            continue;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("FAILED"), std::string::npos) << line;
    }
    ExpectInOrder({"Sys:System init End"});
}

// The start-up asks the units who they are: a main unit capped at 125,000
// steps/s lowers the configuration's 500,000, and the start-up log records
// which units answered.
TEST_F(StartupSequenceTest, UnitVersionsAreAppliedAtTheStart) {
    ServeMachine(link);
    link.sim.SetIdentity("20240042");
    link.sim.SetVersion("IP171/125 v28");
    WriteConfig();
    op.Then(1, {}, "TTolvMsgDialog");

    ASSERT_EQ(UnitFeatures.NewGlobZAvailable, 0);

    MainFormShow();

    EXPECT_EQ(Glob.MaxSpeedValue, 125000);
    EXPECT_EQ(Glob.ControllerVer, "IP171/125 v28");
    // The interruption dialog may offer the new global Z on this model.
    EXPECT_EQ(UnitFeatures.NewGlobZAvailable, 1);
    // The identity logged is the one the controller answered, not the one
    // the shipped configuration saved.
    ASSERT_NE(Glob.UnitID, "20240042");
    EXPECT_TRUE(test::Logged("Sys:IpAdr=0    Ver=IP171/125 v28 ID=20240042"));
    EXPECT_TRUE(test::LoggedWith("Sys:CntAdr=0   Ver="));
    ExpectInOrder({"Sys:COM YKC test Start", "Sys:IpAdr=0    Ver=IP171/125 v28 ID=20240042",
                   "Sys:COM YKC test End"});
}

// The stored version of the unit is the connected unit's once its identity
// was accepted, not an empty text.
TEST_F(StartupSequenceTest, SavedConfigurationKeepsTheUnitVersion) {
    ServeMachine(link);
    link.sim.SetIdentity("20240042");
    link.sim.SetVersion("IP171/125 v28");
    WriteConfig({{"UnitVer=", "UnitVer=IP171 stored"}});
    op.Then(1, {}, "TTolvMsgDialog");

    MainFormShow();
    ASSERT_TRUE(IpolIdOk);
    ASSERT_TRUE(ParamToFile(link.dir.File("Saved.cfg")));

    EXPECT_NE(link.dir.Read("Saved.cfg").find("UnitVer=IP171/125 v28\r\n"), std::string::npos);
}

// A machine without Z: once the configuration is read, Z is neither homed
// nor given a travel, so homing does not search a Z switch that is not there.
TEST_F(StartupSequenceTest, XYOnlyMachineLeavesZOut) {
    ServeMachine(link);
    WriteConfig({{"XYOnlyMachine=FALSE", "XYOnlyMachine=TRUE"}});
    op.Then(1, {}, "TTolvMsgDialog");

    MainFormShow();

    EXPECT_EQ(Glob.UseRefer[0][2], 0);
    EXPECT_EQ(Glob.Limit[0][2], 0);
    EXPECT_EQ(Glob.RefBodGlob.Z, 0);
    EXPECT_EQ(Glob.UseRefer[0][0], 1) << "X still homes";
}

// A job without a set file travels at the configured heights: the set
// values start from the configuration's general parameters.
TEST_F(StartupSequenceTest, SetValuesStartFromTheGeneralParameters) {
    ServeMachine(link);
    WriteConfig({{"DefaultPrejezdNadMat=1", "DefaultPrejezdNadMat=7.5"},
                 {"VzdalenostPriblizeni=0.5", "VzdalenostPriblizeni=2"}});
    SetValues = TJobSetValues{};
    op.Then(1, {}, "TTolvMsgDialog");  // the fresh program folder has no visual styles

    MainFormShow();

    EXPECT_EQ(SetValues.PrejezdNadMat, 7.5L);
    EXPECT_EQ(SetValues.VyskaZapichRez, 2);
    EXPECT_EQ(SetValues.PrejezdNadUpin, Glob.DefaultPrejezdNadUpin);
    EXPECT_EQ(SetValues.Rychloposuv, Glob.DefaultRychloposuv);
    EXPECT_GT(SetValues.Rychloposuv, 0);
}

// With checksums on, the units answer in checksum mode from the connection
// on. The start-up and a whole cycle of the hot-plug watch read them in it:
// no StartStop box where none is plugged (inputs 6 and 7 keep their names
// and interrupts), the tool sensor and the probe in use stay in use, the
// hardware list holds the units' own identities, and a save writes the
// configuration as it was read.
TEST_F(StartupSequenceTest, UnitsInChecksumModeAreReadInItAtTheStartAndByTheWatch) {
    link.UseTcp();
    // The accessories answer within their few milliseconds of the program's
    // time however loaded the machine is.
    test::AnsweredLinesClock clock{link.server, 10};
    sim::MachineSpec spec;
    spec.accessories = {"sensor1", "probe"};
    sim::BuildMachine(link.sim, spec);
    // A main unit whose registers show the accessories.
    link.sim.SetVersion("IP171 x19 v2.1");
    link.sim.SetIdentity("20240042");
    SaveGcodeCfg();
    WriteConfig({{"CheckSum=FALSE", "CheckSum=TRUE"},
                 {"  Intr6=0,0,Intr6", "  Intr6=1,1,LIMIT X+"},
                 {"  Intr7=0,0,Intr7", "  Intr7=1,1,DOOR"},
                 {"PohybSensUse=FALSE", "PohybSensUse=TRUE"},
                 {"ProbeUse=0", "ProbeUse=2"},
                 {"DetectYSN2=FALSE", "DetectYSN2=TRUE"},
                 {"DetectProbe=FALSE", "DetectProbe=TRUE"}});
    op.Then(1, {}, "TTolvMsgDialog");  // the fresh program folder has no visual styles

    MainFormShow();
    op.Then(MrNo, {}, RefQuestDialogName);
    TimerWarningTimer();
    ASSERT_TRUE(LinkOpen);
    ASSERT_EQ(UiMode, UiIdle);
    ASSERT_TRUE(link.sim.Checksum('0'));
    for (int pass = 0; pass < HwPosCount; ++pass) {
        clock.Advance(Glob.IntTimerDetect);
        HwWatchPass();
    }
    EXPECT_EQ(HwPollIndex, 0) << "one whole cycle";

    // The watch did ask the box, the sensor and the probe, in the unit's mode.
    const std::vector<std::string> received = link.sim.Received();
    const auto sent = [&](const std::string& line) { return std::count(received.begin(), received.end(), line); };
    const auto summed = [](const std::string& line) { return line + "," + sim::SimChecksum(line + ","); };
    for (const char* line : {"!0I1", "!0#R00", "!0#R20", "!0?"}) EXPECT_GT(sent(summed(line)), 0) << line;
    EXPECT_EQ(sent("!0I1") + sent("!0#R00") + sent("!0#R20"), 0);

    EXPECT_EQ(Glob.InputStart, 0);
    EXPECT_EQ(Glob.InputStop, 0);
    EXPECT_EQ(Glob.InputNamesIp1[6], "LIMIT X+");
    EXPECT_EQ(Glob.InputNamesIp1[7], "DOOR");
    EXPECT_EQ(Glob.IntrEnableMaskIp1 & 0xC0, 0xC0);
    EXPECT_EQ(Glob.RSens[SensMovable].Use, 1);
    EXPECT_EQ(Glob.ProbeUse, 2);
    for (const char* line : {"Sys:Connected (StartStop box)", "Sys:Disconnected (tool senzor1, Type:YSN2)",
                             "Sys:Disconnected (probe:Probe)"})
        EXPECT_FALSE(test::Logged(line)) << line;
    EXPECT_EQ(HwList[0].identity, "IP171 x19 v2.1");
    EXPECT_NE(link.dir.Read("Int/HwList-20240042").find("Adr0Type0=IP171 x19 v2.1\r\n"), std::string::npos);
    EXPECT_TRUE(op.Done());

    ASSERT_TRUE(ParamToFile(StartVars.CfgPath + StartVars.CfgName));
    const std::string saved = link.dir.Read(StartVars.CfgName);
    for (const char* line : {"  Intr6=1,1,LIMIT X+\r\n", "  Intr7=1,1,DOOR\r\n", "  InputStart=FALSE\r\n",
                             "  InputStop=FALSE\r\n", "  PohybSensUse=TRUE\r\n", "  ProbeUse=2\r\n", "  IpAdr=0\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

// No unit answers: "Err:Init COM", the possible causes, no controller checks;
// the end of the start-up logs only the operator screen and starts IntTimer.
TEST_F(StartupSequenceTest, WithoutAControllerTheProgramRunsWithoutMachineControl) {
    {
        sim::UnitSim units;
        sim::SimServer gone(units);
        Glob.LanPort = gone.ListenTcp(0);
    }
    Glob.ComTransport = 3;
    Glob.LanNameIP = "127.0.0.1";
    SaveGcodeCfg();
    WriteConfig();
    op.Then(1, {}, "TTolvMsgDialog").Then(1, {}, CommCausesDialogName);

    MainFormShow();

    ExpectInOrder({"Sys:Init COM Start", "Err:Init COM", "Sys:Init COM End", "Sys:Init COM End"});
    EXPECT_FALSE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "00000000");
    // No unit answered: the run's log is the one of no controller.
    ASSERT_TRUE(link.dir.Exists("Logs/Tolvex-00000000.log"));
    EXPECT_NE(link.dir.Read("Logs/Tolvex-00000000.log").find("Sys:Init COM Start"), std::string::npos);
    EXPECT_FALSE(test::Logged("Sys:Check Ctrl inputs OK"));
    EXPECT_EQ(Rstatistic.StartCnt, 1);  // the statistics still count the start
    ASSERT_EQ(op.questions.size(), 2u) << "the link's box, then the causes";
    const auto causes = op.questions[1];
    ASSERT_EQ(causes.items.size(), 10u);
    EXPECT_EQ(causes.items[0], Msg(98));
    EXPECT_EQ(causes.items[1], "Vypnutý stroj");
    EXPECT_EQ(causes.items[9], "Chybějící konfiguracni soubor");

    TimerWarningTimer();
    EXPECT_TRUE(test::Logged("Sys:GUI:Tolvex"));
    EXPECT_FALSE(test::Logged("Sys:System init End"));
    EXPECT_TRUE(InitEndDone);
    EXPECT_TRUE(ShownStep("TMainForm.IntTimer", "1"));
    EXPECT_TRUE(op.Done());
}

// A controller that refuses "Q": the identity stays unset, no hardware list
// is read for it, and the start-up goes on.
TEST_F(StartupSequenceTest, RefusedIdentificationKeepsTheUnsetIdentity) {
    ServeMachine(link);
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("Q", [](sim::Unit&, const std::string&) { return sim::Reply::Error(3); });
    });
    WriteConfig();
    op.Then(1, {}, "TTolvMsgDialog");

    MainFormShow();

    EXPECT_TRUE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "00000000");
    EXPECT_FALSE(test::LoggedWith("Load HWlist"));
    EXPECT_TRUE(test::Logged("Err:Load SysLog FAILED, no YKC connected"));
    EXPECT_FALSE(test::Logged("Err:Init COM"));
    EXPECT_EQ(UiMode, UiIdle);
}

// A configuration without a machine type gives way to Default.cfg of its
// folder; when that has none either, the start-up goes on with it instead
// of asking again and again, and says so once it was read (without the
// promise to read Default.cfg, which it is).
TEST_F(StartupSequenceTest, MissingMachineTypeFallsBackToDefaultCfgOnce) {
    struct Case {
        const char* name;
        bool defaultHasType;
        int boxes;
    };
    for (const Case c : {Case{"with a typed Default.cfg", true, 1}, Case{"without", false, 2}}) {
        SCOPED_TRACE(c.name);
        test::SimLink other;
        FreshStart(other, "Mill.cfg");
        WriteConfigIn(other, {{"TypStroje=Yarvil", "Note=none"}}, "Mill.cfg");
        if (c.defaultHasType)
            WriteConfigIn(other, {}, "Default.cfg");
        else
            WriteConfigIn(other, {{"TypStroje=Yarvil", "Note=none"}}, "Default.cfg");
        test::ScriptedOperator local;
        OperatorScope s{local};
        for (int i = 0; i < c.boxes; ++i) local.Then(1, {}, "TTolvMsgDialog");
        local.Then(1, {}, "TTolvMsgDialog");  // no visual styles

        MainFormShow();

        EXPECT_EQ(CountLogged("Err:CFG MachineType (" + other.dir.Path() + "Mill.cfg)"), 1);
        EXPECT_EQ(CountLogged("Err:CFG MachineType (" + other.dir.Path() + "Default.cfg)"), c.boxes - 1);
        EXPECT_TRUE(test::Logged("Sys:Load MachineCfg=" + other.dir.Path() + "Default.cfg"));
        const auto texts = local.TextsOf("TTolvMsgDialog");
        EXPECT_EQ(texts.front(), Msg(5) + "\r\n" + Msg(6) + "\r\n" + Msg(184));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), Msg(5) + "\r\n" + Msg(6)), c.defaultHasType ? 0 : 1);
        EXPECT_TRUE(local.Done());
        ResetRunState();
    }
}

// A Default.cfg damaged in its text (garbage, or one that cannot be read) has
// no machine type either: its reader's box, with the file and the cause,
// is the one the operator reads, with no box before it.
TEST_F(StartupSequenceTest, ADamagedDefaultCfgIsToldByItsOwnBoxAlone) {
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251 + 1);
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder in its place" : "garbage");
        test::SimLink other;
        FreshStart(other, "Default.cfg");
        if (folder)
            other.dir.Write("Default.cfg/x", "");
        else
            other.dir.Write("Default.cfg", garbage);
        test::ScriptedOperator local;
        OperatorScope s{local};
        // The damage, the missing style and the link the defaults name.
        for (int i = 0; i < 8; ++i) local.Then(1);

        MainFormShow();

        const auto texts = local.TextsOf("TTolvMsgDialog");
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts.front().find(other.dir.Path() + "Default.cfg"), std::string::npos) << texts.front();
        EXPECT_NE(texts.front().find(Msg(431)), std::string::npos) << texts.front();
        for (const std::string& t : texts) {
            EXPECT_EQ(t.find(Msg(184)), std::string::npos) << t;
            EXPECT_EQ(t.find(Msg(5)), std::string::npos) << t;
        }
        ResetRunState();
    }
}

// Default.cfg named in another case is the file whose machine type was
// looked for: when it has none, that file is read and kept as the
// configuration, not another file that only the case tells apart.
TEST_F(StartupSequenceTest, DefaultCfgInAnotherCaseStaysTheFileThatWasRead) {
    ServeMachine(link);
    StartVars.CfgName = "DEFAULT.CFG";
    WriteConfig({{"TypStroje=Yarvil", "Note=none"}}, "DEFAULT.CFG");
    Glob.LanPort = 0;  // only the file can tell the port
    op.Then(1, {}, "TTolvMsgDialog").Then(1, {}, "TTolvMsgDialog");  // no machine type; no visual styles

    MainFormShow();

    const std::string dir = link.dir.Path();
    EXPECT_EQ(CountLogged("Err:CFG MachineType (" + dir + "DEFAULT.CFG)"), 1);
    EXPECT_TRUE(test::Logged("Sys:Load MachineCfg=" + dir + "DEFAULT.CFG"));
    EXPECT_EQ(StartVars.CfgName, "DEFAULT.CFG");
    EXPECT_TRUE(LinkOpen);  // the link settings came from that file
    EXPECT_TRUE(op.Done());
}

// PLC event 0 fails: the retry dialog repeats it (both PLC log lines again),
// ignores it (ready state) or stops the program (the shut-down runs at once,
// the window is told to close, and the rest of the start-up does not run:
// after the shut-down it would switch outputs on over a closed link).
TEST_F(StartupSequenceTest, FailingStartEventOffersRetryIgnoreAndStop) {
    struct Case {
        const char* name;
        std::vector<OutRetryChoice> answers;
        int runs;
        bool closed;
    };
    const Case cases[] = {
        {"retry, then it works", {OutRetryChoice::Retry}, 2, false},
        {"ignore", {OutRetryChoice::Ignore}, 1, false},
        {"stop", {OutRetryChoice::End}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::SimLink other;
        FreshStart(other, "Default.cfg");
        WriteConfigIn(other, {});
        Log.SetPlcLogSize(0);
        Log.SetPlcLogSize(200);
        int runs = 0;
        InstallPlcEventRunner([&](int event) {
            if (event != 0) return true;
            RPlc.Use = 1;
            RPlc.EventProps.assign(1, TPlcEventProps{1, 1, 0, 0, 0});
            return ++runs > 1;
        });
        test::ScriptedOperator local;
        OperatorScope s{local};
        local.Then(1, {}, "TTolvMsgDialog");
        for (OutRetryChoice a : c.answers) local.Then(static_cast<int>(a), {}, OutRetryDialogName);

        // The state line's calls as the program's wiring installs them.
        InstallStatsServices({.SetStateStartupError = [] { SetStateStartupError(); },
                              .SetStateReady = [] { SetStateReady(); }});
        MainFormShow();
        InstallStatsServices({});

        EXPECT_EQ(runs, c.runs);
        int separators = 0;
        for (const std::string& line : Log.PlcRing().InOrder())
            separators += line.find("Plc:Tolvex SwPlcCfg File v1.1 ()") != std::string::npos;
        EXPECT_EQ(separators, c.runs);
        ASSERT_FALSE(local.questions.empty());
        EXPECT_EQ(local.questions.back().items.at(0), "Chyba spuštění systému");
        const bool ignored = c.answers[0] == OutRetryChoice::Ignore;
        EXPECT_EQ(StateLine.Text, std::string("[Chyba při spuštění]") + (ignored && LinkOpen ? "[Připraven]" : ""));
        EXPECT_EQ(MachineMode == TMachineMode::Ready, ignored);
        EXPECT_EQ(test::Logged("Sys:End Tolvex"), c.closed);
        EXPECT_EQ(MainClosing, c.closed);
        bool closeShown = false;
        for (const auto& sh : local.shown) closeShown |= sh.target == "TMainForm.Close";
        EXPECT_EQ(closeShown, c.closed);
        EXPECT_EQ(StartupDone, !c.closed);  // the steps after the event run to their end unless stopped
        if (c.closed) {
            EXPECT_FALSE(test::LoggedWith("Dyn. correction")) << "the start-up went on after its stop";
        }
        EXPECT_TRUE(local.Done());
        InstallPlcEventRunner(nullptr);
        ResetRunState();
    }
}

// The event's quit property without the retry dialog ends the program too.
TEST_F(StartupSequenceTest, FailingStartEventWithQuitClosesTheWindow) {
    ServeMachine(link);
    WriteConfig();
    InstallPlcEventRunner([](int event) {
        RPlc.Use = 1;
        RPlc.EventProps.assign(1, TPlcEventProps{0, 0, 1, 0, 0});
        return event != 0;
    });
    op.Then(1, {}, "TTolvMsgDialog");
    MainFormShow();
    EXPECT_TRUE(MainClosing);
    EXPECT_TRUE(test::Logged("Sys:End Tolvex"));
    EXPECT_TRUE(ShownStep("TMainForm.Close", ""));
}

// The configuration names a PLC file whose event 0 fails, with the retry
// dialog and quit set: the real runtime runs it, the retry dialog repeats
// it, and the operator's end closes the program.
TEST_F(StartupSequenceTest, FailingStartEventOfThePlcFileOffersItsRetryAndQuits) {
    ServeMachine(link);
    WriteConfig({{"PLCCFG=", "PLCCFG=Start.pcfg"}});
    TRPlc file;
    file.EventNames = {"Start", "UserEvent64"};
    file.EventCount = 2;
    file.EventBodies = {"ENDEVENT=FALSE\r\n", ""};
    file.EventProps = {TPlcEventProps{1, 0, 1, 0, 0}, TPlcEventProps{}};
    link.dir.Write("Start.pcfg", PlcCfgText(file));
    InstallPlcRuntime();
    op.Then(1, {}, "TTolvMsgDialog")  // no visual styles
        .Then(static_cast<int>(OutRetryChoice::Retry), {}, OutRetryDialogName)
        .Then(static_cast<int>(OutRetryChoice::End), {}, OutRetryDialogName);

    MainFormShow();

    EXPECT_TRUE(RPlc.Use);
    EXPECT_EQ(CountLogged("Sys:=== StartPlcEvent:0-Start (Depth=0) ==="), 2);
    ASSERT_EQ(op.TextsOf(OutRetryDialogName).size(), 2u);
    EXPECT_EQ(op.questions.back().items.at(0), "Chyba spuštění systému");
    EXPECT_TRUE(MainClosing);
    EXPECT_TRUE(test::Logged("Sys:End Tolvex"));
    EXPECT_TRUE(op.Done());
}

// OnStartRefer: no question; homing starts at once inside the motion
// sequence's brackets, and the start-up ends after it. The machine has no
// reference switches: homing fails and says so.
TEST_F(StartupSequenceTest, OnStartReferHomesWithoutAsking) {
    ServeMachine(link);
    WriteConfig({{"OnStartRefer=FALSE", "OnStartRefer=TRUE"}});
    op.Then(1, {}, "TTolvMsgDialog").Then(MrOk, {}, MsgDialogName);
    MainFormShow();
    TimerWarningTimer();
    EXPECT_TRUE(op.TextsOf(RefQuestDialogName).empty());
    ExpectInOrder({"Sys:GUI:Tolvex", "Dbg:SendMU not available (stand-in)", "Sys:Machine ref. Start",
                   "Sys:Machine ref End (err)", "Dbg:SendMD not available (stand-in)", "Sys:System init End"});
    EXPECT_TRUE(op.Done());
    EXPECT_FALSE(MachineHomed);
    // The start-up's homing is the one the lock asks for.
    EXPECT_EQ(MachineLockCause(), 2);
}

// The shipped set-up started as the run command starts it (homing at the
// start, the reference switches of X, Y and Z on inputs 0..2 read active
// high), on a link that loses Y's input mask for good once Y has found its
// switch. The operator is told that homing failed on Y; the state line and
// the lamps do not say Ready; Start is refused with the lock's message, and
// the unit takes no move of the job.
TEST_F(StartupSequenceTest, AStartWhoseHomingFailsRefusesTheJob) {
    link.UseTcp();
    sim::MachineSpec machine;
    for (const char* text : {"-:X:0:-100:-", "-:Y:1:-100:-", "-:Z:2:-100:-"}) {
        sim::ReferenceSwitch r;
        ASSERT_TRUE(sim::ParseReferenceSwitch(text, r)) << text;
        machine.referenceSwitches.push_back(r);
    }
    ASSERT_TRUE(sim::BuildMachine(link.sim, machine));
    SaveGcodeCfg();
    WriteConfig({{"OnStartRefer=FALSE", "OnStartRefer=TRUE"},
                 {"Intr0=0,0,", "Intr0=0,1,"},
                 {"Intr1=0,0,", "Intr1=0,1,"},
                 {"Intr2=0,0,", "Intr2=0,1,"}});
    // The job loaded here is not the next test's.
    struct Unload {
        ~Unload() {
            FreeJobLists();
            NcLineList.Clear();
            NcRunList.Clear();
            LoadedJob.JobFileName.clear();
        }
    } unload;
    link.dir.Write("part.nc", "T1 M6\nG0 X10 Y10 Z5\nG1 Z-1 F100\nG1 X20\n");
    StartVars.JobPath = link.dir.Path();
    StartVars.JobName = "part.nc";
    link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, "0SW0,02"});
    for (int i = 0; i < 20; ++i) link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0SW0,02"});
    op.Then(MrOk, {}, MsgDialogName)   // the fresh program folder has no visual styles
        .Then(MrOk, {}, MsgDialogName)   // the link's failure
        .Then(MrOk, {}, MsgDialogName);  // homing failed
    MainFormShow();
    TimerWarningTimer();
    EXPECT_TRUE(op.Done());
    EXPECT_TRUE(test::Logged("Err:RefMove FAILED"));
    EXPECT_FALSE(MachineHomed);
    ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 3u);
    EXPECT_EQ(op.TextsOf(MsgDialogName)[1].rfind("Chyba komunikace", 0), 0u) << op.TextsOf(MsgDialogName)[1];
    EXPECT_EQ(op.TextsOf(MsgDialogName)[2],
              "Reference stroje se nezdařila, stroj nemá referenci.\r\nOsa bez reference: Y (Přerušeno)\r\n"
              "Strojem není možné hýbat dokud\r\nNalezení počátku nebude provedeno úspešně.");
    // The window's return to idle after the start-up.
    SetStateReady();
    EXPECT_EQ(StateLine.Text.find("[Připraven]"), std::string::npos) << StateLine.Text;
    EXPECT_NE(StateLine.Text.find("[Bez reference]"), std::string::npos) << StateLine.Text;
    EXPECT_EQ(MachineMode, TMachineMode::Wait);
    EXPECT_EQ(MachineLockCause(), 2);

    const size_t blocks = sim::MovesOf(link.sim, '0').blocks.size();
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    ObrabMnuClick();
    EXPECT_TRUE(op.Done());
    const std::vector<std::string> boxes = op.TextsOf(MsgDialogName);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[3], "Strojem není možné hýbat dokud\r\nNalezení počátku nebude provedeno úspešně.");
    EXPECT_EQ(boxes[4], "Chyba:nelze spustit, stroj blokován");
    EXPECT_TRUE(test::Logged("Err:machine lock (Ref not OK)"));
    EXPECT_FALSE(test::Logged("Sys:Cycle Start"));
    EXPECT_EQ(sim::MovesOf(link.sim, '0').blocks.size(), blocks);
}

}  // namespace
}  // namespace tolvex
