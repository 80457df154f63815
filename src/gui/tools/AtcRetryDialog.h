#pragma once
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <array>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "gui/kit/WarnFrame.h"
#include "machine/toolchange/AtcRetryDialogLogic.h"

namespace tolvex {

// The ATC retry dialog: the six phases of the automatic tool change as
// lamps, and Retry, End with PLC, End without PLC. It answers with
// AtcRetryChoice; closed by its window it answers Retry.
class TAtcRetryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TAtcRetryDialog(QWidget* owner = nullptr);
    ~TAtcRetryDialog() override;

    Answer Ask(const Question& question);

    std::array<QLabel*, AtcPhaseCount> PhaseLabels{};
    std::array<QFrame*, AtcPhaseCount> PhaseShapes{};
    std::array<QLabel*, AtcPhaseCount> PhaseValues{};
    QLabel* LabAtcUnloadInfo;
    QLabel* LabAtcLoadInfo;
    TPictureButton* BitBtnAtcRetry;
    TPictureButton* BitBtnAtcEnd;
    TPictureButton* BitBtnAtcExit;
    TWarnFrame* ShWarnLed;
    QTimer* TimLed;
    bool FrameRed() const { return ShWarnLed->Red(); }
    void TimLedTimer() { ShWarnLed->Tick(); }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    // A button's handler: closes when its event passed.
    void Click(bool (*handler)());

};

}  // namespace tolvex
