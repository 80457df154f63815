/*
 * Checks how the axis positions are saved at shut-down and set back into the interpolators'
 * counters at start, against a simulated controller. SaveLastState turns counters into millimetres
 * and writes them as key lines under a name built from the controller's identity; LoadLastState
 * reads them back and sends set-counter commands. The tests compare the commands the simulated
 * units received, the log lines, the operator's message and the files left in Int. Logs and files
 * outlive a single load, so a test that loads more than once clears them wherever an earlier
 * result could pass for a later one.
 */
#include "machine/session/LastState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "machine/MachineLink.h"
#include "unitsim/InterpolatorCommands.h"
#include "comm/units/UnitReports.h"

namespace tolvex::test {
namespace {

// Ip1's lines of a file written at X 100.5, Y 20, Z -10, A 0.
const char kIp1Lines[] =
    "Tolvex last state file\r\nTolvexVer=Tolvex v2.634\r\n"
    "IpLastPhysPosX=100.5\r\nIpLastPhysPosY=20\r\nIpLastPhysPosZ=-10\r\nIpLastPhysPosA=0\r\n";

// One file content with what a load of it must produce. A non-empty cause marks the file as
// damaged and switches the test to the checks for the message, the log and the file moved aside.
struct LoadCase {
    const char* name;
    std::string file;
    std::vector<std::string> sent;  // counter commands the units received, in order
    std::string summary;            // Ip1's summary line
    // A damaged file is told and kept aside: the cause shown, and the axes
    // whose position is unknown (empty: the file is whole).
    std::string cause = {};
    std::string axesNotHomed = {};
};

const LoadCase kLoadCases[] = {
    {"AllFourAxes", kIp1Lines, {"0NX40200", "0NY8000", "0NZ4000", "0NA0"},
     "Sys:Load last state IP OK (X=100.500 Y=20.000 Z=-10.000 A=0.000)"},
    {"MissingA", "IpLastPhysPosX=100.5\r\nIpLastPhysPosY=20\r\nIpLastPhysPosZ=-10\r\n",
     {"0NX40200", "0NY8000", "0NZ4000"}, "Err:Load last state IP FAILED (X=100.500 Y=20.000 Z=-10.000 A=not read)",
     "chybí: IpLastPhysPosA", "A"},
    {"Empty", "", {}, "Err:Load last state IP FAILED (X=not read Y=not read Z=not read A=not read)",
     "chybí: IpLastPhysPosX, IpLastPhysPosY, IpLastPhysPosZ, IpLastPhysPosA", "X Y Z A"},
    {"NegativeXRestored", "IpLastPhysPosX=-5\r\nIpLastPhysPosY=0\r\nIpLastPhysPosZ=3\r\nIpLastPhysPosA=-90\r\n",
     {"0NX-2000", "0NY0", "0NZ-1200", "0NA-36000"},
     "Sys:Load last state IP OK (X=-5.000 Y=0.000 Z=3.000 A=-90.000)"},
    {"LowerCaseKeysAndComma", "iplastphysposx=100,5\nIPLastPhysPosy = 20\nIplastphysposZ=-10\niplastphysposa=0\n",
     {"0NX40200", "0NY8000", "0NZ4000", "0NA0"},
     "Sys:Load last state IP OK (X=100.500 Y=20.000 Z=-10.000 A=0.000)"},
    {"UnreadableValue", "IpLastPhysPosX=abc\r\nIpLastPhysPosY=20\r\nIpLastPhysPosZ=\r\nIpLastPhysPosA=0\r\n",
     {"0NY8000", "0NA0"}, "Err:Load last state IP FAILED (X=not read Y=20.000 Z=not read A=0.000)",
     "řádek 1: IpLastPhysPosX=abc (není číslo)", "X Z"},
    // Values no counter holds set nothing and fail the summary.
    {"DamagedValues", "IpLastPhysPosX=6000000\r\nIpLastPhysPosY=-5400000\r\nIpLastPhysPosZ=-10\r\nIpLastPhysPosA=0\r\n",
     {"0NZ4000", "0NA0"}, "Err:Load last state IP FAILED (X=6000000.000 Y=-5400000.000 Z=-10.000 A=0.000)",
     "řádek 1: IpLastPhysPosX=6000000 (mimo rozsah každého čítače)", "X Y"},
    // An axis written twice: the first position is set, but the axis is not
    // taken as homed, since which line is the machine's is not known.
    {"AxisWrittenTwice", std::string(kIp1Lines) + "IpLastPhysPosX=99\r\n", {"0NX40200", "0NY8000", "0NZ4000", "0NA0"},
     "Sys:Load last state IP OK (X=100.500 Y=20.000 Z=-10.000 A=0.000)",
     "řádek 7: IpLastPhysPosX=99 (klíč je zapsán už na řádku 3: IpLastPhysPosX=100.5)", "X"},
};

// Starts from a main interpolator with four counters of its own and both auxiliary units absent;
// tests that need another machine change Glob after SetUp.
class LastStateTest : public MachineLinkTest {
protected:
    void SetUp() override {
        MachineLinkTest::SetUp();
        // The three scales differ so that a position converted with another unit's scale shows up
        // in the command: 1.5 mm is 600, 150 or 15 steps.
        Glob.StepsPerMmIp1 = {400, 400, 400, 400};
        Glob.StepsPerMmIp2 = {100, 100, 100, 100};
        Glob.StepsPerMmIp3 = {10, 10, 10, 10};
        // Address 'N' means the unit is not fitted, which the load reports as "not used".
        Glob.Ip2Adr = Glob.Ip3Adr = 'N';
        Glob.AxisAType = 0;
        // Writing a placeholder creates the Int folder, where the state files go.
        link.dir.Write("Int/.keep", "");
        // Drops the commands sent during set-up, so that only those of the test are counted.
        link.sim.ClearLog();
    }

