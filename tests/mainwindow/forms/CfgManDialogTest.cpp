/*
 * Runs the configuration chooser on a temporary directory of small .cfg files and checks its grid,
 * then which file name OK or Esc leaves as chosen.
 */
#include "gui/mainwindow/CfgManDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class CfgManForm : public testing::Test {
protected:
    CfgManForm() {
        for (int i = 0; i < 7; ++i) dir.Write("m" + std::to_string(i) + ".cfg", "MACHINE\r\n  PLCCFG=p.pcfg\r\n");
        // With no MACHINE line this file gets no row: the header and m0 to m6 already make the
        // eight.
        dir.Write("setup.cfg", "SETUP\r\n");
        // Replaces the loop's m6.cfg; no line break follows the note, so its value ends with the
        // file.
        dir.Write("m6.cfg", "MACHINE\r\n  CFGNOTE=last line");
    }
    test::FormTestState state;
    test::TempProgDir dir;
};

// Seven configurations make eight rows; the note of a file's last line shows.
TEST_F(CfgManForm, TheGridListsTheConfigurationsWithTheirNotes) {
    TCfgManDialog dialog(QString::fromStdString(dir.Path()));
    QTableWidget* grid = dialog.StrGridCfgList;
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->item(0, 2)->text(), QString::fromUtf8("Pozn. k nastavení"));
    EXPECT_EQ(grid->item(1, 0)->text(), "m0.cfg");
    // The file holds p.pcfg; values show in capitals, file names as written.
    EXPECT_EQ(grid->item(1, 1)->text(), "P.PCFG");
    EXPECT_EQ(grid->item(7, 0)->text(), "m6.cfg");
    EXPECT_EQ(grid->item(7, 2)->text(), "LAST LINE");
    EXPECT_EQ(grid->columnWidth(2), 237);
    EXPECT_TRUE(test::Logged("Sys:CfgmanDg Open"));
}

// OK takes the selected row, not the header; Esc is always Default.cfg.
TEST_F(CfgManForm, OkTakesTheRowAndEscTheDefault) {
    {
        TCfgManDialog dialog(QString::fromStdString(dir.Path()));
        dialog.StrGridCfgList->selectRow(0);
        QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
        EXPECT_TRUE(dialog.Chosen().isEmpty());
        // The header takes row 0, so row 3 is the third file, m2.cfg.
        dialog.StrGridCfgList->selectRow(3);
        QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
        EXPECT_EQ(dialog.Chosen(), "m2.cfg");
    }
    TCfgManDialog dialog(QString::fromStdString(dir.Path()));
    // A selected row shows that Esc overrides the selection.
    dialog.StrGridCfgList->selectRow(3);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.Chosen(), "Default.cfg");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(test::Logged("Usr:Use default.cfg"));
}

}  // namespace
}  // namespace tolvex
