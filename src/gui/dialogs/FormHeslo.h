#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "base/Operator.h"

namespace tolvex {

// The password box of the settings lock: it only takes the text, the caller checks it.
class TFormHeslo : public QDialog {
    Q_OBJECT
public:
    explicit TFormHeslo(QWidget* owner = nullptr);
    ~TFormHeslo() override;

    Answer Ask(const Question& question);

    QLineEdit* Edit;
    QPushButton* BitBtnOK;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace tolvex