    // The counter commands the units received, in order.
    std::vector<std::string> CounterCommands() {
        // A received line has one leading character, then the unit's address, the command letter
        // N, the axis and the count. The leading character is cut off, which leaves for instance
        // "0NX40200". The length is tested before the third character is looked at.
        std::vector<std::string> found;
        for (const std::string& line : link.sim.Received())
            if (line.size() > 3 && line[2] == 'N') found.push_back(line.substr(1));
        return found;
    }

    // The name ends in the controller's identity, so a load finds this file only while
    // ControllerId is 10000001.
    void WriteFile(const std::string& content) { link.dir.Write("Int/LastState-10000001", content); }
};

TEST_F(LastStateTest, RestoresIp1CountersFromTheFile) {
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        // A new operator for each case keeps the count of messages shown apart from the case
        // before.
        test::ScriptedOperator told;
        OperatorScope scope(told);
        const bool damaged = !c.cause.empty();
        if (damaged) told.Then(MrOk, {}, MsgDialogName);
        // Several cases expect the same summary line, so both the unit log and the system log must
        // be emptied, or an earlier case could satisfy a later one.
        link.sim.ClearLog();
        Log.SysRing().Clear();
        WriteFile(c.file);
        LoadLastState();
        EXPECT_EQ(CounterCommands(), c.sent);
        EXPECT_TRUE(Logged(c.summary)) << c.summary;
        EXPECT_TRUE(Logged("Sys:IP2 not used (load last state)"));
        EXPECT_TRUE(Logged("Sys:IP3 not used (load last state)"));

        // True once the scripted OK has been used, which proves that the message for a damaged
        // file really appeared.
        EXPECT_TRUE(told.Done());
        // A damaged file leaves its place for the next save; a whole one stays.
        EXPECT_EQ(link.dir.Exists("Int/LastState-10000001"), !damaged);
        EXPECT_EQ(link.dir.Exists("Int/LastState-10000001.damaged"), damaged);
        if (!damaged) continue;
        // The copy put aside holds the same bytes as the damaged file, so its content can still be
        // examined.
        EXPECT_EQ(link.dir.Read("Int/LastState-10000001.damaged"), c.file);
        ASSERT_EQ(told.TextsOf(MsgDialogName).size(), 1u);
        const std::string text = told.TextsOf(MsgDialogName)[0];
        // The parts are looked for one by one, which leaves the wording between them free.
        const std::vector<std::string> parts = {link.dir.File("Int/LastState-10000001") + " poškozen.",
                                                "Příčina: " + c.cause, "LastState-10000001.damaged",
                                                "Osa bez reference: " + c.axesNotHomed};
        for (const std::string& part : parts)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        // The closing bracket right after the cause pins its end: nothing may follow the first
        // problem found.
        EXPECT_TRUE(LoggedWith("Err:" + link.dir.File("Int/LastState-10000001") + " damaged (" + c.cause + ")"));
        // Without this the next whole file, such as NegativeXRestored after Empty, would fail the
        // check that no damaged copy exists.
        std::remove(link.dir.File("Int/LastState-10000001.damaged").c_str());
    }
}

// Two starts after a damaged file: it is kept aside at the first, and the
// copy taken before the save that came before it stays the last good one
// through both shut-downs, while the file itself holds each new position.
TEST_F(LastStateTest, LastGoodCopySurvivesTwoStartsAfterADamagedFile) {
    // In millimetres this is X 100.5, Y 20, Z -10, A 0, the position kIp1Lines describes.
    sim::SetCounts(link.sim, '0', {40200, 8000, 4000, 0});
    SaveLastState();
    sim::SetCounts(link.sim, '0', {400, 800, 1200, 0});
    SaveLastState();
    // The second save moved the first one's content to .bak and wrote X 1, Y 2, Z -3 to the file
    // itself.
    const std::string good = link.dir.Read("Int/LastState-10000001.bak");
    EXPECT_EQ(good, kIp1Lines);

    // Damaged while the machine stood switched off: a value cut in half.
    std::string damaged = link.dir.Read("Int/LastState-10000001");
    // Y was saved as 2, so the replacement turns its value into "#", which is not a number.
    damaged.replace(damaged.find("IpLastPhysPosY="), std::string("IpLastPhysPosY=2").size(), "IpLastPhysPosY=#");
    WriteFile(damaged);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        test::ScriptedOperator told;
        OperatorScope scope(told);
        // Only the first start meets the damaged file. The second reads what the first shut-down
        // saved, which is whole, so no answer is scripted and no message may come.
        if (start == 1) told.Then(MrOk, {}, MsgDialogName);
        LoadLastState();
        EXPECT_TRUE(told.Done());
        EXPECT_EQ(told.TextsOf(MsgDialogName).size(), start == 1 ? 1u : 0u);
        // Gives X 2 mm at the first shut-down (800 / 400) and 4 mm at the second.
        sim::SetCounts(link.sim, '0', {800 * start, 0, 0, 0});
        SaveLastState();
        // An ordinary second save replaces .bak, as seen above; after a damaged file neither save
        // may do so.
        EXPECT_EQ(link.dir.Read("Int/LastState-10000001.bak"), good);
        EXPECT_EQ(link.dir.Read("Int/LastState-10000001.damaged"), damaged);
        // The line end belongs to the search text, so that "2" does not match a longer number such
        // as 20.
        EXPECT_NE(link.dir.Read("Int/LastState-10000001").find("IpLastPhysPosX=" + std::to_string(2 * start) + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(LastStateTest, SavedStateComesBackIntoTheCounters) {
    sim::SetCounts(link.sim, '0', {40200, 8000, 4000, 0});
    SaveLastState();
    EXPECT_EQ(link.dir.Read("Int/LastState-10000001"), kIp1Lines);
    EXPECT_TRUE(Logged("Sys:Save last state Ip OK (X=100.500 Y=20.000 Z=-10.000 A=0.000)"));

    // Zeroed so that the counts compared below can only come from the load.
    sim::SetCounts(link.sim, '0', {0, 0, 0, 0});
    LoadLastState();
    const auto counts = sim::StateOf(link.sim, '0').counts;
    EXPECT_EQ(counts, (sim::InterpolatorState::Counts{40200, 8000, 4000, 0}));
    // Each restored counter is announced with what was sent.
    for (const char* line : {"Sys:Set last state IpAdr pos X=40200", "Sys:Set last state IpAdr pos Y=8000",
                             "Sys:Set last state IpAdr pos Z=4000", "Sys:Set last state IpAdr pos A=0"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(LastStateTest, AuxiliaryInterpolatorsKeepAndRestoreAllFourAxes) {
    // An auxiliary unit takes part only with both an address and an identity other than zeros.
    Glob.Ip2Adr = '1';
    Glob.Ip3Adr = '2';
    UnitReports.Ip2Id = "20000002";
    UnitReports.Ip3Id = "30000003";
    // The auxiliary positions are saved from these variables in millimetres, whereas Ip1's come
    // from its counters.
    PosIp2Mm = {1.5, 2, -3, 45};
    PosIp3Mm = {10, 20, 30, 40};
    SaveLastState();
    const std::string file = link.dir.Read("Int/LastState-10000001");
    EXPECT_NE(file.find("Ip2LastPhysPosX=1.5\r\nIp2LastPhysPosY=2\r\nIp2LastPhysPosZ=-3\r\nIp2LastPhysPosA=45\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("Ip3LastPhysPosA=40\r\n"), std::string::npos);
    EXPECT_TRUE(Logged("Sys:Save last state Ip2 OK (X=1.500 Y=2.000 Z=-3.000 A=45.000)"));

    link.sim.ClearLog();
    LoadLastState();
    // Units are restored in the order Ip1, Ip2, Ip3, and axes in the order X, Y, Z, A. Ip1's
    // counters were at zero when saved. The auxiliary units keep the sign of Z, unlike Ip1: -3 mm
    // * 100 gives -300.
    const std::vector<std::string> expected = {"0NX0",  "0NY0",  "0NZ0",    "0NA0",  "1NX150", "1NY200",
                                               "1NZ-300", "1NA4500", "2NX100", "2NY200", "2NZ300", "2NA400"};
    EXPECT_EQ(CounterCommands(), expected);
    EXPECT_TRUE(Logged("Sys:Load last state IP2 OK (X=1.500 Y=2.000 Z=-3.000 A=45.000)"));
    EXPECT_TRUE(Logged("Sys:Load last state IP3 OK (X=10.000 Y=20.000 Z=30.000 A=40.000)"));
}

TEST_F(LastStateTest, UnidentifiedAuxiliaryUnitIsNeitherWrittenNorSet) {
    Glob.Ip2Adr = '1';
    UnitReports.Ip2Id = "00000000";
    SaveLastState();
    EXPECT_EQ(link.dir.Read("Int/LastState-10000001").find("Ip2"), std::string::npos);
    // The save wrote no Ip2 line, so one is added by hand to show that the load passes over it
    // too.
    WriteFile(std::string(kIp1Lines) + "Ip2LastPhysPosX=1\r\n");
    link.sim.ClearLog();
    LoadLastState();
    // A command starts with the unit's address, and '1' is Ip2's.
    for (const std::string& line : CounterCommands()) EXPECT_NE(line[0], '1') << line;
    EXPECT_TRUE(Logged("Sys:IP2 not used (load last state)"));
}

TEST_F(LastStateTest, CopiedAAxisHasNoCounterToSet) {
    // With this type A is read and shown in the summary but gets no command, and the load still
    // counts as OK.
    Glob.AxisAType = 2;
    WriteFile(kIp1Lines);
    LoadLastState();
    EXPECT_EQ(CounterCommands(), (std::vector<std::string>{"0NX40200", "0NY8000", "0NZ4000"}));
    EXPECT_TRUE(Logged("Sys:Load last state IP OK (X=100.500 Y=20.000 Z=-10.000 A=0.000)"));
}

TEST_F(LastStateTest, RefusedCounterIsLoggedAndFailsTheSummary) {
    // The unit refuses to set its Y counter.
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("NY", [](sim::Unit&, const std::string&) { return sim::Reply::Error(4); });
    });
    WriteFile(kIp1Lines);
    LoadLastState();
    // A refusal does not stop the restore: Z and A are still sent after Y failed. The summary
    // shows the values read from the file, Y included, and reports the failure by its Err prefix.
    EXPECT_EQ(CounterCommands(), (std::vector<std::string>{"0NX40200", "0NY8000", "0NZ4000", "0NA0"}));
    EXPECT_TRUE(Logged("Err:Set last state IpAdr pos Y FAILED (com error)"));
    EXPECT_TRUE(Logged("Err:Set last pos Ip1 FAILED"));
    EXPECT_TRUE(Logged("Err:Load last state IP FAILED (X=100.500 Y=20.000 Z=-10.000 A=0.000)"));
    EXPECT_FALSE(Logged("Sys:Set last state IpAdr pos Y=8000"));
}

TEST_F(LastStateTest, NothingHappensWithoutControllerOrFile) {
    LoadLastState();
    EXPECT_TRUE(Logged("Err:Load last state FAILED (file not found)"));
    // An identity of zeros stands for no controller. Load and save then both end with a log line,
    // before a counter is set or a file is written.
    Glob.ControllerId = "00000000";
    WriteFile(kIp1Lines);
    LoadLastState();
    SaveLastState();
    EXPECT_TRUE(Logged("Err:Load last state FAILED (no YKC connected)"));
    EXPECT_TRUE(Logged("Err:Save last state FAILED (no YKC connected)"));
    EXPECT_TRUE(CounterCommands().empty());
    EXPECT_FALSE(link.dir.Exists("Int/LastState-00000000"));
}

TEST_F(LastStateTest, IdentityIsMadeFitForAFileName) {
    Glob.ControllerId = "../../YKC 33";
    SaveLastState();
    // Slashes and blanks become underscores while dots stay, so the identity yields a single name
    // inside Int instead of a path through other folders.
    EXPECT_EQ(LastStatePath(), link.dir.File("Int/LastState-.._.._YKC_33"));
    EXPECT_TRUE(link.dir.Exists("Int/LastState-.._.._YKC_33"));
}

TEST_F(LastStateTest, WriteFailureIsLoggedAndShown) {
    // A folder where the file should be cannot be replaced by a file.
    link.dir.Write("Int/LastState-10000001/inside", "");
    op.Then(MrOk, {}, MsgDialogName);
    SaveLastState();
    EXPECT_TRUE(LoggedWith("Err:LastState write FAILED ErCode:"));
    EXPECT_FALSE(LoggedWith("Sys:Save last state Ip OK"));
    ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
    EXPECT_NE(op.TextsOf(MsgDialogName)[0].find("Chyba při zápisu posledního stavu"), std::string::npos);
}

// A folder in the file's place is what no one can read: told with its cause
// and moved aside, so that the end's save writes the file again and the
// starts and ends after it say nothing; the backup from before it is held.
TEST_F(LastStateTest, AFileThatCannotBeReadIsToldAndMovedAside) {
    sim::SetCounts(link.sim, '0', {40200, 8000, 4000, 0});
    SaveLastState();
    // A single save leaves no earlier version to back up, so the backup is laid down by hand.
    link.dir.Write("Int/LastState-10000001.bak", kIp1Lines);
    std::remove(link.dir.File("Int/LastState-10000001").c_str());
    link.dir.Write("Int/LastState-10000001/inside", "");
    op.Then(MrOk, {}, MsgDialogName);
    LoadLastState();
    EXPECT_TRUE(LoggedWith("Err:LastState load FAILED ErCode:"));
    EXPECT_TRUE(CounterCommands().empty());
    ASSERT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
    const std::string told = op.TextsOf(MsgDialogName)[0];
    // A search that may match only at position 0 tests the beginning of the text; the cause after
    // it is left open.
    EXPECT_EQ(told.rfind("Chyba spuštění (čtení posledního stavu): " + link.dir.File("Int/LastState-10000001") +
                             "\r\nPříčina: ",
                         0),
              0u)
        << told;
    // The folder was moved as a whole, with its content.
    EXPECT_TRUE(link.dir.Exists("Int/LastState-10000001.damaged/inside"));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        SaveLastState();
        // The counters were not touched by the failed load, so the save writes the original
        // position again.
        EXPECT_EQ(link.dir.Read("Int/LastState-10000001"), kIp1Lines);
        EXPECT_EQ(link.dir.Read("Int/LastState-10000001.bak"), kIp1Lines);
        link.sim.ClearLog();
        LoadLastState();
        EXPECT_EQ(CounterCommands(), (std::vector<std::string>{"0NX40200", "0NY8000", "0NZ4000", "0NA0"}));
    }
    // Counts messages over the whole test: the one from the first load, none from the two rounds
    // after it.
    EXPECT_EQ(op.TextsOf(MsgDialogName).size(), 1u);
    EXPECT_TRUE(op.Done());
}

}  // namespace
}  // namespace tolvex::test
