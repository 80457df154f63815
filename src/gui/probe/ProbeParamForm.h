#pragma once
#include <array>
#include <vector>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "probe/ProbeParamDialogs.h"

namespace tolvex {

// What the three parameter dialogs of the probe cycles share: the edits,
// the "Měřit v" and "Přesun" groups, the position buttons (four corners,
// or five start positions) and, in the corner dialog, the first axis. The
// rules are ProbeParamModel's; the answer's text carries the edits' texts,
// one line each, for the probe dialog to read.
class TProbeParamForm : public QDialog {
    Q_OBJECT
public:
    TProbeParamForm(int type, QWidget* owner);
    ~TProbeParamForm() override;

    Answer Ask(const Question& question);

    // Edge distance, depth, diameter, travel height as the dialog has them.
    std::vector<QLineEdit*> edits;
    std::vector<QLabel*> editLabels;
    QGroupBox* GrBoxMeaAxis;
    std::array<TPictureButton*, 3> meaButtons{};  // LabMeaX, LabMeaY, LabMeaZ
    QGroupBox* GrBoxTransfer;
    TPictureButton* LabSafeTransfer;
    TPictureButton* LabRapidTransfer;
    // Corners 1..4 or start positions 1..5, and the label beside them
    // (LabCorner, LabOriginPoint).
    std::vector<TPictureButton*> positionButtons;
    QLabel* positionLabel;
    // Corner dialog only.
    std::array<TPictureButton*, 3> firstAxisButtons{};  // ImgXfirst, ImgYfirst, ImgZFirst
    QLabel* LabFirstAxis = nullptr;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    ProbeParamModel model;

    void SbtnOkClick();
    void SBtnCancelClick();
    // A click in an edit: the keypad on a touch panel.
    void EditClick(QLineEdit* edit);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildEdits();
    void BuildAxisAndTransfer();
    void BuildPositions();
    void BuildBackPanels();
    void Refresh();
    void Picture(TPictureButton* button, bool down, const char* normal, const char* pressed);
    bool loading_ = false;
};

}  // namespace tolvex
