#include "machine/forms/UsePosDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/forms/QtOperator.h"
#include "base/AppState.h"
#include "config/Glob.h"
#include "machine/sequences/ServiceDialog.h"
#include "support/FormTest.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

// Without a link the dialog still opens: the absent Ip3's panel is off and
// titled so, the targets are listed, the edits wait for their axis boxes.
TEST(UsePosDialogForm, OpensWithTheAbsentUnitDisabled) {
    test::FormTestState state;
    Glob.IpAdr = '0';
    Glob.Ip2Adr = '1';
    Glob.Ip3Adr = 'N';
    TUsePosDialog form;
    OperatorScope scope(GuiOperator());
    UiMode = UiIdle;
    bool ip3Enabled = true, ip2Enabled = false, editEnabled = true, editAfterTick = false, ioTimer = false;
    QString ip3Title, ip3Io;
    int items = 0;
    test::WhenModal([&] {
        ip3Enabled = form.Panels[2].PanelJog->isEnabled();
        ip2Enabled = form.Panels[1].PanelJog->isEnabled();
        ip3Title = form.Panels[2].LabJogPos->text();
        ip3Io = form.LabIo[2]->text();
        items = form.Panels[0].CBoxUseFor->count();
        editEnabled = form.Panels[0].EditPos[0]->isEnabled();
        form.Panels[0].ChBoxUse[0]->setChecked(true);
        editAfterTick = form.Panels[0].EditPos[0]->isEnabled();
        ioTimer = form.IoTimer->isActive();
        QTest::mouseClick(form.SbtnCancel, Qt::LeftButton);
    });
    OpenServiceDialog();
    EXPECT_FALSE(ip3Enabled);
    EXPECT_TRUE(ip2Enabled);
    EXPECT_EQ(ip3Title, QString::fromUtf8(" IP3 ((nepřipojeno))"));
    EXPECT_EQ(ip3Io, ip3Title);
    EXPECT_EQ(items, 71);
    EXPECT_FALSE(editEnabled);
    EXPECT_TRUE(editAfterTick);
    EXPECT_TRUE(ioTimer);
    EXPECT_FALSE(form.IoTimer->isActive());
    EXPECT_EQ(UiMode, UiIdle);
    for (const char* line : {"Sys:ServisDg Open", "Usr:Cancel", "Sys:ServisDg Close"})
        EXPECT_TRUE(test::Logged(line)) << line;
    ResetServiceDialogState();
}

}  // namespace
}  // namespace tolvex
