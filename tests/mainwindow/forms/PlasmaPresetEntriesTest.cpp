// Every value the plasma grid stores in a preset, typed as the operator
// types it (the cell clicked, the keypad's keys and OK, then the name cell,
// "Uložit" and a name), is what the presets file's reader reads back.
#include <cmath>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/ToolPassGrid.h"
#include "config/Glob.h"
#include "gui/dialogs/SetDialog.h"
#include "gui/dialogs/SetTextDialog.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "gui/kit/QtOperator.h"
#include "gui/mainwindow/PlasmaSetDialog.h"
#include "gui/mainwindow/PresetSelectDialog.h"
#include "mainwindow/plasma/PlasmaConfigKeep.h"
#include "mainwindow/plasma/PlasmaGrid.h"
#include "mainwindow/plasma/PlasmaPanel.h"
#include "mainwindow/plasma/PlasmaPresets.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "support/TypedEntries.h"

namespace tolvex {
namespace {

using test::kTypedEntries;

// The keypad gets the entry, the preset list its save, the name keyboard a
// name; every message box is read and taken with OK.
class ModalAnswers {
public:
    // The timer also fires inside a modal dialog's own event loop. That is how Look can answer a
    // dialog while the mouse click that opened it has not yet returned to the test.
    ModalAnswers() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(5);
    }
    QString entry;
    std::vector<std::string> boxes;

private:
    // Handles at most one dialog per tick, the one that is modal at that moment. With no modal
    // widget every cast gives null and the tick does nothing.
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* keypad = qobject_cast<TSetDialog*>(modal)) {
            keypad->EditSet->selectAll();
            // Typing an empty string sends no keys and would leave the selected old text in place,
            // so an empty entry is made by deleting the selection.
            if (entry.isEmpty()) QTest::keyClick(keypad->EditSet, Qt::Key_Backspace);
            QTest::keyClicks(keypad->EditSet, entry);
            QTest::mouseClick(keypad->SbtnOk, Qt::LeftButton);
        } else if (auto* list = qobject_cast<TPresetSelectDialog*>(modal)) {
            QTest::mouseClick(list->SbtnSave, Qt::LeftButton);
        } else if (auto* name = qobject_cast<TSetTextDialog*>(modal)) {
            name->EditSet->selectAll();
            QTest::keyClicks(name->EditSet, "Typed");
            QTest::mouseClick(name->SbtnOk, Qt::LeftButton);
        } else if (qobject_cast<TTolvMsgDialog*>(modal)) {
            // Simplified whitespace puts the message on one line, so that its start can be
            // compared with a message text later.
            boxes.push_back(modal->findChild<QLabel*>("LabMsgText")->text().simplified().toStdString());
            QTest::mouseClick(modal->findChild<QWidget*>("SbtnOk"), Qt::LeftButton);
        }
    }
    QTimer timer_;
};

// Ties a grid column to the preset field it fills. A typed number divided by perFile is the value
// expected in the field: a feed of 120 is expected as 2.
struct TypedColumn {
    int column;
    long double PlasmaPreset::*field;
    long double perFile;  // the grid's unit in the file's (feed: mm/min to mm/s)
};

