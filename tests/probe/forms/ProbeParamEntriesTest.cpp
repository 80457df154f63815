// Every value the probe cycles' parameter dialogs store, typed as the
// operator types it (the edit's text replaced key by key, OK), is what the
// configuration's reader reads back at the next start, or is refused with a
// box that names the edit.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/ToolPassGrid.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "gui/kit/QtOperator.h"
#include "gui/probe/Probe1ParamDialog.h"
#include "gui/probe/Probe3ParamDialog.h"
#include "gui/probe/Probe4ParamDialog.h"
#include "probe/ProbeParamDialogs.h"
#include "support/AcceptingOperator.h"
#include "support/FormTest.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "support/TypedEntries.h"

namespace tolvex {
namespace {

using test::kTypedEntries;

// Takes every message box with OK, noting its text; a dialog still open
// after its OK (it refused the entry) is cancelled.
class ModalAnswers {
public:
    // Polls from a timer because the test's own code is blocked while a dialog is modal; the timer
    // keeps firing in the dialog's event loop. The dialog must outlive this object, which keeps
    // only a reference to it.
    explicit ModalAnswers(QDialog& dialog) : dialog_(dialog) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<TTolvMsgDialog*>(modal)) {
                boxes.push_back(modal->findChild<QLabel*>("LabMsgText")->text().simplified().toStdString());
                QTest::mouseClick(modal->findChild<QWidget*>("SbtnOk"), Qt::LeftButton);
            } else if (modal == &dialog_ && okClicked) {
                stayedOpen = true;
                // Cleared so that later ticks do not cancel the same dialog again.
                okClicked = false;
                // Queued, so the dialog is rejected from the event loop after this handler has
                // returned.
                QMetaObject::invokeMethod(&dialog_, "reject", Qt::QueuedConnection);
            }
        });
        timer_.start(5);
    }
    std::vector<std::string> boxes;
    bool stayedOpen = false;
    bool okClicked = false;

private:
    QDialog& dialog_;
    QTimer timer_;
};

// Gives the configuration field behind an edit by its index, as a reference, so the test both
// presets and reads it through here. The index must be 0 to 3; it is not checked.
long double& Field(TRProbingSet& b, int edit) {
    long double* fields[4] = {&b.Dist, &b.Depth, &b.Dia, &b.Height};
    return *fields[edit];
}

TEST(ProbeParamEntries, EveryNumberTypedIsWhatTheConfigurationReadsBack) {
    test::FormTestState state;
    test::TempProgDir dir;
    std::string file;
    // An ASSERT inside the helper returns only from the helper, so this wrapper is what ends the
    // test when loading fails.
    ASSERT_NO_FATAL_FAILURE(test::LoadShippedConfiguration(dir, file));
    // Set after the load, which could otherwise replace it.
    Glob.TouchPanel = 0;
    TTolvMsgDialog box;
    TProbe1ParamDialog corner;
    TProbe3ParamDialog hole;
    TProbe4ParamDialog boss;
    std::vector<std::string> faults;
    for (TProbeParamForm* form : std::initializer_list<TProbeParamForm*>{&corner, &hole, &boss}) {
        const int type = form->model.Type();
        for (int edit = 0; edit < ProbeParamEditCount(type); ++edit)
            for (const char* entry : kTypedEntries) {
                const std::string field = "type " + std::to_string(type) + " " +
                                          form->edits[static_cast<size_t>(edit)]->objectName().toStdString() +
                                          " \"" + entry + "\"";
                TRProbingSet& b = Glob.Probing[type];
                b.Origin = 1;
                b.FirstAxis = 1;
                // The known starting value: a field still at 12.5 afterwards means that nothing
                // new was stored.
                const long double before = 12.5L;
                Field(b, edit) = before;
                ModalAnswers answers(*form);
                {
                    // The inner block ends this scope before the reading back installs an operator
                    // of its own.
                    OperatorScope scope(GuiOperator());
                    test::WhenModal([&] {
                        QLineEdit* e = form->edits[static_cast<size_t>(edit)];
                        e->setFocus();
                        e->selectAll();
                        QTest::keyClick(e, Qt::Key_Backspace);
                        QTest::keyClicks(e, entry);
                        // From here on an open dialog counts as a refusal; until now it was merely
                        // being typed into, and the timer left it alone.
                        answers.okClicked = true;
                        QTest::mouseClick(form->SbtnOk, Qt::LeftButton);
                    });
                    std::vector<std::string> texts;
                    AskProbeParams(type, texts);
                }
                const long double stored = Field(b, edit);
                long double number = 0;
                // The program's own number parser decides whether the entry is a number, and which
                // one.
                const bool reads = ParseNumber(Trim(entry), number, 0, false) == 1;
                const std::string caption = form->editLabels[static_cast<size_t>(edit)]->text().toStdString();
                bool named = false;
                // A box counts only if it begins with message 74 and contains the edit's label;
                // any other box does not explain a refusal.
                for (const std::string& told : answers.boxes)
                    named = named || (told.rfind(Msg(74), 0) == 0 && told.find(caption) != std::string::npos);
                // Staying open and naming the edit must go together, so either one without the
                // other is a fault.
                if (answers.stayedOpen != named)
                    faults.push_back(field + (named ? ": told, but closed" : ": OK kept the dialog without a word"));
                // An entry reading as 20 that leaves 12.5 without a box is a fault. One reading as
                // 12.5 is exempt, since storing it changes nothing.
                if (reads && number != before && stored == before && !named)
                    faults.push_back(field + ": refused without a word");
                // A changed field must hold exactly the number parsed, so text that is no number
                // must leave 12.5 in place.
                if (stored != before && !(reads && stored == number))
                    faults.push_back(field + ": typed, stored " + GeneralNumber(stored));

                // Collects whatever the reader tells, since a stored value must be read back
                // without any message.
                test::AcceptingOperator reader;
                OperatorScope scope(reader);
                ASSERT_TRUE(ParamToFile(file)) << field;
                // Overwritten between writing and reading, so a reader that skips the field leaves
                // 7 and is caught unless 7 was the stored value.
                Field(b, edit) = 7;
                FileToParam(file);
                for (const std::string& told : reader.texts) faults.push_back(field + ": the reader told " + told);
                if (Field(b, edit) != stored)
                    faults.push_back(field + ": stored " + GeneralNumber(stored) + ", read back " +
                                     GeneralNumber(Field(b, edit)));
            }
    }
    // Faults are gathered over all forms, edits and entries, so one run lists every failing
    // combination.
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace tolvex
