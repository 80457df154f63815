#pragma once
#include <array>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Vrtání - nastavení": the parameters of the chosen drilling cycle. The
// edits are DrillParamView's; the drilling panel reads them after OK.
class TDrillParamDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDrillParamDialog(QWidget* owner = nullptr);
    ~TDrillParamDialog() override;

    Answer Ask(const Question& question);

    // EditDrillTraverseZ .. EditDrillDwell in DrillEdit order, with their labels.
    std::array<QLineEdit*, 8> edits{};
    std::array<QLabel*, 8> labels{};
    QLabel* ImgDrill;
    TPictureButton* LabEndRetract;
    TPictureButton* LabEndTraverse;
    TPictureButton* LabMms;
    TPictureButton* LabMmOt;
    TPictureButton* LabOk;
    TPictureButton* LabCancel;

    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tolvex
