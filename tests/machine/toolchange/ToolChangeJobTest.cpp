#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ToolChangeLink.h"
#include "support/CorpusFile.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "machine/executor/JobRun.h"
#include "machine/ProgramState.h"
#include "machine/SpindleSeam.h"
#include "machine/toolchange/CycleToolCheck.h"
#include "machine/toolchange/ToolChange.h"
#include "tools/SpindleTool.h"
#include "unitsim/InterpolatorCommands.h"
#include "support/AcceptingOperator.h"
#include "support/LogLines.h"
#include "machine/interrupt/InterruptDialog.h"
#include "machine/toolchange/AtcRetryDialogLogic.h"
#include "base/MsgTable.h"
#include "base/runstate/MagazineState.h"
#include "comm/link/LinkState.h"
#include "config/records/PlcRecord.h"
#include "machine/ToolChangeRun.h"
#include "machine/sequences/UnitSetUp.h"
#include "comm/units/LinkStart.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "tools/ToolMagFile.h"

namespace tolvex::test {
namespace {

using ToolChangeJobTest = ToolChangeJobLinkTest;

// The job of the tests below: a cut, the change to T2, a cut, `accepting`
// answering every box with OK. False when it ended early.
bool RunTheChangeJob(AcceptingOperator& accepting) {
    OperatorScope scope(accepting);
    RunEnabled = true;
    NcLines program;
    for (const char* line : {"G1 X10 F600", "T2 M6", "G1 X20"}) program.Append(line);
    return RunJob(program.Head());
}
bool RunTheChangeJob() {
    AcceptingOperator accepting;
    return RunTheChangeJob(accepting);
}

// A drilling program with two tools, T1 and T2, from an empty spindle: the
// magazine brings T1, later takes it back and brings T2, and the program
// runs to its end with T2 in the spindle and nothing left switched on.
TEST_F(ToolChangeJobTest, CorpusProgramWithTwoToolChanges) {
    const std::string file = test::CorpusFile("gcode/pcb2gcode_D1MiniGSR_drill.ngc");
    if (file.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set";
    {
        AcceptingOperator accepting;
        OperatorScope scope(accepting);
        PlineAreaScope area;
        GcodeCfg.KontrolaPoVymene = 0;
        SaveGcodeCfg();
        ASSERT_TRUE(LoadGcode(file).Loaded);
    }
    tolvex::SpindleTool.AktTool = 0;
    link.sim.Edit([this](sim::UnitSim&) { spindle->tool = 0; });
    magazine = {1, 2};
    link.sim.ClearLog();
    // The program stops after each change (M0) for the operator's OK.
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);

    EXPECT_TRUE(RunJob(NcLineList.Head()));

    EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
    EXPECT_EQ(tolvex::SpindleTool.LastTool, 1);
    EXPECT_EQ(SpindleTool(), 2);
    EXPECT_EQ(sim::SpindleOf(link.sim, spindle).dropped, (std::vector<int>{1}));
    EXPECT_EQ(std::count(toolEvents.begin(), toolEvents.end(), 8), 2);
    EXPECT_EQ(std::count(toolEvents.begin(), toolEvents.end(), 9), 1);
    EXPECT_EQ(SavedTool(), 2);
    EXPECT_EQ(Rstatistic.AtcCnt, 2);
    EXPECT_EQ(UnitOutputs() | 0x01, 0xFF);  // the spindle's run bit aside, nothing on
    EXPECT_TRUE(AxesStand());
    EXPECT_TRUE(op.Done());
}

// A T word after moves the unit still holds: the tool of those moves cuts
// them to their end before anything of the change happens. The spindle
// stops for the change, the magazine opens (event 4) and the old tool is
// unloaded (event 9) or the spindle goes to the change position (event 6)
// only once the axes stand with no block left, on a machine with a tool
// changer and on one where the operator changes the tool.
TEST_F(ToolChangeJobTest, TheMovesBeforeAToolWordEndBeforeTheChange) {
    struct Case {
        const char* name;
        bool automatic;
        std::vector<std::string> change;  // the change's moments from its spindle stop on
    } cases[] = {
        {"tool changer", true, {"spindle off standing", "event 4 standing", "event 9 standing"}},
        {"by hand", false, {"spindle off standing", "event 4 standing", "event 6 standing"}},
    };
    std::vector<std::string> seen;
    const auto note = [&](const std::string& what) { seen.push_back(what + (AxesStand() ? " standing" : " moving")); };
    InstallPlcEventRunner([&](int e) {
        if (e == 4 || e == 6 || e == 9) note("event " + std::to_string(e));
        if (e == 8 && !magazine.empty()) {
            sim::OfferTool(link.sim, spindle, magazine.front());
            magazine.erase(magazine.begin());
        }
        return ExecPlcEvent(e);
    });
    InstallSpindleService({.control = [&](uint8_t state, uint8_t) {
        if (state == SpindleOff) note("spindle off");
        return true;
    }});
    struct Restore {
        ~Restore() { InstallSpindleService({}); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        magazine = {2};
        tolvex::SpindleTool.AktTool = 1;
        link.sim.Edit([this](sim::UnitSim&) { spindle->tool = 1; });
        Glob.RVymenaNastroje.AutomatickaVymena = c.automatic;
        Halted = HaltRequest = false;
        RunEnabled = true;
        // By hand, the operator ends the job in the change's dialog.
        if (!c.automatic) op.Then(IntrStop, "", IntrDialogName);
        NcLines program;
        for (const char* line : {"G1 X40 F20", "G1 Y30", "T2", "G1 X0"}) program.Append(line);

        EXPECT_EQ(RunJob(program.Head()), c.automatic);

        const auto open = std::find_if(seen.begin(), seen.end(), [](const std::string& m) { return m.rfind("event 4", 0) == 0; });
        ASSERT_TRUE(open != seen.end() && open != seen.begin()) << ::testing::PrintToString(seen);
        EXPECT_EQ(std::vector<std::string>(open - 1, std::min(open + 2, seen.end())), c.change);
        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(AxesStand());
        EXPECT_EQ(tolvex::SpindleTool.AktTool, c.automatic ? 2 : 1);
    }
}

// The operator ends the job in the manual change's dialog. That end is the
// operator's own choice: the job stops before the new tool goes in, and is
// not told as a job that ended early on a fault (no message, no error line).
TEST_F(ToolChangeJobTest, EndingTheJobAtAManualChangeIsNoFault) {
    struct Case {
        const char* name;
        int choice;
    } cases[] = {{"stop", IntrStop}, {"park", IntrPark}};
    Glob.RVymenaNastroje.AutomatickaVymena = 0;
    Glob.InputTClamp = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log.SysRing().Clear();
        link.sim.ClearLog();
        RunEnabled = true;
        op.Then(c.choice, "", IntrDialogName);
        NcLines program;
        for (const char* line : {"G1 X10 F600", "T2", "G1 X20"}) program.Append(line);

        EXPECT_FALSE(RunJob(program.Head()));

        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(op.TextsOf(MsgDialogName).empty()) << op.TextsOf(MsgDialogName).front();
        EXPECT_TRUE(SysLinesWith("Err:").empty()) << SysLinesWith("Err:").front();
        EXPECT_EQ(tolvex::SpindleTool.AktTool, 1) << "the new tool never went in";
        Halted = HaltRequest = false;
    }
}

// The magazine does not bring T2, and the operator ends the job in the
// changer's dialog: the dialog told which phase failed, and that end is the
// operator's choice, not a job told as ended early on the link's last
// command.
TEST_F(ToolChangeJobTest, EndingTheJobInTheChangersDialogIsNotToldAsAnEarlyEnd) {
    struct Case {
        const char* name;
        int choice;
    } cases[] = {{"end without PLC", AtcEndNoPlc}, {"end with PLC", AtcEndWithPlc}};
    Glob.AllowAtcRetry = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log.SysRing().Clear();
        link.sim.ClearLog();
        tolvex::SpindleTool.AktTool = 1;
        link.sim.Edit([this](sim::UnitSim&) { spindle->tool = 1; });
        magazine = {};
        RunEnabled = true;
        op.Then(MrOk, {}, MsgDialogName).Then(c.choice, {}, AtcRetryDialogName);
        NcLines program;
        for (const char* line : {"G1 X10 F600", "T2", "G1 X20"}) program.Append(line);

        EXPECT_FALSE(RunJob(program.Head()));

        EXPECT_TRUE(op.Done());
        EXPECT_TRUE(Logged("Sys:Automatic ToolChange End (err2)"));
        EXPECT_TRUE(SysLinesWith("Err:Job ended early").empty()) << SysLinesWith("Err:Job ended early").front();
        for (const std::string& text : op.TextsOf(MsgDialogName))
            EXPECT_EQ(text.find("Obrábění skončilo předčasně"), std::string::npos) << text;
        EXPECT_NE(tolvex::SpindleTool.AktTool, 2) << "T2 never went in";
        Halted = HaltRequest = false;
    }
}

// The clamp's release in the unload of T1, or in the load of T2, whose
// answer and every repeat query's answer are lost: the unit ran it (the
// tool dropped, or the spindle opened for T2) or never saw it. It is never
// sent again, the clamp is closed, the change and the job end with that
// command as their cause, and neither the program nor the unit's copy names
// a tool the spindle may not hold: the tool-present sensor tells what it
// holds; without one the spindle is recorded empty, the magazine stays
// locked until the tool manager's OK, and the box says so.
TEST_F(ToolChangeJobTest, AClampReleaseGivenUpOnIsNeverSentAgainAndTheSpindleIsWhatItHolds) {
    struct Case {
        const char* name;
        int before;  // releases taken before the one given up on: 0 the unload's, 1 the load's
        sim::Fault::Kind release;
        bool sensor;
        int held;      // what the spindle holds at the end
        int recorded;  // the tool in the spindle, in the program and the unit's copy
        bool locked;
    } cases[] = {
        {"unload ran, with the sensor", 0, sim::Fault::Drop, true, 0, 0, false},
        {"unload never seen, with the sensor", 0, sim::Fault::Lose, true, 1, 1, false},
        {"unload ran, without a sensor", 0, sim::Fault::Drop, false, 0, 0, true},
        {"unload never seen, without a sensor", 0, sim::Fault::Lose, false, 1, 0, true},
        // The clamp, closed on the way out, takes the tool the magazine
        // holds up to the spindle.
        {"load ran, with the sensor", 1, sim::Fault::Drop, true, 2, 2, false},
        {"load ran, without a sensor", 1, sim::Fault::Drop, false, 2, 0, true},
    };
    // The magazine open (0x40 low), the clamp released (0x20 low).
    const std::string release = "0O0,9F";
    ComErrReport = LogComErrors = 1;
    Glob.AllowAtcRetry = 1;
    const std::string present = RPlc.EventBodies[120], empty = RPlc.EventBodies[121];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RPlc.EventBodies[120] = c.sensor ? present : "";
        RPlc.EventBodies[121] = c.sensor ? empty : "";
        tolvex::SpindleTool.AktTool = 1;
        tolvex::SpindleTool.LastTool = 0;
        SetToolLengthCorr();
        link.sim.Edit([this](sim::UnitSim&) {
            spindle->tool = 1;
            spindle->dropped.clear();
        });
        SaveToolMagStatus(MagazineStateFlags());
        ASSERT_TRUE(MagStatusOk);
        magazine = {2};
        Log.SysRing().Clear();
        link.sim.ClearLog();
        for (int i = 0; i < c.before; ++i) link.sim.Inject(sim::Fault{sim::Fault::Pass, 0, {}, release});
        link.sim.Inject(sim::Fault{c.release, 0, {}, release});
        for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
        AcceptingOperator accepting;
        EXPECT_FALSE(RunTheChangeJob(accepting));

        link.sim.ClearFaults();
        ASSERT_EQ(SpindleTool(), c.held) << "what the unit did";
        EXPECT_EQ(link.sim.ExecutionCount(release), c.before + (c.release == sim::Fault::Drop ? 1 : 0))
            << "never sent again";
        const std::vector<std::string> received = link.sim.Received();
        EXPECT_EQ(std::count_if(received.begin(), received.end(),
                                [&](const std::string& line) { return line == release || line == "!" + release; }),
                  c.before + 1)
            << ::testing::PrintToString(received);
        EXPECT_EQ(tolvex::SpindleTool.AktTool, c.recorded);
        EXPECT_EQ(SavedTool(), c.recorded);
        RToolMagStatus f1, f2, f3;
        ASSERT_TRUE(ReadToolMagFiles(f1, f2, f3));
        EXPECT_EQ(f1.AktTool, c.recorded);
        EXPECT_EQ(MagStatusOk == 0, c.locked);
        EXPECT_EQ(UnitOutputs(), 0xFF) << "the clamp closed, the magazine shut, nothing on";
        EXPECT_TRUE(AxesStand());
        EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 1000) << "nothing of the job after the change ran";
        EXPECT_FALSE(GiveUpLatched()) << "settled by the job's end";
        std::vector<std::string> told;
        for (const std::string& text : accepting.texts)
            if (text.find(Msg(423)) != std::string::npos) told.push_back(text);
        ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(accepting.texts);
        EXPECT_NE(told[0].find(release), std::string::npos) << told[0];
        EXPECT_EQ(told[0].find(Msg(578)) != std::string::npos, c.locked) << told[0];
        for (const std::string& text : accepting.texts)
            EXPECT_EQ(text.find(AtcRetryDialogName), std::string::npos) << "no retry offered: " << text;
        if (c.locked) {
            // The tool manager's OK confirms what the spindle holds.
            ToolManagerConfirmState();
            EXPECT_TRUE(MagStatusOk);
            EXPECT_EQ(tolvex::SpindleTool.Unknown, 0);
        }
        Halted = HaltRequest = false;
    }
    RPlc.EventBodies[120] = present;
    RPlc.EventBodies[121] = empty;
}

