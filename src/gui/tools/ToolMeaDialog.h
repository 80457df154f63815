/*
 * Declares a Qt dialog that is handed a Question and returns an Answer; the number of the tool
 * choice stays readable afterwards in the public ToolMeaChoice, which starts at 0.
 */
#pragma once
#include <QDialog>
#include <QLabel>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// Which tools the measure-all action measures; answers the choice 0..3.
class TToolMeaDialog : public QDialog {
    Q_OBJECT
public:
    explicit TToolMeaDialog(QWidget* owner = nullptr);
    ~TToolMeaDialog() override;

    Answer Ask(const Question& question);

    QLabel* LbToolsToMea;
    TPictureButton* SbtnAllTool;
    TPictureButton* SbtnMagTool;
    TPictureButton* SbtnManTool;
    TPictureButton* SbtnCancel;
    int ToolMeaChoice = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Choose(int choice, const char* logLine);
};

}  // namespace tolvex
