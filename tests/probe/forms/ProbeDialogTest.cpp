/*
 * Opens the probe dialog, tries the corner cycle from it and closes it again, all inside one
 * ShowProbeDialog call. The script notes what it sees while the dialog is up, and the checks
 * follow after the call has returned, when the global state must be restored or handed on.
 */
#include "base/runstate/ProbeRunState.h"
#include "gui/probe/ProbeDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/RefDialogPositions.h"
#include "probe/ProbePanel.h"
#include "probe/ProbeParamDialogs.h"
#include "gui/probe/Probe1ParamDialog.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// The dialog opens in simple probing with machine coordinates under
// UiMode 5; the corner's parameter dialog Cancelled keeps simple probing;
// Esc closes it and hands the position to the measuring column.
TEST(ProbeDialogForm, OpensSelectsAndCloses) {
    test::FormTestState state;
    // Starts off, so the "MCS" caption read in the script comes from the opening itself.
    ShowMachineCoords = false;
    TProbeDialog form;
    TProbe1ParamDialog corner;
    OperatorScope scope(GuiOperator());
    int mode = 0;
    QString caption, type;
    bool start = true;
    test::WhenModal([&] {
        mode = UiMode;
        caption = form.SBtnProbeCoordSet->Caption();
        type = form.LabStatbarProbeType->text();
        // Has to be registered before the click, because the corner's dialog comes up as a second
        // modal during it. This Escape goes to the corner, the later one to the probe dialog.
        test::WhenModal([&] { QTest::keyClick(&corner, Qt::Key_Escape); });
        QTest::mouseClick(form.ImgProbe1, Qt::LeftButton);
        start = form.SbtnProbeStart->isEnabled();
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    // Read before the opening, as the dialog must put back whatever mode it found.
    const int before = UiMode;
    ShowProbeDialog();
    EXPECT_EQ(mode, UiProbeDialog);
    EXPECT_EQ(UiMode, before);
    EXPECT_EQ(caption, "MCS");
    EXPECT_EQ(type, "Jednoduché");
    EXPECT_FALSE(start);
    EXPECT_EQ(ProbeRun.ProbeType, 0);
    EXPECT_FALSE(RefDialogView.merLabels[0].empty());
    EXPECT_TRUE(test::Logged("Usr:Probe corner End"));
    EXPECT_TRUE(test::Logged("Sys:ProbeDg Close"));
    EXPECT_FALSE(form.ProbeStateTimer->isActive());
}

}  // namespace
}  // namespace tolvex