// The tool event ran (the clamp opened and closed), and the spindle check
// after it loses its closing "D" and every repeat query's answer: whether
// the tool left the spindle, or the new one came in, is not known from that
// check. The sensor is read once more and the records follow it; a second
// read that the link gives up on too leaves the spindle recorded empty and
// the magazine locked. Never the tool of before the event while the spindle
// holds another.
TEST_F(ToolChangeJobTest, ASpindleCheckGivenUpOnAfterTheToolEventTakesTheSpindleFromItsSensor) {
    struct Case {
        const char* name;
        int action;                 // the tool event whose check after is given up on: 9 unload, 8 load
        std::vector<int> givenUp;   // the sensor events after it (1, 2 ...) whose "D" is lost for good
        int held;
        int recorded;
        bool locked;
    } cases[] = {
        {"unload, the sensor read again", 9, {1}, 0, 0, false},
        {"load, the sensor read again", 8, {1}, 2, 2, false},
        {"unload, the read again lost too", 9, {1, 2}, 0, 0, true},
    };
    ComErrReport = LogComErrors = 1;
    Glob.AllowAtcRetry = 1;
    const std::string release = "0O0,9F";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tolvex::SpindleTool.AktTool = 1;
        tolvex::SpindleTool.LastTool = 0;
        SetToolLengthCorr();
        link.sim.Edit([this](sim::UnitSim&) {
            spindle->tool = 1;
            spindle->dropped.clear();
        });
        tolvex::SpindleTool.Unknown = 0;
        SaveToolMagStatus(MagazineStateFlags());
        ASSERT_TRUE(MagStatusOk);
        magazine = {2};
        int sensorReads = 0;
        bool afterAction = false;
        InstallPlcEventRunner([&](int e) {
            if (e == 8 && !magazine.empty()) {
                sim::OfferTool(link.sim, spindle, magazine.front());
                magazine.erase(magazine.begin());
            }
            if (e == c.action) afterAction = true;
            if (afterAction && (e == 120 || e == 121) &&
                std::count(c.givenUp.begin(), c.givenUp.end(), ++sensorReads) > 0) {
                link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0D"});
                for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i)
                    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
            }
            return ExecPlcEvent(e);
        });
        Log.SysRing().Clear();
        link.sim.ClearLog();
        AcceptingOperator accepting;
        EXPECT_FALSE(RunTheChangeJob(accepting));

        link.sim.ClearFaults();
        ASSERT_EQ(SpindleTool(), c.held) << "what the unit did";
        EXPECT_EQ(link.sim.ExecutionCount(release), c.action == 9 ? 1 : 2) << "no tool event sent again";
        EXPECT_EQ(tolvex::SpindleTool.AktTool, c.recorded);
        EXPECT_EQ(SavedTool(), c.recorded);
        RToolMagStatus f1, f2, f3;
        ASSERT_TRUE(ReadToolMagFiles(f1, f2, f3));
        EXPECT_EQ(f1.AktTool, c.recorded);
        EXPECT_EQ(MagStatusOk == 0, c.locked);
        EXPECT_EQ(UnitOutputs(), 0xFF) << "the clamp closed, the magazine shut, nothing on";
        EXPECT_TRUE(AxesStand());
        EXPECT_EQ(sim::StateOf(link.sim, '0').counts[0], 1000) << "nothing of the job after the change ran";
        std::vector<std::string> told;
        for (const std::string& text : accepting.texts)
            if (text.find(Msg(423)) != std::string::npos) told.push_back(text);
        ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(accepting.texts);
        EXPECT_NE(told[0].find("0D"), std::string::npos) << told[0];
        EXPECT_EQ(told[0].find(Msg(578)) != std::string::npos, c.locked) << told[0];
        if (c.locked) ToolManagerConfirmState();
        Halted = HaltRequest = false;
    }
}

