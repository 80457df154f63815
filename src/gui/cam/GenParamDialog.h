#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "base/Operator.h"
#include "cam/GenParams.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Společné parametry obrábění": the job's set values and the defaults of
// the generated programs. It answers "TGenParamDialog" (AskGenParamDialog)
// with Yes after storing, or Cancel.
class TGenParamDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGenParamDialog(QWidget* owner = nullptr);
    ~TGenParamDialog() override;

    Answer Ask(const Question& question);

    std::array<QLineEdit*, GenParamCount> edits{};  // by GenParamShown
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    // Esc and the window's close are Cancel.
    void reject() override;
};

}  // namespace tolvex
