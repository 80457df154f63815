#pragma once
#include <array>

#include <QDialog>
#include <QLabel>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Reference?": the start-up's question whether to home and park, with
// where the controller believes the machine is (Lb1 .. Lb9).
class TRefQuestDialog : public QDialog {
    Q_OBJECT
public:
    explicit TRefQuestDialog(QWidget* owner = nullptr);
    ~TRefQuestDialog() override;

    Answer Ask(const Question& question);

    std::array<QLabel*, 9> lines{};  // Lb1 .. Lb9
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tolvex
