// Jobs the readers refuse, opened from the File menu as an operator would.
#include <QLabel>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/NcProgram.h"

namespace tolvex::test {
namespace {

using RefusedLoadJourney = Journey;

// A program whose first move after its tool lacks Z: one message, naming
// the line, the missing word and the setting that switches the check off;
// no second box about the first move. A plot that stops at a bad number:
// one message with its line, and nothing of it is left to run or draw.
TEST_F(RefusedLoadJourney, ARefusedJobIsToldOnceAndLeavesNothing) {
    ASSERT_TRUE(StartToReady()) << Describe();

    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("NoZ.nc", "T1\nG0 X10 Y10\nG1 X20 F100\n"), "TolvMsgDialog", "SbtnOk"))
        << Describe();
    ASSERT_EQ(answers->messages.size(), 1u) << Describe();
    const QString told = answers->messages[0];
    for (const char* part : {"řádek 2", "chybí Z (T1)", "Kontrola prvního pohybu po výměně nástroje"})
        EXPECT_TRUE(told.contains(QString::fromUtf8(part))) << told.toStdString();
    EXPECT_TRUE(NcLineList.Empty());

    // The file, the plot's options, then the message: answered in that order.
    answers->OpenFile(WriteJob("Bad.plt", "IN;SP1;PU0,0;PD400,0,400,400;PU;\nPD400,x;"));
    answers->Click("HPInputDialog", "SbtnOk");
    answers->Click("TolvMsgDialog", "SbtnOk");
    ASSERT_TRUE(ChooseMenu(Window(), "Soubor", QString::fromUtf8("Otevřít 2D")) && answers->AllGiven()) << Describe();
    ASSERT_EQ(answers->messages.size(), 2u) << Describe();
    EXPECT_TRUE(answers->messages[1].contains(QString::fromUtf8("Špatný HPGL soubor, řádek 2")))
        << answers->messages[1].toStdString();
    EXPECT_EQ(DrawingList.Head, nullptr);
    EXPECT_EQ(ViewList.Head, nullptr);
    EXPECT_TRUE(NcLineList.Empty());
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_TRUE(WaitUntil([&] { return Ready(); })) << Describe();
}

}  // namespace
}  // namespace tolvex::test