// A change given up on with no sensor leaves the spindle unknown and the
// magazine locked. The next start finds the files and the unit's copy in
// agreement on the empty spindle; the lock still holds, since that
// agreement is the program's own record, not what the spindle holds. Only
// the tool manager's OK lifts it, and the start after that is unlocked.
TEST_F(ToolChangeJobTest, AnUnknownSpindleStaysLockedOverARestartUntilTheToolManagersOk) {
    InstallToolStartServices({.CheckToolMagStatus = [](bool apply) { return CheckToolMagStatus(apply, MagazineStateFlags()); },
                              .SaveToolMagStatus = [] { SaveToolMagStatus(MagazineStateFlags()); }});
    ComErrReport = LogComErrors = 1;
    const std::string present = RPlc.EventBodies[120], empty = RPlc.EventBodies[121];
    RPlc.EventBodies[120] = RPlc.EventBodies[121] = "";
    magazine = {2};
    link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0O0,9F"});
    for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
    {
        EXPECT_FALSE(RunTheChangeJob());
    }
    link.sim.ClearFaults();
    ASSERT_EQ(SpindleTool(), 0) << "the unload ran";
    ASSERT_TRUE(tolvex::SpindleTool.Unknown);
    ASSERT_FALSE(MagStatusOk);
    Halted = HaltRequest = false;

    // A start: the running records from their beginnings, the magazine's
    // state taken from the files and checked against the unit.
    const auto start = [this] {
        tolvex::SpindleTool = TSpindleTool{};
        Glob.RVymenaNastroje.ToolsInMag = {};
        Glob.RVymenaNastroje.WIndex = 0;
        MagStatusOk = 0;
        ToolMagStateTaken = false;
        Log.SysRing().Clear();
        EXPECT_TRUE(SetUpUnits());
        EXPECT_TRUE(op.Done()) << "the files and the unit agree: nothing is told at the start";
        EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[2], 2) << "the state was taken from the files";
    };
    start();
    EXPECT_FALSE(MagStatusOk) << "locked over the restart";
    EXPECT_TRUE(tolvex::SpindleTool.Unknown);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 0);
    EXPECT_EQ(SavedTool(), 0);
    EXPECT_TRUE(Logged("Err:Tool in spindle unknown since a change given up on, magazine locked"));

    ToolManagerConfirmState();
    EXPECT_TRUE(MagStatusOk);
    EXPECT_FALSE(tolvex::SpindleTool.Unknown);
    RToolMagStatus f1, f2, f3;
    ASSERT_TRUE(ReadToolMagFiles(f1, f2, f3));
    EXPECT_EQ(f1.SpindleUnknown, 0);

    start();
    EXPECT_TRUE(MagStatusOk) << "confirmed, the next start is unlocked";
    EXPECT_FALSE(tolvex::SpindleTool.Unknown);
    RPlc.EventBodies[120] = present;
    RPlc.EventBodies[121] = empty;
}

