#pragma once
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "gui/kit/WarnFrame.h"

namespace tolvex {

// The job-interruption dialog: the cause, both sensors' positions, the job
// tool's note and colour, and the seven ways on. It answers the interrupt
// handler's question with the operator's choice; closed by its window it
// answers Park. The machine's cycle-start, stop and run-reference buttons
// answer it too (TimSwitchIntr), and the arrow keys with Enter.
class TYarvilIntrDialog : public QDialog {
    Q_OBJECT
public:
    explicit TYarvilIntrDialog(QWidget* owner = nullptr);
    ~TYarvilIntrDialog() override;

    Answer Ask(const Question& question);

    QLabel* LbPricina;
    std::array<QLabel*, 3> LbPohybSens;  // X, Y, Z
    std::array<QLabel*, 3> LbPevnySens;
    QLabel* LabInfo;
    QLabel* LabSensMob;
    QLabel* LabSensStat;
    QFrame* ShColor;
    TWarnFrame* ShWarnLed;
    QFrame* ShMerPevnySensWarn;
    QPlainTextEdit* MemoPozn;
    // Index 0 .. 6: Exit, Park, Reference, Cont, Diag, NewGlobZ, MerPevnySens.
    std::array<TPictureButton*, 7> Buttons;
    QTimer* TimSwitchIntr;
    QTimer* TimLed;
    QTimer* TimLed2;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Click(int button);
    void SwitchTick();
    void ShowHighlight();
    std::vector<std::string> EnabledLabels() const;
    bool closedByButton_ = false;
    bool lamp2Red_ = true;
};

}  // namespace tolvex
