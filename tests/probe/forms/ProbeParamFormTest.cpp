/*
 * Runs the probe cycles' parameter dialogs through AskProbeParams and compares the block in
 * Glob.Probing before and after. Each test zeroes its blocks first, so a value found later was
 * stored by the dialog. The hole dialog is confirmed with Enter, the corner and boss dialogs are
 * left with Escape.
 */
#include "gui/probe/ProbeParamForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "probe/ProbeParamDialogs.h"
#include "gui/probe/Probe1ParamDialog.h"
#include "gui/probe/Probe3ParamDialog.h"
#include "gui/probe/Probe4ParamDialog.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// The hole dialog: the left start position locks X, "12,5" typed into the
// depth and Enter store 12.5 mm, and the probe dialog gets the edits' texts.
TEST(ProbeParamForm, HoleDialogStoresOnEnter) {
    test::FormTestState state;
    Glob.Probing[3] = {};
    Glob.Probing[3].Dist = 2;
    TProbe3ParamDialog form;
    OperatorScope scope(GuiOperator());
    bool okBefore = true;
    test::WhenModal([&] {
        // Read before a start position is chosen, when OK must still be disabled.
        okBefore = form.SbtnOk->isEnabled();
        QTest::mouseClick(form.positionButtons[1], Qt::LeftButton);  // left
        QTest::mouseClick(form.meaButtons[0], Qt::LeftButton);       // refused: X stays on
        form.edits[1]->setText("12,5");
        QTest::keyClick(&form, Qt::Key_Return);
    });
    std::vector<std::string> edits;
    EXPECT_EQ(AskProbeParams(3, edits), MrOk);
    EXPECT_FALSE(okBefore);
    // The texts come back as they stand in the edits, so the depth keeps its comma here while the
    // block holds the number 12.5.
    EXPECT_EQ(edits, (Strings{"2.000", "12,5", "0.000"}));
    const TRProbingSet& b = Glob.Probing[3];
    // Origin counts from 1: the button at index 1 stores 2, and 0 is the value of the zeroed
    // block.
    EXPECT_EQ(b.Origin, 2);
    EXPECT_EQ(b.Depth, 12.5L);
    EXPECT_EQ(b.MeaX, 1);
    // No click asked for Z, and the block began at 0, so the dialog set this itself.
    EXPECT_EQ(b.MeaZ, 1);
    EXPECT_TRUE(test::Logged("Usr:Origin=Left"));
    EXPECT_TRUE(test::Logged("Sys:Probe3ParamDg Close"));
    EXPECT_EQ(form.positionLabel->text(), "Výchozí poloha:");
}

// Esc in the corner and boss dialogs is Cancel: nothing is written.
TEST(ProbeParamForm, EscapeCancels) {
    test::FormTestState state;
    Glob.Probing[1] = {};
    Glob.Probing[4] = {};
    TProbe1ParamDialog corner;
    TProbe4ParamDialog boss;
    OperatorScope scope(GuiOperator());
    for (TProbeParamForm* form : {static_cast<TProbeParamForm*>(&corner), static_cast<TProbeParamForm*>(&boss)}) {
        QString cornerText;
        test::WhenModal([&] {
            // Makes a choice first, so that Escape has something to discard.
            QTest::mouseClick(form->positionButtons[0], Qt::LeftButton);
            cornerText = form->positionLabel->text();
            QTest::keyClick(form, Qt::Key_Escape);
        });
        std::vector<std::string> edits;
        EXPECT_EQ(AskProbeParams(form->model.Type(), edits), MrCancel);
        if (form == &corner) { EXPECT_EQ(cornerText, "Hledaný roh: Levý dolní"); }
    }
    // Still 0 although a position was clicked in both dialogs, so the choice never reached the
    // configuration.
    EXPECT_EQ(Glob.Probing[1].Origin, 0);
    EXPECT_EQ(Glob.Probing[4].Origin, 0);
    EXPECT_EQ(Glob.Probing[4].MeaZ, 0);
}

}  // namespace
}  // namespace tolvex
