/*
 * Keeps the tool manager's widgets and the little state that has to last between events. A chosen
 * action waits in action_ until Timer1Timer runs it, and editor_ holds the work point while it is
 * edited, until SBtnOKClick stores it. The widgets are created by the Build methods during
 * construction and freed by Qt through their parents.
 */
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <array>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "tools/WorkPointEdit.h"

namespace tolvex {

// The tool manager: the grid of missing, magazine and manual tools, the
// counters and lamps, the work point, and the four actions run from the
// one-shot action timer.
class TToolMagDialog : public QDialog {
    Q_OBJECT
public:
    explicit TToolMagDialog(QWidget* owner = nullptr);
    ~TToolMagDialog() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGRidToolNumPos;
    TPictureButton* SBtnNewTool;
    TPictureButton* SBtnDelTool;
    TPictureButton* SBtnMeaToolAll;
    TPictureButton* SBtnMeaToolAkt;
    TPictureButton* SBtnChangeTool;
    TPictureButton* SBtnOK;
    QGroupBox* GroupWorkPoint;
    // Element 0 is X, while the editor counts axes from 1, so its axis 3 is element 2.
    std::array<QLabel*, 3> LbWorkPt{};  // LbWorkPtX .. Z
    std::array<QCheckBox*, 3> ChBoxWorkPtUse{};
    QLabel* LbToolmagStatus;
    QLabel* LabAktTool;
    QLabel* LbAktTool;
    QLabel* LbFreePos;
    QLabel* LbToolsUsed;
    QLabel* LbToolsman;
    QFrame* ShAktTool;
    QFrame* ShFreepos;
    QFrame* ShUsedTools;
    QFrame* ShManTools;
    QTimer* Timer1;

    void Timer1Timer();
    void FillToolGrid();
    void SBtnOKClick();
    const WorkPointEditor& Editor() const { return editor_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildPlacesGrid();
    void BuildButtons();
    void BuildWorkPoint();
    void BuildLegend();
    void Queue(int action);
    void SetControls(bool enabled);
    void Status(const std::string& text);
    void ShowWorkPoint();
    void Obarvit();

    // Set by Queue just before the timer starts; valid only for that run.
    int action_ = 0;
    WorkPointEditor editor_;
};

}  // namespace tolvex