TEST(PlasmaPresetEntries, EveryNumberTypedIsWhatThePresetsFileReadsBack) {
    test::FormTestState state;
    test::TempProgDir dir;
    dir.Write("Int/.keep", "");
    ResetPlasmaPanel();
    ResetPlasmaConfigKeep();
    // The feed column's divisor of 60 rests on this unit being chosen.
    Glob.FeedUnitmmpm = 1;
    TSetDialog keypad;
    TSetTextDialog keyboard;
    TPresetSelectDialog list;
    TTolvMsgDialog box;
    TPlasmaSetDialog grid;
    grid.resize(1000, 400);
    grid.show();
    OperatorScope scope(GuiOperator());
    // Column 4 is left out because a click toggles it between two words and no number is typed
    // there.
    const TypedColumn columns[] = {{1, &PlasmaPreset::TorchOnHeight, 1},
                                   {2, &PlasmaPreset::TorchOnDwell, 1},
                                   {3, &PlasmaPreset::Feed, 60},
                                   {5, &PlasmaPreset::CutHeight, 1}};
    // Faults are gathered instead of asserted one by one, so a single run reports each failing
    // pair of column and entry.
    std::vector<std::string> faults;
    for (const TypedColumn& c : columns)
        for (const char* entry : kTypedEntries) {
            const std::string field = PlasmaGridHeader(c.column) + " \"" + entry + "\"";
            // Each entry starts from fresh presets and a known 2.0 in the number columns. A
            // refused entry should therefore leave 2 in the field, or 2/60 for the feed.
            InitPresets();
            for (int col : {1, 2, 3, 5}) PlasmaGrid[1][static_cast<size_t>(col)] = "2.0";
            const long double before = 2 / c.perFile;
            grid.ShowGrid();
            // Made anew for each entry, so the list of boxes starts empty and the timer is gone
            // before the next round.
            ModalAnswers answers;
            answers.entry = entry;
            // The order matters: the value is typed into its cell first, then the click on the
            // name cell in column 6 leads to the save that stores it.
            for (int col : {c.column, 6}) {
                QTableWidgetItem* cell = grid.StrGridPlasmaSet->item(1, col);
                ASSERT_NE(cell, nullptr);
                QTest::mouseClick(grid.StrGridPlasmaSet->viewport(), Qt::LeftButton, {},
                                  grid.StrGridPlasmaSet->visualItemRect(cell).center());
            }
            // The name typed by ModalAnswers marks a preset that was really saved. Without it the
            // field is not read, and the earlier value stands in for the stored one.
            const bool saved = Glob.PlasmaPresets[0].Name == "Typed";
            const long double stored = saved ? Glob.PlasmaPresets[0].*c.field : before;
            long double number = 0;
            // Parsing the same text directly gives the number the grid should have taken, or tells
            // that the text is no number.
            const bool reads = ParseNumber(Trim(entry), number, 0, false) == 1;
            // True when the first box begins with message 74; rfind from position 0 tests only the
            // start of the text.
            const bool named = !answers.boxes.empty() && answers.boxes[0].rfind(Msg(74), 0) == 0;
            if (!saved && !named)
                faults.push_back(field + ": no preset, boxes " + ::testing::PrintToString(answers.boxes));
            // A readable number that differs from the old value must not be dropped silently:
            // either the field changes or the box tells the operator.
            if (reads && number / c.perFile != before && stored == before && !named)
                faults.push_back(field + ": refused without a word");
            // The file keeps 15 significant digits: a sixtieth is stored so.
            const auto same = [](long double a, long double b) { return std::fabs(a - b) <= 1e-14L * std::fabs(b); };
            // Only two results are right: the old value kept, or the typed number in the file's
            // unit. Anything else is a number the operator never entered.
            if (!same(stored, before) && !(reads && same(stored, number / c.perFile)))
                faults.push_back(field + ": typed, stored " + GeneralNumber(stored));
            if (!saved) continue;

            PresetsToFile();
            // Overwriting the field in memory makes the comparison below depend on what the reader
            // brings back, not on what the save left behind.
            Glob.PlasmaPresets[0].*c.field = 7;
            FileToPresets();
            if (!answers.boxes.empty() && !named)
                faults.push_back(field + ": told " + ::testing::PrintToString(answers.boxes));
            // Compared exactly, without the tolerance used above: the stored value itself has to
            // survive writing and reading.
            if (Glob.PlasmaPresets[0].*c.field != stored)
                faults.push_back(field + ": stored " + GeneralNumber(stored) + ", read back " +
                                 GeneralNumber(Glob.PlasmaPresets[0].*c.field));
        }
    // The panel and its kept configuration outlive this test, so they are reset again for the
    // tests that follow.
    ResetPlasmaPanel();
    ResetPlasmaConfigKeep();
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace tolvex
