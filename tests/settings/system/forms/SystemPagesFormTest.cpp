/*
 * Drives the configuration dialog as an operator would and compares its widgets with the global
 * records behind it. Each test fills those records first, because FormShow is what loads them into
 * the controls, then edits controls and ends with a click on OK or Cancel. The records are
 * separate from the dialog, so the outcome is read from them after the click.
 */
#include "base/runstate/ConfigDialogState.h"
#include "gui/settings/YarvilConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "config/Glob.h"
#include "config/records/OutputSettings.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "config/records/DioUnits.h"
#include "config/records/PlcRecord.h"
#include "gui/settings/PlcEditorPage.h"
#include "stats/StatsRecord.h"
#include "support/FormTest.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "settings/dialog/ConfigDialogFrame.h"

namespace tolvex {
namespace {

class SystemPagesForm : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.File("Logs"));
        // The lock is global, so it is cleared here lest a value left by an earlier test in the
        // process carry over.
        ConfigDialogState.SettingsLocked = 0;
    }

    template <class T>
    T* Get(const char* name) {
        // The cast gives null for a missing control and for one of another class alike; EXPECT_NE
        // records it without ending the test.
        T* w = qobject_cast<T*>(dialog.Control(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Choose(int page) {
        dialog.LboxTabs->setCurrentRow(page);
        dialog.LboxTabsClick();
    }

    test::FormTestState state;
    test::TempProgDir dir;
    test::ScriptedOperator op;
    // Declared after op, which it refers to, and before dialog, so the scripted operator is in
    // place while the dialog is built and until it is destroyed.
    OperatorScope scope{op};
    TYarvilConfigDialog dialog;
};

// The digital I/O, driver, PLC and "Ostatní" pages show the records in their
// widgets, and OK takes the operator's changes back.
TEST_F(SystemPagesForm, TheWidgetsShowTheRecordsAndOkTakesThemBack) {
    // Grid row 0 holds headings, so bit n sits in row n + 1: bit 3 of LevelMask shows as 1 at row
    // 4, column 3.
    DioUnits[1].LevelMask = 1u << 3;
    DioUnits[1].Outputs[2] = 9;
    // 255 is shown as N, and a lower-case n typed back gives 255 again.
    OutputSettings.AxisDisabSlaveRefInNum[1] = 255;
    Glob.Ykc33[0].RunCurrent = 7;
    RPlc.PlcMoveTolY = 0.25L;
    Glob.ImedSysLogSave = 2;
    dialog.FormShow();
    auto* grid = Get<QTableWidget>("StrGridVstupyDIO1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->item(0, 4)->text(), "Alm1");
    EXPECT_EQ(grid->item(4, 3)->text(), "1");
    EXPECT_EQ(Get<QComboBox>("CBoxOut2_IO1")->currentIndex(), 9);
    EXPECT_EQ(Get<QLineEdit>("EditIoDisabRefInNumY")->text(), "N");
    EXPECT_EQ(Get<QComboBox>("CboxYkc33CurRunX")->currentText(), "1.100 A");
    EXPECT_EQ(Get<QLineEdit>("EditPlcMoveTolY")->text(), "0.25");
    EXPECT_EQ(Get<QComboBox>("CboxImedSysLogSave")->currentText(), QString::fromUtf8("Po cyklu a výměně"));
    EXPECT_EQ(Get<QLineEdit>("EditPlcCfgFile")->parentWidget()->objectName(), "TabPlcCfg");
    for (const char* name : {"ChBoxRequireInputStabOk", "ChBoxDoNotSaveSens1Pos", "ChBoxpevnySensWarn", "ChBoxGLDrawBufferPos"})
        EXPECT_NE(dialog.Control(name), nullptr) << name;

    // Row 6 is bit 5, and column 6 belongs to TestMask, so LevelMask must come through unchanged.
    grid->item(6, 6)->setText("1");
    Get<QComboBox>("CBoxOut2_IO1")->setCurrentIndex(0);
    Get<QLineEdit>("EditIoDisabRefInNumY")->setText("n");
    Get<QLineEdit>("EditIoDisabRefInNumX")->setText("14");
    Get<QComboBox>("CboxYkc33MicrostepZ")->setCurrentIndex(2);
    Get<QCheckBox>("ChBoxPlcShowError")->setChecked(false);
    Get<QComboBox>("CboxrefOffsetsUse")->setCurrentIndex(2);
    Get<QLineEdit>("EditStatRecCntSens2")->setText("12");
    Get<QCheckBox>("ChBoxRequireRefMoveOk")->setChecked(true);
    dialog.SbtnOk->Click();
    EXPECT_EQ(dialog.result(), MrYes);
    EXPECT_EQ(DioUnits[1].LevelMask, 1u << 3);
    EXPECT_EQ(DioUnits[1].TestMask, 1u << 5);
    EXPECT_EQ(DioUnits[1].Outputs[2], 0);
    EXPECT_EQ(OutputSettings.AxisDisabSlaveRefInNum[1], 255);
    EXPECT_EQ(OutputSettings.AxisDisabSlaveRefInNum[0], 14);
    EXPECT_EQ(Glob.Ykc33[2].MicroStep, 2);
    EXPECT_EQ(RPlc.PlcShowError, 0);
    EXPECT_EQ(Glob.RefoffsetsUse, 2);
    EXPECT_EQ(Rstatistic.Sens2SmpCnt, 12);
    EXPECT_EQ(Glob.RequireRefMoveOk, 1);
}

// Leaving the PLC page commits its editor: an event's text edited there
// stays in the record even when the dialog is then cancelled.
TEST_F(SystemPagesForm, APlcTextEditedThenLeftSurvivesCancel) {
    // Names, bodies and properties run in parallel by index, so all three get three entries.
    RPlc.EventNames = {"Start", "Stop", "Park"};
    RPlc.EventBodies = {"SLEEP=0\r\n", "", "SLEEP=1\r\n"};
    RPlc.EventProps.assign(3, TPlcEventProps{});
    RPlc.SelectedEvent = -1;
    dialog.FormShow();
    Choose(PagePlc);
    dialog.PlcPage->LBoxEventList->setCurrentRow(1);
    dialog.PlcPage->LBoxEventListClick();
    dialog.PlcPage->SetMemoText("M1\r\nM2");
    Choose(PageKomunikace);
    dialog.SbtnCancel->Click();
    EXPECT_EQ(dialog.result(), MrCancel);
    // The stored text gains a closing line break: the edited text ended at M2, the record ends
    // with CR LF after it.
    EXPECT_EQ(RPlc.EventBodies[1], "M1\r\nM2\r\n");
}

}  // namespace
}  // namespace tolvex
