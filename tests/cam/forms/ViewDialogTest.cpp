#include "gui/cam/ViewDialog.h"

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "cam/JobSetValues.h"
#include "gui/cam/GenParamDialog.h"
#include "config/Glob.h"
#include "lang/HelpTexts.h"
#include "dialogs/MessageBox.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"

namespace tolvex {
namespace {

class ViewDialogForm : public testing::Test {
protected:
    ViewDialogForm() : scope_(GuiOperator()) {}

    test::FormTestState state;
    TViewDialog view;
    TGenParamDialog general;

private:
    OperatorScope scope_;
};

// Without a drawing only the program's layers can be switched and no name
// can be clicked; unchecking show of T3 (and of the last row, T64) clears its
// machine box, checking machine of T5 sets its show box; OK stores them.
TEST_F(ViewDialogForm, BoxesFollowTheJobAndEachOther) {
    for (int n : {3, 5, 64}) Glob.Layer[static_cast<size_t>(n)].Use = 1;
    Glob.Layer[3].Show = Glob.Layer[3].Run = 1;
    Glob.Layer[64].Show = Glob.Layer[64].Run = 1;
    Glob.Layer[1].Show = Glob.Layer[1].Run = 1;
    test::WhenModal([&] {
        EXPECT_FALSE(view.boxes[1]->isEnabled());
        EXPECT_FALSE(view.boxes[2]->isChecked()) << "T1 is not in the job";
        EXPECT_TRUE(view.boxes[5]->isEnabled());
        EXPECT_TRUE(view.boxes[6]->isChecked());
        EXPECT_FALSE(view.descs[3]->isEnabled());
        EXPECT_EQ(view.labels[3]->text(), "T3");
        view.boxes[5]->setChecked(false);
        EXPECT_FALSE(view.boxes[6]->isChecked());
        view.boxes[10]->setChecked(true);
        EXPECT_TRUE(view.boxes[9]->isChecked());
        ASSERT_TRUE(view.boxes[128]->isChecked());
        view.boxes[127]->setChecked(false);
        EXPECT_FALSE(view.boxes[128]->isChecked());
        QTest::mouseClick(view.SbtnOk, Qt::LeftButton);
    });
    EXPECT_EQ(AskViewDialog(), MrYes);
    EXPECT_EQ(Glob.Layer[3].Show, 0);
    EXPECT_EQ(Glob.Layer[3].Run, 0);
    EXPECT_EQ(Glob.Layer[5].Show, 1);
    EXPECT_EQ(Glob.Layer[5].Run, 1);
    EXPECT_EQ(Glob.Layer[1].Run, 0);
    EXPECT_EQ(Glob.Layer[64].Show, 0);
    EXPECT_EQ(Glob.Layer[64].Run, 0);
    EXPECT_TRUE(test::Logged("Sys:ToolParDg Close"));
}

// The memo under the layers says the language's ViewDg.txt when there is
// one, else its built-in text.
TEST_F(ViewDialogForm, TheMemoTakesTheLanguagesText) {
    const auto memoText = [this] {
        QString shown;
        test::WhenModal([&] {
            shown = view.findChild<QPlainTextEdit*>("MemoViewDg")->toPlainText();
            view.reject();
        });
        AskViewDialog();
        return shown;
    };
    EXPECT_TRUE(memoText().startsWith(QString::fromUtf8("Skrytou hladinu"))) << memoText().toStdString();
    SetHelpText("MemoViewDg", {"A hidden layer is not machined."});
    EXPECT_EQ(memoText(), "A hidden layer is not machined.");
    ClearHelpTexts();
}

// Esc cancels: nothing changes. "Společné parametry" opens the general
// parameters, whose OK holds the rapid feed to the X-Y speed.
TEST_F(ViewDialogForm, EscCancelsAndTheGeneralParametersStore) {
    Glob.Layer[2].Use = 1;
    Glob.AxisMaxSpeedIp1 = {100, 100, 20, 10};
    test::WhenModal([&] {
        view.boxes[4]->setChecked(true);
        test::WhenModal([&] {
            EXPECT_EQ(general.edits[GpRapidFeed]->objectName(), "EditRychloposuv");
            general.edits[GpRapidFeed]->setText("200");
            general.edits[GpHeightOverMaterial]->setText("-1");
            QTest::mouseClick(general.SbtnOk, Qt::LeftButton);
        });
        QTest::mouseClick(view.SbtnSpolpar, Qt::LeftButton);
        QTest::keyClick(&view, Qt::Key_Escape);
    });
    EXPECT_EQ(AskViewDialog(), MrClosed);
    EXPECT_EQ(Glob.Layer[2].Run, 0);
    EXPECT_NEAR(static_cast<double>(SetValues.Rychloposuv), 141.42, 0.005);
    EXPECT_EQ(SetValues.PrejezdNadMat, 0);
    EXPECT_TRUE(test::Logged("Usr:General param End"));
    EXPECT_TRUE(test::Logged("Usr:Cancel"));
}

}  // namespace
}  // namespace tolvex
