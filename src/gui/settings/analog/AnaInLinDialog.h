/*
 * Declares a small dialog whose Ask shows two edits, each with a caption and a unit label, and
 * returns their texts.
 */
#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The point entry of the analog-input set-up: a voltage and its value.
class TAnaInLinDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAnaInLinDialog(QWidget* owner = nullptr);
    ~TAnaInLinDialog() override;

    Answer Ask(const Question& question);

    QWidget* AnaInLinPanel;
    QLabel* LabAnaInVoltage;
    QLabel* LabAnaInValue;
    QLabel* LabAnaInVunits;
    QLabel* LabAnaInOutUnits;
    QLineEdit* EditAnaInVoltage;
    QLineEdit* EditAnainValue;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

protected:
    // Receives events only from objects this dialog was installed on as a filter, which are the
    // two edits.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
};

}  // namespace tolvex
