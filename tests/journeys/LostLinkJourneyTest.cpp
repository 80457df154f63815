// The units vanish during a job and come back.
#include <QString>
#include <string>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "machine/sequences/MotionSequences.h"
#include "unitsim/EepromValueCommands.h"

namespace tolvex::test {
namespace {

// Down 1 mm and a long slow cut: the units go while the tool cuts.
constexpr const char* kJob =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X10 Y10 Z0\n"
    "G1 Z-1 F600\n"
    "G1 X60 F300\n"
    "G1 Y40 F1200\n"
    "G0 Z0\n"
    "M30\n";

using LostLinkJourney = Journey;

// The units' server goes while the tool cuts: every line then meets a
// closed connection. The job ends early, told; the state line reads the
// link lost and the machine not homed, never Ready, no axis "OK!"; Start
// is refused with a message that says why and that the program connects
// again. The units come back power-cycled on the same port: the program
// connects by itself, asks for homing, homes, and is Ready.
TEST_F(LostLinkJourney, UnitsLostInAJobComeBackNotHomedUntilHomed) {
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Long.nc", kJob))) << Describe();
    TMainForm& window = Window();
    AnswerToolChanges();
    std::vector<std::string> said;
    bool gone = false;
    answers->When("MainForm", [&](QWidget*) {
        const auto at = UnitMm();
        if (at[0] < 15 || at[2] > -0.5) return false;
        for (int i = 0; i < 2000; ++i) sim.Inject(sim::Fault::Close);
        gone = true;
        return true;
    }, Answers::kMachineWaitMs);
    // One failure, one box: the job's early end tells the link's failure
    // and that the link is lost; no box of the failed send or the refused
    // park comes besides it.
    answers->When("TolvMsgDialog", OkToEveryMessage(said), Answers::kMachineWaitMs);
    ASSERT_TRUE(PressShown(window.PanelSet, "SbtnCycleStart")) << Describe();
    ASSERT_TRUE(WaitUntil([&] {
        return gone && answers->AllGiven() && !MoveRunning &&
               StateLineText(window).contains(QString::fromUtf8("[Bez spojení]"));
    }, Answers::kMachineWaitMs)) << Describe();
    ASSERT_EQ(said.size(), 1u) << Describe();
    EXPECT_TRUE(Says(said, "Obrábění skončilo předčasně")) << Describe();
    EXPECT_TRUE(Says(said, "Spojení s jednotkou bylo ztraceno")) << Describe();
    EXPECT_FALSE(Says(said, "Chyba komunikace")) << Describe();
    EXPECT_FALSE(StateLineText(window).contains(QString::fromUtf8("Připraven"))) << Describe();
    EXPECT_TRUE(StateLineText(window).contains(QString::fromUtf8("[Bez reference]"))) << Describe();
    for (const char* axis : {"RefStatX", "RefStatY", "RefStatZ"})
        EXPECT_NE(LabelText(&window, axis), QString::fromUtf8("OK!")) << axis;

    // Start: refused, and the operator reads why (the lock's cause, then
    // its refusal).
    said.clear();
    for (int i = 0; i < 2; ++i) answers->When("TolvMsgDialog", OkToEveryMessage(said));
    const size_t blocks = UnitBlocks().size();
    // The operator starts from what the screen shows: the lock's cause box
    // may lie over the Start button, and the menu starts the job as well.
    if (!PressShown(window.PanelSet, "SbtnCycleStart"))
        ASSERT_TRUE(ChooseMenu(window, "Stroj", QString::fromUtf8("Obrábění"))) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven(); })) << Describe();
    ASSERT_EQ(said.size(), 2u) << Describe();
    EXPECT_NE(said[0].find("Spojení s jednotkou bylo ztraceno, stroj nemá referenci."), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("Program se připojí znovu, až jednotka odpoví; pak proveďte referenci."), std::string::npos)
        << said[0];
    EXPECT_NE(said[1].find("stroj blokován"), std::string::npos) << said[1];
    EXPECT_EQ(UnitBlocks().size(), blocks);
    EXPECT_FALSE(StateLineText(window).contains(QString::fromUtf8("Připraven"))) << Describe();

    // The units back, power-cycled: the program connects, asks for homing.
    answers->Click("RefQuestDialog", "SbtnOk");
    sim.ClearFaults();
    sim.Edit([](sim::UnitSim& s) { sim::PowerCycle(s.Main()); });
    EXPECT_TRUE(WaitUntil([&] { return Homed() && Ready(); }, Answers::kMachineWaitMs)) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_FALSE(StateLineText(window).contains(QString::fromUtf8("Bez spojení"))) << Describe();
    EXPECT_FALSE(StateLineText(window).contains(QString::fromUtf8("Bez reference"))) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();

    // The Start panel shows Start again, not the lost link's cause over it:
    // the operator starts the job with the button the screen shows, and it
    // runs to its end.
    EXPECT_TRUE(WaitUntil([&] { return Uncovered(window.PanelSet, "SbtnCycleStart"); })) << Describe();
    AnswerToolChanges();
    const int cycles = CycleCount();
    ASSERT_TRUE(PressShown(window.PanelSet, "SbtnCycleStart")) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return Ready(); }, Answers::kMachineWaitMs)) << Describe();
    EXPECT_EQ(CycleCount(), cycles + 1) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
