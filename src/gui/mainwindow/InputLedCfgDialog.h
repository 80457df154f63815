#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <array>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The input LEDs' settings: how many lamps, their size and the input of
// each. It answers the seam's question "TInputLedCfgDialog" (AskInputLedCfg,
// mainwindow/panel/InputLeds.h) with Yes and the chosen settings, or Cancel.
class TInputLedCfgDialog : public QDialog {
    Q_OBJECT
public:
    explicit TInputLedCfgDialog(QWidget* owner = nullptr);
    ~TInputLedCfgDialog() override;

    Answer Ask(const Question& question);

    QComboBox* CboxInputCnt;
    QLineEdit* EditInputledHeight;
    QLineEdit* EditInputledWidth;
    std::array<QComboBox*, 32> ComboBoxes{};  // "ComboBox1" .. "ComboBox32"
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    // Shows the first <count> lists.
    void ShowLists();
    void done(int result) override;

private:
    std::array<int, 32> stored_{};
};

}  // namespace tolvex
