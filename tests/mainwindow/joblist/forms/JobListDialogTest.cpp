#include "gui/mainwindow/joblist/JobListDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "gui/dialogs/TolvMsgDialog.h"
#include "gui/kit/QtOperator.h"
#include "mainwindow/joblist/JobListFile.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "mainwindow/joblist/JobList.h"
#include "mainwindow/jobfiles/JobListEdit.h"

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

// The repeat count typed into the job dialog as the operator types it, then
// OK: what the list takes is what the list file reads back, or the count is
// refused with its cause (message 266) and the job is not added.
TEST(JobListDialogForm, EveryCountTypedIsWhatTheListFileReadsBack) {
    test::FormTestState state;
    test::TempProgDir dir;
    dir.Write("a.nc", "T1\r\n");
    QWidget main;
    TJobListdialog form(&main);
    TNewJobDialog job(&main);
    TTolvMsgDialog box;
    OperatorScope scope(GuiOperator());
    std::vector<std::string> faults;
    for (const char* entry : {"-5", "+5", " 5", "1e3", "3000000000", "1,5", "inf", "", "9999", "10000"}) {
        ResetJobList();
        std::vector<std::string> told;
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == &box) {
                told.push_back(box.findChild<QLabel*>("LabMsgText")->text().simplified().toStdString());
                QTest::mouseClick(box.findChild<QWidget*>("SbtnOk"), Qt::LeftButton);
            } else if (modal == &job && !told.empty()) {
                QTest::keyClick(&job, Qt::Key_Escape);  // refused: the operator gives up
            }
        });
        boxes.start(5);
        test::WhenModal([&] {
            test::WhenModal([&] {
                QTest::keyClicks(job.EditJobFile, QString::fromStdString(dir.File("a.nc")));
                job.EditJobCycles->selectAll();
                QTest::keyClick(job.EditJobCycles, Qt::Key_Backspace);
                QTest::keyClicks(job.EditJobCycles, QString::fromUtf8(entry));
                QTest::mouseClick(job.SbtnOk, Qt::LeftButton);
            });
            form.SbtnAddjob->Click();
            QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
        });
        GuiOperator().Ask(Question{JobListDialogName});
        const RJobListItem& taken = RJobList.Jobs[1];
        if (taken.FileName.empty()) {
            if (told.empty()) faults.push_back(std::string("\"") + entry + "\" refused without a word");
            continue;
        }
        ASSERT_TRUE(SaveJobList(dir.File("list.yjf"), RJobList.Jobs));
        JobSlots read;
        LoadJobList(dir.File("list.yjf"), read);
        if (read[1].Cycles != taken.Cycles)
            faults.push_back(std::string("\"") + entry + "\" stored " + std::to_string(taken.Cycles) + ", read back " +
                             std::to_string(read[1].Cycles));
    }
    ResetJobList();
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Every column heading shows whole, also a longer one from a language
// file, and the columns stay inside the list (nothing to scroll sideways).
TEST(JobListDialogForm, ItsHeadingsShowWhole) {
    test::FormTestState state;
    const std::string saved = StrJobListFirstTc1;
    StrJobListFirstTc1 = "Provést první výměnu nástroje";
    QWidget main;
    TJobListdialog form(&main);
    OperatorScope scope(GuiOperator());
    bool fits = false;
    std::vector<std::pair<int, int>> sections;
    test::WhenModal([&] {
        QHeaderView* header = form.StrGridJobList->horizontalHeader();
        int total = 0;
        for (int c = 0; c < header->count(); ++c) {
            sections.emplace_back(header->sectionSize(c), header->sectionSizeHint(c));
            total += header->sectionSize(c);
        }
        fits = total <= form.StrGridJobList->viewport()->width();
        QTest::keyClick(form.StrGridJobList, Qt::Key_Escape);
    });
    GuiOperator().Ask(Question{JobListDialogName});
    StrJobListFirstTc1 = saved;
    ASSERT_EQ(sections.size(), 5u);
    for (size_t c = 0; c < sections.size(); ++c)
        EXPECT_GE(sections[c].first, sections[c].second) << "column " << c;
    EXPECT_TRUE(fits);
    ResetJobList();
}

}  // namespace
}  // namespace tolvex
