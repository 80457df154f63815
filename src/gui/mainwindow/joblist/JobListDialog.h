/*
 * Declares the job-list dialog and the dialog for one job, both opened through a registered
 * question that runs Ask.
 */
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The job-list dialog: the grid of the working copy and its commands.
class TJobListdialog : public QDialog {
    Q_OBJECT
public:
    explicit TJobListdialog(QWidget* owner = nullptr);
    ~TJobListdialog() override;

    // Blocks until the dialog ends. The answer holds just the result code; the list itself stays
    // in the shared working copy.
    Answer Ask(const Question& question);

    QTableWidget* StrGridJobList;
    QCheckBox* ChBoxFullPath;
    TPictureButton *SbtnAddjob, *SbtnEditJob, *SbtnDelJob, *SbtnLoadJob, *SbtnSavejob, *SbtnOk, *SbtnCancel;

    // Must be called after each change to the jobs, since the grid does not follow them by itself.
    void FillGrid();
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// One job: its file or PLC event, cycle count and flags.
class TNewJobDialog : public QDialog {
    Q_OBJECT
public:
    explicit TNewJobDialog(QWidget* owner = nullptr);
    ~TNewJobDialog() override;

    Answer Ask(const Question& question);

    QLineEdit* EditJobFile;
    TPictureButton* SbtnPickFile;
    QComboBox* CboxJobPlc;
    QLineEdit* EditJobCycles;
    QCheckBox *ChBoxFirstTc, *ChBoxByOneTool, *ChBoxShowNotes;
    TPictureButton *SbtnOk, *SbtnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Closes with MrOk if the values are accepted; otherwise the dialog stays open with the input
    // kept.
    void TakeOk();
};

}  // namespace tolvex
