// Every value the analog input's point dialog stores, typed as the operator
// types it (the edit's text replaced key by key, OK, then the set-up's OK),
// is what the configuration's reader and the table file's reader read back,
// or is refused with a box that names the edit.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/ToolPassGrid.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/records/AioUnits.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "gui/kit/QtOperator.h"
#include "gui/settings/analog/AnaInCfgDialog.h"
#include "gui/settings/analog/AnaInLinDialog.h"
#include "settings/analog/AnaInSetup.h"
#include "settings/analog/LinPointEdits.h"
#include "settings/analog/LinTableFile.h"
#include "support/AcceptingOperator.h"
#include "support/FormTest.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "support/TypedEntries.h"

namespace tolvex {
namespace {

// Signs, a leading space, an exponent, a number above 32 bits, a decimal comma, a word some
// parsers take as a number, and nothing at all. The last one equals the number that unset points
// are listed with.
const char* const kTypedEntries[] = {"-5", "+5", " 5", "1e3", "3000000000", "1,5", "inf", "", "-999999"};

// Goes through key events and not setText, so whatever the edit does with single keys takes part
// in the test.
void Type(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

TEST(AnaInPointEntries, EveryNumberTypedIsWhatTheFilesReadBack) {
    test::FormTestState state;
    const TAioUnits savedUnits = AioUnits;
    test::TempProgDir dir;
    std::string file;
    ASSERT_NO_FATAL_FAILURE(test::LoadShippedConfiguration(dir, file));
    Glob.TouchPanel = 0;
    TTolvMsgDialog box;
    TAnaInCfgDialog form;
    TAnaInLinDialog pointForm;
    // Faults are collected and reported together at the end, so one bad entry does not hide the
    // others.
    std::vector<std::string> faults;
    // The voltage typed with the value 55.5, then the value typed at 4 V.
    for (const bool voltage : {true, false})
        for (const char* entry : kTypedEntries) {
            const std::string field = std::string(voltage ? "voltage" : "value") + " \"" + entry + "\"";
            TAioInput& in = AioUnits[1][3];
            in = TAioInput{};
            in.LinPoints.fill(LinNoPoint);
            in.LinPoints[0] = 0;
            in.LinPoints[1000] = 100;
            // If the stored points still equal these after the dialogs close, no point was taken.
            const TLinPoints before = in.LinPoints;
            test::MsgBoxAnswers answers;
            {
                // The inner block ends this scope before another operator is put in place for the
                // file readers.
                OperatorScope scope(GuiOperator());
                test::WhenModal([&] {
                    test::WhenModal([&] {
                        Type(pointForm.EditAnaInVoltage, voltage ? entry : "4");
                        Type(pointForm.EditAnainValue, voltage ? "55.5" : entry);
                        QTest::mouseClick(pointForm.SbtnOk, Qt::LeftButton);
                    });
                    QTest::mouseClick(form.SbtnAddPt, Qt::LeftButton);
                    // Pressed whether the point was taken or refused, so that the set-up closes
                    // and stores what it holds.
                    QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
                });
                OpenAnaInSetup(1, 3);
            }
            const TLinPoints stored = in.LinPoints;
            const std::string caption = voltage ? StrAnaInVoltageCaption : StrAnaInValueCaption;
            bool named = false;
            // One box that holds the edit's caption is enough to count as a refusal that names the
            // field.
            for (const std::string& told : answers.boxes) named = named || told.find(caption) != std::string::npos;
            long double number = 0;
            // The expected number comes from the program's own parser on the trimmed text, so " 5"
            // counts as 5.
            const bool reads = ParseNumber(Trim(entry), number, 0, false) == 1;
            // Only a voltage has limits here, 0 to 10; a value may be any number that reads.
            const bool inRange = !voltage || (number >= 0 && number <= 10);
            // An entry that reads and is in range must be stored or explained. Unchanged points
            // without a box naming the edit are a fault.
            if (stored == before && reads && inRange && !named)
                faults.push_back(field + ": refused without a word " + ::testing::PrintToString(answers.boxes));
            if (stored != before) {
                // The voltage is cut to hundredths, so "1,5" is looked for at entry 150; a typed
                // value always belongs to 4 V, entry 400.
                const int at = voltage ? static_cast<int>(TruncFloat(number * 100)) : 400;
                const long double value = voltage ? 55.5L : number;
                if (!reads || stored[static_cast<size_t>(at)] != value)
                    faults.push_back(field + ": typed, stored at " + std::to_string(at));
            }

            // The table file's reader.
            TLinPoints filed{};
            ASSERT_TRUE(SaveLinTable(dir.File("typed.ylt"), stored)) << field;
            LoadLinTable(dir.File("typed.ylt"), filed);
            if (filed != stored) faults.push_back(field + ": the table file read back another table");

            // The configuration's reader.
            test::AcceptingOperator reader;
            // From here questions go to an operator that accepts them and keeps their texts, so a
            // complaint by the configuration's reader can be found below.
            OperatorScope scope(reader);
            ASSERT_TRUE(ParamToFile(file)) << field;
            // Overwritten after saving, so that an entry the reader fails to restore shows up as
            // 7. The name in refers to the stored input that FileToParam fills.
            in.LinPoints.fill(7);
            FileToParam(file);
            // The file was just written by the program itself, so any message while reading it is
            // a fault.
            for (const std::string& told : reader.texts) faults.push_back(field + ": the reader told " + told);
            if (in.LinPoints != stored) faults.push_back(field + ": the configuration read back another table");
        }
    AioUnits = savedUnits;
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace tolvex