// The link closes as the unload releases the clamp: the tool drops, the
// spindle is recorded empty and the files say so, but the unit's copy of
// the tool could not be written and still names T1. Once the link is
// restored, its set-up writes the copy the program owes the unit before it
// checks it, so the records agree with the spindle and no mismatch is told;
// the spindle, which no sensor could read, stays locked.
TEST_F(ToolChangeJobTest, TheUnitsToolRecordALostLinkKeptIsWrittenWhenTheLinkIsRestored) {
    InstallToolStartServices({.CheckToolMagStatus = [](bool apply) { return CheckToolMagStatus(apply, MagazineStateFlags()); },
                              .SaveToolMagStatus = [] { SaveToolMagStatus(MagazineStateFlags()); }});
    ComErrReport = LogComErrors = 1;
    // The unit is the one the configuration names, as the start found it.
    ASSERT_EQ(SendCommand("0Q"), 0);
    Glob.ControllerId = Glob.UnitID = LastAnswer.substr(2);
    magazine = {2};
    link.sim.Inject(sim::Fault{sim::Fault::Close, 0, {}, "0O0,9F"});
    AcceptingOperator accepting;
    OperatorScope scope(accepting);
    EXPECT_FALSE(RunTheChangeJob(accepting));
    link.sim.ClearFaults();
    ASSERT_EQ(SpindleTool(), 0) << "the unload ran";
    ASSERT_EQ(tolvex::SpindleTool.AktTool, 0);
    ASSERT_FALSE(LinkOpen);
    Halted = HaltRequest = false;
    accepting.texts.clear();

    ASSERT_TRUE(ReconnectLink());
    EXPECT_TRUE(SetUpUnitsAgain());

    EXPECT_EQ(SavedTool(), 0) << "the unit's copy follows the spindle";
    RToolMagStatus f1, f2, f3;
    ASSERT_TRUE(ReadToolMagFiles(f1, f2, f3));
    EXPECT_EQ(f1.AktTool, 0);
    EXPECT_FALSE(LoggedWith("do not match")) << "the files and the unit agree";
    for (const std::string& text : accepting.texts) EXPECT_EQ(text.find(Msg(205)), std::string::npos) << text;
    EXPECT_EQ(MagStatusOk == 0, tolvex::SpindleTool.Unknown != 0) << "only an unknown spindle keeps it locked";
    Halted = HaltRequest = false;
}

