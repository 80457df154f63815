// Every value the work-offset table stores, typed as the operator types it
// (the cell opened by a double-click, the keys, OK), is what the
// configuration's reader reads back at the next start.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "cam/ToolPassGrid.h"
#include "base/Operator.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "gui/kit/QtOperator.h"
#include "gui/manual/RefOffsetsDialog.h"
#include "manual/WorkOffsetDialogs.h"
#include "base/TextHelpers.h"
#include "support/AcceptingOperator.h"
#include "support/FormTest.h"
#include "support/ShippedData.h"
#include "support/GridTyping.h"
#include "support/TempProgDir.h"
#include "support/TypedEntries.h"

namespace tolvex {
namespace {

using test::kTypedEntries;

// Mode 2 (sixty rows): row 26 is entry 25 (G56.5); columns X..A.
constexpr int kRow = 25, kEntry = 25;

// Each entry goes through one round per column: a known value is set, the entry is typed and
// confirmed with OK, the result is saved, overwritten in memory and read back. Faults are gathered
// rather than asserted, so one run lists every entry that fails.
TEST(WorkOffsetEntries, EveryNumberTypedIsWhatTheConfigurationReadsBack) {
    test::FormTestState state;
    test::TempProgDir dir;
    std::string file;
    // A fatal failure inside a helper ends only the helper; the macro ends the test too, before an
    // unusable path is written to.
    ASSERT_NO_FATAL_FAILURE(test::LoadShippedConfiguration(dir, file));
    // kRow exists only in the sixty-row table; mode 1 has six rows.
    Glob.RefoffsetsUse = 2;
    TRefOffsetsDialog form;
    std::vector<std::string> faults;
    for (int column = 1; column <= 4; ++column)
        for (const char* entry : kTypedEntries) {
            const std::string field = std::string("G56.5 ") + "XYZA"[column - 1] + " \"" + entry + "\"";
            // Column 0 holds the G code's name, so column 1 is X. The pointers reach into Glob
            // itself and see both what OK stores and what the reader loads.
            long double* value[4] = {&Glob.RefBodG[kEntry].Pos.X, &Glob.RefBodG[kEntry].Pos.Y,
                                     &Glob.RefBodG[kEntry].Pos.Z, &Glob.RefBodG[kEntry].Pos.A};
            // An entry that is not taken leaves 12.5 standing, which is how a refusal is told from
            // a stored value.
            const long double before = 12.5L;
            *value[column - 1] = before;
            test::MsgBoxAnswers answers;
            bool typed = false;
            {
                OperatorScope scope(GuiOperator());
                // Queued before the command, which comes back only once the dialog has closed.
                test::WhenModal([&] {
                    QTableWidgetItem* cell = form.StrGridOffsets->item(kRow, column);
                    if (!cell) return;
                    if (*entry) {
                        typed = test::TypeIntoCell(form.StrGridOffsets, kRow, column, entry, test::OpenCell::DoubleClick);
                    } else {
                        // The empty cell: opened, its text (selected whole) rubbed out.
                        test::TypeIntoCell(form.StrGridOffsets, kRow, column, "9", test::OpenCell::DoubleClick);
                        // The 9 has replaced the selected text, so one Backspace empties the
                        // editor. Without an open line editor the cast gives null and the entry
                        // counts as not typed.
                        auto* editor = qobject_cast<QLineEdit*>(test::KeyTaker(form.StrGridOffsets));
                        if (editor) QTest::keyClick(editor, Qt::Key_Backspace);
                        typed = editor && editor->text().isEmpty();
                    }
                    QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
                });
                RefOffsetsCommand(nullptr);
            }
            // An entry that never reached the cell would leave 12.5 and pass for a refusal.
            ASSERT_TRUE(typed) << field << ": the operator cannot type there";
            const long double stored = *value[column - 1];
            long double number = 0;
            const bool reads = ParseNumber(Trim(entry), number, 0, false) == 1;
            // A number may be refused, but only with a message box. An entry equal to 12.5 is left
            // out, as storing it changes nothing.
            if (reads && number != before && stored == before && answers.boxes.empty())
                faults.push_back(field + ": refused without a word");
            // A changed value must be exactly the number typed; text that is no number must leave
            // 12.5.
            if (stored != before && !(reads && stored == number))
                faults.push_back(field + ": typed, stored " + GeneralNumber(stored));

            test::AcceptingOperator reader;
            OperatorScope scope(reader);
            ASSERT_TRUE(ParamToFile(file)) << field;
            *value[column - 1] = 7;
            // The 7 set after the save shows up here if the reader skips the field.
            FileToParam(file);
            for (const std::string& told : reader.texts) faults.push_back(field + ": the reader told " + told);
            // Compared without tolerance: the file's text must bring back the very same long
            // double.
            if (*value[column - 1] != stored)
                faults.push_back(field + ": stored " + GeneralNumber(stored) + ", read back " +
                                 GeneralNumber(*value[column - 1]));
        }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace tolvex
