#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// What a probe characteristic measurement is to do: its name, number of
// points, the standard ring's diameter, the graph's colour and the spread
// option. The fields keep what was entered for the whole run of the program
// (CalProbeFields); the caller reads them after a Yes.
class TCalProbeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCalProbeDialog(QWidget* owner = nullptr);
    ~TCalProbeDialog() override;

    Answer Ask(const Question& question);

    QLineEdit* EditName;
    QLineEdit* EditPtNum;
    QLineEdit* EditCalD;
    QFrame* ShGraphColor;
    QCheckBox* ChBoxSpread;
    QLineEdit* EditSpreadCnt;
    QLabel* ImgPchar;
    TPictureButton* LabOk;
    TPictureButton* LabCancel;

    // The on-screen entry of a clicked edit, and the colour chooser.
    void TouchEditText(QLineEdit* edit);
    void TouchEditint(QLineEdit* edit);
    void TouchEditFloat(QLineEdit* edit);
    void ShGraphColorMouseDown();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void Take();
    void PaintColour();
    unsigned colour_ = 0;
};

}  // namespace tolvex
