/*
 * Declares a Qt dialog that is given a Question through Ask and hands back an Answer, and keeps
 * its widgets, handlers and timer as public members. Fill takes a TAnaInFields by const reference,
 * while Read is const and returns one by value. The overrides of showEvent, reject, done and
 * eventFilter put the dialog's own code into Qt's showing, closing and event delivery.
 */
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The forward declaration is enough for a reference parameter and a declared return type; code
// that defines or calls Read needs the full struct.
struct TAnaInFields;

// The set-up of one analog input: its name, units, function, thresholds and
// linearisation points, with the graph and the live reading. Everything is
// edited on a copy (AnaInCfg); OK puts the edited input back.
class TAnaInCfgDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAnaInCfgDialog(QWidget* owner = nullptr);
    ~TAnaInCfgDialog() override;

    Answer Ask(const Question& question);

    QWidget* AnaInCfgpanel;
    QGroupBox *GrBoxAnaInbasic, *GrBoxLinearize, *GrBoxAnaInTreshold;
    QLineEdit *EditAnaInName, *EditAnaInValueUnits, *EditAnaInHyst, *EditAnaInMaxChange;
    QLineEdit *EditAnaInThreshHi, *EditAnaInThreshLo;
    QComboBox *CboxAInFunc, *CboxThreshSel, *CBoxThreshOut, *CboxThreshWinIn;
    QCheckBox* ChBoxTest;
    QListWidget* LBoxLinPoints;
    TPictureButton *SbtnAddPt, *SbtnEditpt, *SbtnDelPt, *SbtnLoadPoints, *SbtnSavepoints;
    TPictureButton *SbtnOk, *SbtnCancel;
    QFrame* ShAnaInGrFrame;
    QLabel* ImgLin;
    QLabel *LbVoltage, *LbValue, *LabVoltageUnits, *LabValueUnits, *LbValMin, *LbValmax;
    QTimer* Timer1;

    void FormShow();
    void ShowLinPointList();
    void DrawLinGraph();
    void Timer1Timer();
    void SbtnAddPtClick();
    void SbtnEditPtClick();
    void SbtnDelPtClick();
    void SbtnSavepointsClick();
    void SbtnLoadPointsClick();
    void BitBtnOKClick();
    void LBoxLinPointsClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    // QDialog::accept() also ends in done(), so this override sees that way of closing too.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void BuildBasic();
    void BuildThresholds();
    void BuildLinearize();
    void Connect();
    void Fill(const TAnaInFields& f);
    TAnaInFields Read() const;
    void PointsChanged(bool changed);
    std::string Units() const;
    QString ChooseFile(bool save);
};

}  // namespace tolvex
