#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "support/FormTest.h"
#include "gui/mainwindow/GcodeStripView.h"
#include "gui/mainwindow/PanelMill.h"
#include "mainwindow/userpanel/UsrPanel.h"
#include "mainwindow/window/GcodeStrip.h"
#include "mainwindow/window/MainFormKeys.h"
#include "mainwindow/userpanel/UsrPanelEditor.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelBtnCfgDialog.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelDialog.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelLineDialog.h"
#include "gui/mainwindow/userpanel/UsrPanelButtons.h"

namespace tolvex {
namespace {

class UsrPanelForms : public testing::Test {
protected:
    UsrPanelForms() : scope_(GuiOperator()) {}
    ~UsrPanelForms() override { InstallPlcEventRunner({}); }

    test::FormTestState state;
    TTolvUsrPanelDialog panelDialog;
    TTolvUsrPanelLineDialog lineDialog;
    TTolvUsrPanelBtnCfgDialog btnDialog;

private:
    OperatorScope scope_;
};

// The idle panel on the settings panel: its buttons as the core places
// them; a PLC function's button is dark while its event runs.
TEST_F(UsrPanelForms, IdlePanelBuildsItsButtonsAndRunsThem) {
    QWidget panel;
    panel.resize(250, 600);
    TUsrPanelBox box(&panel, [] { return std::pair<int, int>{100, 400}; });
    Glob.UsrPanelIdle.Lines = 2;
    Glob.UsrPanelIdle.BtnCount = {0, 3, 1};
    Glob.UsrPanelIdle.Btn[1][2] = {"Upnout", "", 257, ""};  // function 258: PLC event 229
    InitTolvUsrPanel();
    EXPECT_FALSE(box.isVisibleTo(&panel)) << "the settings panel does not show it";
    UsrPanelShape.MainPanelTolvUsrPanel = 1;
    InitTolvUsrPanel();
    ASSERT_TRUE(box.isVisibleTo(&panel));
    EXPECT_EQ(box.geometry().top(), 100);
    EXPECT_EQ(box.height(), 300);
    ASSERT_EQ(box.buttons.size(), 4u);
    TUsrPanelButton* plc = box.buttons[1];
    EXPECT_EQ(plc->objectName(), "UsrSbtn2");
    EXPECT_EQ(plc->Caption(), "Upnout");
    EXPECT_EQ(box.buttons[3]->y(), 31);

    std::vector<int> events;
    bool darkWhileRunning = false;
    InstallPlcEventRunner([&](int event) {
        events.push_back(event);
        darkWhileRunning = !plc->isEnabled();
        return true;
    });
    QTest::mouseClick(plc, Qt::LeftButton);
    EXPECT_EQ(events, std::vector<int>{229});
    EXPECT_TRUE(darkWhileRunning);
    EXPECT_TRUE(plc->isEnabled());
}

// The run panel on the milling panel, below the notes: as high as its
// lines, its buttons tagged after the idle panel's, inside the on-line box;
// the program-text strip starts below the box and keeps the rest of the
// panel. Without lines the strip and the box take their room back.
TEST_F(UsrPanelForms, RunPanelStandsOnTheMillingPanelAboveTheStrip) {
    TPanelMill mill;
    mill.resize(250, 800);
    MainWindowGeometry.millPanelHeight = 800;
    Glob.UsrPanelIdle.Lines = 1;
    Glob.UsrPanelIdle.BtnCount[1] = 2;
    UsrPanelShape.MainPanelTolvUsrPanel = 1;
    Glob.UsrPanelRun.Lines = 2;
    Glob.UsrPanelRun.BtnCount = {0, 2, 1};
    Glob.UsrPanelRun.Btn[2][1] = {"Událost", "", 257, ""};  // function 258: PLC event 229
    InitTolvUsrPanel();
    TUsrRunPanelBox* box = mill.GrBoxTolvUsrPanelRun;
    ASSERT_TRUE(box->isVisibleTo(&mill));
    const int height = 4 + 27 + 25 + 4 + 18;
    EXPECT_EQ(box->geometry(), QRect(8, TPanelMill::StripTop, 234, height));
    EXPECT_EQ(mill.ImgGcode->y(), TPanelMill::StripTop + height + 4);
    EXPECT_EQ(GcodeStrip.availableHeight, 800 - (TPanelMill::StripTop + height + 4 + 10));
    // The on-line box frames the run's controls down to the strip, the user
    // panel included: the strip's room is what its height leaves.
    EXPECT_EQ(mill.GrBoxOnLine->geometry(), QRect(0, 0, 250, TPanelMill::StripTop + height + 4));
    EXPECT_TRUE(mill.GrBoxOnLine->geometry().contains(box->geometry()));
    ASSERT_EQ(box->buttons.size(), 3u);
    EXPECT_EQ(box->buttons[2]->Caption(), QString::fromUtf8("Událost"));
    EXPECT_EQ(box->buttons[2]->tag, 4) << "after the idle panel's two";

    std::vector<int> events;
    InstallPlcEventRunner([&](int event) {
        events.push_back(event);
        return true;
    });
    QTest::mouseClick(box->buttons[2], Qt::LeftButton);
    EXPECT_EQ(events, std::vector<int>{229});

    Glob.UsrPanelRun.Lines = 0;
    InitTolvUsrPanel();
    EXPECT_FALSE(box->isVisibleTo(&mill));
    EXPECT_TRUE(box->buttons.empty());
    EXPECT_EQ(mill.ImgGcode->y(), TPanelMill::StripTop);
    EXPECT_EQ(GcodeStrip.availableHeight, 800 - (TPanelMill::StripTop + 10));
    EXPECT_EQ(mill.GrBoxOnLine->height(), TPanelMill::StripTop);
}

// "Přidat" asks for a line, the buttons are built again, OK stores the panel.
TEST_F(UsrPanelForms, EditorAddsALineAndOkStoresIt) {
    test::WhenModal([&] {
        EXPECT_TRUE(panelDialog.buttons.empty());
        test::WhenModal([&] {
            EXPECT_EQ(lineDialog.EditLineHeight->text(), "25");
            lineDialog.EditBtnCnt->setText("2");
            QTest::mouseClick(lineDialog.SbtnOk, Qt::LeftButton);
        });
        QTest::mouseClick(panelDialog.SbtnAddLine, Qt::LeftButton);
        EXPECT_EQ(panelDialog.buttons.size(), 2u);
        test::WhenModal([&] {
            EXPECT_EQ(btnDialog.LBoxUsrFunc->count(), 257);
            EXPECT_EQ(btnDialog.LBoxUsrFunc->currentRow(), 0);
            btnDialog.EditBtnCapt->setText("Chlazení");
            btnDialog.LBoxUsrFunc->setCurrentRow(8);
            QTest::mouseClick(btnDialog.SbtnOk, Qt::LeftButton);
        });
        QTest::mouseClick(panelDialog.buttons[1], Qt::LeftButton);
        EXPECT_EQ(panelDialog.buttons[1]->Caption(), "Chlazení");
        QTest::mouseClick(panelDialog.SbtnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(AskUsrPanelDialog(UsrPanelRunNo));
    EXPECT_EQ(Glob.UsrPanelRun.Lines, 1);
    EXPECT_EQ(Glob.UsrPanelRun.BtnCount[1], 2);
    EXPECT_EQ(Glob.UsrPanelRun.Btn[1][2].Capt, "Chlazení");
    EXPECT_EQ(Glob.UsrPanelRun.Btn[1][2].Func, 8);
    EXPECT_EQ(Glob.UsrPanelIdle.Lines, 0);
}

// Cancel drops the working copy.
TEST_F(UsrPanelForms, EditorCancelKeepsThePanel) {
    Glob.UsrPanelIdle.Lines = 1;
    Glob.UsrPanelIdle.BtnCount[1] = 1;
    test::WhenModal([&] {
        EXPECT_EQ(panelDialog.buttons.size(), 1u);
        QTest::mouseClick(panelDialog.SbtnDelLine, Qt::LeftButton);
        EXPECT_TRUE(panelDialog.buttons.empty());
        QTest::mouseClick(panelDialog.SbtnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(AskUsrPanelDialog(UsrPanelIdleNo));
    EXPECT_EQ(Glob.UsrPanelIdle.Lines, 1);
}

}  // namespace
}  // namespace tolvex