// The change's last event, which closes the magazine, loses its first
// command and every repeat query's answer: the event never came to its
// cover's byte. The event is not run again, but the cover it opened is not
// left open: the change ends with its output off, T2 recorded as loaded,
// and one box naming the command.
TEST_F(ToolChangeJobTest, AClosingEventGivenUpOnStillLeavesTheMagazineCoverShut) {
    ComErrReport = LogComErrors = 1;
    Glob.AllowAtcRetry = 1;
    magazine = {2};
    bool loaded = false;
    InstallPlcEventRunner([&](int e) {
        if (e == 8 && !magazine.empty()) {
            sim::OfferTool(link.sim, spindle, magazine.front());
            magazine.erase(magazine.begin());
            loaded = true;
        }
        if (e == 5 && loaded) {
            loaded = false;
            link.sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0"});
            for (int i = 0; i <= Glob.ErrorMaxAtempts; ++i) link.sim.Inject(sim::Fault{sim::Fault::Drop, 0, {}, "0>"});
        }
        toolEvents.push_back(e);
        return ExecPlcEvent(e);
    });
    AcceptingOperator accepting;
    OperatorScope scope(accepting);
    EXPECT_FALSE(RunTheChangeJob(accepting));

    link.sim.ClearFaults();
    EXPECT_EQ(std::count(toolEvents.begin(), toolEvents.end(), 5), 1) << "the closing event is not run again";
    EXPECT_EQ(UnitOutputs(), 0xFF) << "the magazine's cover shut, nothing on";
    EXPECT_EQ(SpindleTool(), 2);
    EXPECT_EQ(tolvex::SpindleTool.AktTool, 2);
    EXPECT_EQ(SavedTool(), 2);
    EXPECT_TRUE(AxesStand());
    std::vector<std::string> told;
    for (const std::string& text : accepting.texts)
        if (text.find(Msg(423)) != std::string::npos) told.push_back(text);
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(accepting.texts);
    for (const std::string& text : accepting.texts)
        EXPECT_EQ(text.find(AtcRetryDialogName), std::string::npos) << "no retry offered: " << text;
    Halted = HaltRequest = false;
}

}  // namespace
}  // namespace tolvex::test
