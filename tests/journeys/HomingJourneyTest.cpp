// A start whose homing fails.
#include <QLabel>
#include <QString>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"

namespace tolvex::test {
namespace {

constexpr const char* kJob =
    "G21 G90 G17\n"
    "T1 M6\n"
    "G0 X10 Y10 Z5\n"
    "G1 Z-1 F600\n"
    "G1 X40 F1200\n"
    "G0 Z5\n"
    "M30\n";

using HomingJourney = Journey;

// The link loses Y's input mask for good as Y's search is set up, so the
// start's homing fails there, after Z and before X. The operator is told so, on which axis;
// the reference panel and the state line show the machine not homed; Start
// is refused with the lock's message and the unit takes no block of the
// loaded job. Homed again from the menu on a sound link, the machine is
// Ready.
TEST_F(HomingJourney, AStartWhoseHomingFailsRefusesStartUntilHomed) {
    for (int i = 0; i < 20; ++i) sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0SW0,02"});

    // Each message answered by its own text: the box shows again at once
    // with the next one, which a poll may not see go.
    std::vector<QString> said;
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Chyba komunikace"), Answers::kMachineWaitMs);
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Reference stroje se nezdařila"));
    ASSERT_TRUE(StartProgram());
    TMainForm& window = Window();
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && AxesStand(); }, Answers::kMachineWaitMs))
        << Describe();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(said[1].contains(QString::fromUtf8("Osa bez reference: Y"))) << said[1].toStdString();
    EXPECT_TRUE(said[1].contains(QString::fromUtf8("Strojem není možné hýbat dokud"))) << said[1].toStdString();

    // What the operator reads: Y cut off, X never reached, Z not homed
    // either (its counter is set only with the others); not Ready.
    ASSERT_TRUE(WaitUntil([&] { return StateLineText(window).contains(QString::fromUtf8("[Bez reference]")); }))
        << Describe();
    EXPECT_FALSE(StateLineText(window).contains(QString::fromUtf8("Připraven"))) << Describe();
    EXPECT_EQ(LabelText(&window, "RefStatY"), QString::fromUtf8("Přerušeno"));
    EXPECT_EQ(LabelText(&window, "RefStatX"), QString::fromUtf8("Čekám"));
    EXPECT_EQ(LabelText(&window, "RefStatZ"), QString::fromUtf8("Čekám"));

    // A job loaded: the load already says that the machine is locked.
    // Start is refused with the lock's message, nothing moves.
    answers->OpenFile(WriteJob("Part.nc", kJob));
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Nalezení počátku nebude provedeno"));
    ASSERT_TRUE(ChooseMenu(window, "Soubor", QString::fromUtf8("Načíst 3D"))) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven(); })) << Describe();
    const size_t blocks = UnitBlocks().size();
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Nalezení počátku nebude provedeno"));
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "stroj blokován"));
    ASSERT_TRUE(ChooseMenu(window, "Stroj", QString::fromUtf8("Obrábění"))) << Describe();
    EXPECT_TRUE(WaitUntil([&] { return answers->AllGiven(); })) << Describe();
    EXPECT_EQ(said.size(), 5u) << Describe();
    EXPECT_EQ(UnitBlocks().size(), blocks) << "the unit took a block of a job on a machine not homed";
    EXPECT_EQ(CycleCount(), 0);
    EXPECT_FALSE(StateLineText(window).contains(QString::fromUtf8("Připraven"))) << Describe();

    // Homed from the menu on a sound link: every axis OK and Ready.
    sim.ClearFaults();
    ASSERT_TRUE(ChooseMenu(window, "Stroj", QString::fromUtf8("Nalezení počátku a zaparkování"))) << Describe();
    EXPECT_TRUE(WaitUntil([&] { return Homed() && Ready(); }, Answers::kMachineWaitMs)) << Describe();
    EXPECT_FALSE(StateLineText(window).contains(QString::fromUtf8("Bez reference"))) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
