#include "ui/main/joblist/forms/JobListDialog.h"

#include <QTest>
#include <gtest/gtest.h>

#include "app/forms/QtOperator.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "ui/main/joblist/JobListEdit.h"

namespace tolvex {
namespace {

// A job added through the job dialog shows in the grid; Esc leaves the
// list as it was, OK takes it.
TEST(JobListDialogForm, AddsAJobAndTakesItOnOk) {
    test::FormTestState state;
    test::TempProgDir dir;
    dir.Write("a.nc", "T1\r\n");
    Glob.JobListCyclesCntDef = 2;
    QWidget main;
    TJobListdialog form(&main);
    TNewJobDialog job(&main);
    // The list dialog's Add asks the job dialog through the seam.
    OperatorScope scope(GuiOperator());
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        test::WhenModal([&] {
            test::WhenModal([&] {
                EXPECT_EQ(job.EditJobCycles->text(), "2");
                EXPECT_FALSE(job.CboxJobPlc->isEnabled()) << "no PLC loaded";
                job.EditJobFile->setText(QString::fromStdString(dir.File("a.nc")));
                QTest::keyClick(job.EditJobCycles, Qt::Key_Return);
            });
            form.SbtnAddjob->Click();
            EXPECT_EQ(form.StrGridJobList->item(0, 0)->text(), "Soubor:\"a.nc\"");
            EXPECT_EQ(form.StrGridJobList->item(0, 1)->text(), "2x");
            QTest::keyClick(form.StrGridJobList, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        GuiOperator().Ask(Question{JobListDialogName});
        EXPECT_EQ(RJobList.Jobs[1].FileName.empty(), !ok);
    }
    ResetJobList();
}

}  // namespace
}  // namespace tolvex
