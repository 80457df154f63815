#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "tools/NewToolDialogLogic.h"

namespace tolvex {

// The properties of a new tool: placement, reference and probe, life,
// overrides, wear and note. It stores nothing; the new-tool action reads
// its answer.
class TNewToolDialog : public QDialog {
    Q_OBJECT
public:
    explicit TNewToolDialog(QWidget* owner = nullptr);
    ~TNewToolDialog() override;

    Answer Ask(const Question& question);

    TPictureButton* SBtnToolAuto;
    TPictureButton* SBtnToolManual;
    QComboBox* CboxToolmagPos;
    QCheckBox* ChBoxRefTool;
    QCheckBox* ChBoxToolIsProbe;
    QLineEdit* EditToolMaxLive;
    QLineEdit* EditToolWarnlive;
    QLineEdit* EditFeedOver;
    QLineEdit* EditSpindleOver;
    QLineEdit* EditWear;
    QLineEdit* EditToolOther;
    QLabel* LbMaxLiveUnit;
    QLabel* LbWarnLiveUnit;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    // Public for the widget test: the form's record after the last handler.
    const NewToolForm& Form() const { return form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Take();
    void Show();
    void ToolPlaceSet(ToolPlacement clicked);
    void EditWearClick(QLineEdit* edit);
    void EditToolOtherClick();

    NewToolForm form_;
};

}  // namespace tolvex
