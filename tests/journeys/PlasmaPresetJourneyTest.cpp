// The plasma panel docked under the main window: numbers typed into its
// grid's keypad as the operator types them, a preset saved from the row,
// and what the presets file holds at the next start.
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "Journey.h"
#include "OperatorSteps.h"
#include "config/Glob.h"
#include "gui/mainwindow/MainForm.h"

namespace tolvex::test {
namespace {

using PlasmaPresetJourney = Journey;

// The grid's pierce height column and the preset name's.
constexpr int kColPierceHeight = 1, kColPreset = 6;

QTableWidget* Grid(TMainForm& window) { return window.findChild<QTableWidget*>("StrGridPlasmaSet"); }

QString Cell(TMainForm& window, int row, int column) {
    const QTableWidgetItem* item = Grid(window) ? Grid(window)->item(row, column) : nullptr;
    return item ? item->text() : QString("(missing)");
}

// The keypad's entry replaced by the keys (emptied for none), then its OK.
Answers::Step KeypadTyped(const QString& keys) {
    return [keys](QWidget* keypad) {
        auto* edit = keypad->findChild<QLineEdit*>("EditSet");
        if (QApplication::activeModalWidget() != keypad || !edit) return false;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        return (keys.isEmpty() || TypeInto(keypad, "EditSet", keys)) && ClickSoon(keypad, "SbtnOk");
    };
}

// The pierce height of the first row: -5, an emptied entry and "inf" are
// each refused with a box naming the column as its heading reads, the
// cell keeping what it showed; 3.5 is taken, and the row filled. The row saved as the preset
// "Typed" is what the presets file gives the next start.
TEST_F(PlasmaPresetJourney, ARefusedHeightIsNamedAndTheSavedPresetHoldsTheTypedOne) {
    SetCfg("MainPanelPlasmaSet", "TRUE");
    ASSERT_TRUE(StartToReady()) << Describe();
    TMainForm& window = Window();
    ASSERT_NE(Grid(window), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Grid(window)->isVisible(); })) << Describe();
    const QString heading = Cell(window, 0, kColPierceHeight);
    const QString before = Cell(window, 1, kColPierceHeight);

    for (const char* refused : {"-5", "", "inf"}) {
        SCOPED_TRACE(refused);
        std::vector<std::string> said;
        answers->When("SetDialog", KeypadTyped(QString::fromUtf8(refused)));
        answers->When("TolvMsgDialog", OkToEveryMessage(said));
        ASSERT_TRUE(ClickCellSoon(Grid(window), 1, kColPierceHeight));
        ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("TolvMsgDialog"); })) << Describe();
        ASSERT_EQ(said.size(), 1u);
        // The message as the language file has it (the built-in Czech
        // without one), the column named as its heading reads on the screen.
        const QString refusal = Said("[Messages]", "Msg74", "Špatné číslo:").trimmed() + " " + heading + ":";
        EXPECT_TRUE(QString::fromStdString(said[0]).simplified().startsWith(refusal))
            << said[0] << " / " << refusal.toStdString();
        EXPECT_EQ(Cell(window, 1, kColPierceHeight), before);
    }

    // The row filled: pierce height, pierce time, feed, cut height.
    for (const auto& [column, keys] : {std::pair{kColPierceHeight, "3.5"}, std::pair{2, "0.5"}, std::pair{3, "20"},
                                       std::pair{5, "1.5"}}) {
        answers->When("SetDialog", KeypadTyped(keys));
        ASSERT_TRUE(ClickCellSoon(Grid(window), 1, column));
        ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && Cell(window, 1, column).trimmed().toDouble() == QString(keys).toDouble(); }))
            << Cell(window, 1, column).toStdString() << Describe();
    }
    answers->Click("PresetSelectDialog", "SbtnSave");
    answers->When("SetTextDialog", [](QWidget* d) {
        return QApplication::activeModalWidget() == d && TypeInto(d, "EditSet", "Typed") && ClickSoon(d, "SbtnOk");
    });
    ASSERT_TRUE(ClickCellSoon(Grid(window), 1, kColPreset));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && Cell(window, 1, kColPreset) == "Typed"; }))
        << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();

    // The presets file as the program's own reader reads it at the start.
    ASSERT_TRUE(StartAgainToReady()) << Describe();
    const PlasmaPreset* typed = nullptr;
    for (const PlasmaPreset& p : Glob.PlasmaPresets)
        if (p.Name == "Typed") typed = &p;
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->TorchOnHeight, 3.5L);
    EXPECT_EQ(typed->TorchOnDwell, 0.5L);
    EXPECT_EQ(typed->CutHeight, 1.5L);
}

}  // namespace
}  // namespace tolvex::test
