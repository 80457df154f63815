// The hand wheel switched on and off from the reference-point dialog while
// the unit will not leave its mode: the machine locked until the unit's
// set-up, which the idle program repeats, ends the mode.
#include <QApplication>
#include <QString>
#include <string>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "machine/sequences/MotionSequences.h"
#include "support/LogLines.h"
#include "unitsim/InterpolatorCommands.h"

namespace tolvex::test {
namespace {

constexpr const char* kJob =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X10 Y10 Z0\n"
    "G1 X20 F600\n"
    "G0 Z0\n"
    "M30\n";

using HandWheelJourney = Journey;

// The operator opens the hand wheel's panel from the reference-point
// dialog's measuring column and closes it by Esc; the unit answers every
// "0Y-" busy from then on. One box tells why the machine is locked (the
// command and that the unit stayed busy), the unit is still in its mode,
// the cause box lies over Start and Start from the menu is refused (the
// lock's cause, then its refusal) with no block taken. The unit leaves busy: the supervision's next set-up ends
// the mode, the lock goes by itself, homing is asked for and done, and the
// job started with the Start button runs to its end.
TEST_F(HandWheelJourney, AWheelTheUnitKeepsOnLocksTheMachineUntilItsSetUpEndsIt) {
    SetCfg("UseMpg", "TRUE");
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Short.nc", kJob))) << Describe();
    TMainForm& window = Window();

    std::vector<std::string> said;
    AnswerRefPointToPanel("SbtnMpg");
    answers->When("Mpg", [this](QWidget* w) {
        // The panel takes the input over the waiting reference dialog.
        if (QApplication::activeWindow() != w) {
            w->activateWindow();
            return false;
        }
        if (!sim::StateOf(sim, '0').wheel.mode) return false;
        for (int i = 0; i < 20000; ++i) sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0Y-"});
        KeySoon(w, Qt::Key_Escape);
        return true;
    });
    answers->When("TolvMsgDialog", OkToEveryMessage(said), Answers::kMachineWaitMs);
    answers->When("RefBodDialog", [](QWidget* d) {
        return !MoveRunning && QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnCancel");
    }, Answers::kMachineWaitMs);
    ASSERT_TRUE(Press(window.PanelSet, "SbtnChangeGlob")) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); },
                          Answers::kMachineWaitMs)) << Describe();

    ASSERT_EQ(said.size(), 1u) << Describe();
    EXPECT_TRUE(Says(said, "Strojem není možné hýbat dokud nebude jednotka nastavena.")) << said[0];
    EXPECT_TRUE(Says(said, "0Y-")) << said[0];
    EXPECT_TRUE(Says(said, "Jednotka stále odpovídá obsazeno.")) << said[0];
    EXPECT_TRUE(sim::StateOf(sim, '0').wheel.mode) << "the unit left its mode";

    // The locked machine as the screen shows it: the cause box over Start,
    // and Start from the menu refused, telling why.
    EXPECT_TRUE(WaitUntil([&] { return LabelText(window.PanelSet, "LabIntr") == "Komunikace"; })) << Describe();
    EXPECT_FALSE(Uncovered(window.PanelSet, "SbtnCycleStart")) << Describe();
    said.clear();
    for (int i = 0; i < 2; ++i) answers->When("TolvMsgDialog", OkToEveryMessage(said), Answers::kMachineWaitMs);
    const size_t blocks = UnitBlocks().size();
    ASSERT_TRUE(ChooseMenu(window, "Stroj", QString::fromUtf8("Obrábění"))) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven(); }, Answers::kMachineWaitMs)) << Describe();
    ASSERT_EQ(said.size(), 2u) << Describe();
    EXPECT_NE(said[0].find("Strojem není možné hýbat dokud nebude jednotka nastavena."), std::string::npos) << said[0];
    EXPECT_NE(said[1].find("stroj blokován"), std::string::npos) << said[1];
    EXPECT_EQ(UnitBlocks().size(), blocks);
    // The supervision's set-up again meets the busy unit and leaves the lock.
    EXPECT_TRUE(WaitUntil([] { return !SysLinesWith("Err:Unit set-up hand wheel FAILED").empty(); },
                          Answers::kMachineWaitMs)) << Describe();
    EXPECT_TRUE(sim::StateOf(sim, '0').wheel.mode);

    // The unit leaves busy: the next pass ends the mode and asks for homing.
    answers->Click("RefQuestDialog", "SbtnOk");
    sim.ClearFaults();
    EXPECT_TRUE(WaitUntil([&] { return answers->AllGiven() && Homed() && Ready(); }, Answers::kMachineWaitMs))
        << Describe();
    EXPECT_FALSE(sim::StateOf(sim, '0').wheel.mode);
    EXPECT_TRUE(WaitUntil([&] { return Uncovered(window.PanelSet, "SbtnCycleStart"); })) << Describe();
    const int cycles = CycleCount();
    ASSERT_TRUE(PressShown(window.PanelSet, "SbtnCycleStart")) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return CycleCount() == cycles + 1 && Ready(); }, Answers::kMachineWaitMs))
        << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

// The unit answers every "0Y-" busy from the start on: the start's set-up
// of the hand wheel sees none taken. The start tells it in the set-up's one
// box and homes; the machine is locked ("Komunikace" in the cause box)
// until the unit takes "0Y-", when the supervision's set-up again opens the
// lock and asks for homing.
TEST_F(HandWheelJourney, AUnitKeptBusyOnTheWheelsEndAtTheStartIsToldAndLocksTheMachine) {
    SetCfg("UseMpg", "TRUE");
    for (int i = 0; i < 20000; ++i) sim.Inject(sim::Fault{sim::Fault::Busy, 0, {}, "0Y-"});
    std::vector<std::string> said;
    answers->When("TolvMsgDialog", OkToEveryMessage(said), Answers::kMachineWaitMs);
    ASSERT_TRUE(StartProgram()) << Describe();
    TMainForm& window = Window();
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && Homed() && Ready(); }, Answers::kMachineWaitMs))
        << Describe();
    ASSERT_EQ(said.size(), 1u) << Describe();
    EXPECT_TRUE(Says(said, "Nastavení jednotky se nezdařilo:")) << said[0];
    EXPECT_TRUE(Says(said, "Strojem není možné hýbat dokud nebude jednotka nastavena.")) << said[0];
    EXPECT_TRUE(WaitUntil([&] { return LabelText(window.PanelSet, "LabIntr") == "Komunikace"; })) << Describe();

    answers->Click("RefQuestDialog", "SbtnOk");
    sim.ClearFaults();
    EXPECT_TRUE(WaitUntil([&] {
        return answers->AllGiven() && Homed() && Ready() && LabelText(window.PanelSet, "LabIntr").isEmpty();
    }, Answers::kMachineWaitMs)) << Describe();
    EXPECT_TRUE(SysLinesWith("Give-up left").empty()) << SysLinesWith("Give-up left").front();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
