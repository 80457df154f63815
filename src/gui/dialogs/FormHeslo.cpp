/*
 * Takes a password from the operator and returns the typed text with a number that tells how the
 * box was left. Ask runs it modally; the OK button and the Enter key end it with different
 * results, and the field is emptied each time the box is shown.
 */
#include "gui/dialogs/FormHeslo.h"

#include "dialogs/EntryDialogs.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TFormHeslo::TFormHeslo(QWidget* owner) : QDialog(owner) {
    setObjectName("FormHeslo");
    setWindowTitle("Heslo");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(148, 82);
    Edit = new QLineEdit(this);
    Edit->setObjectName("Edit");
    Edit->setEchoMode(QLineEdit::Password);
    Edit->setGeometry(10, 10, 128, 24);
    BitBtnOK = new QPushButton("OK", this);
    BitBtnOK->setObjectName("BitBtnOK");
    // Without focus the button leaves the caret in the field, and without auto-default Enter
    // reaches only returnPressed and doesn't click the button as well.
    BitBtnOK->setFocusPolicy(Qt::NoFocus);
    BitBtnOK->setAutoDefault(false);
    BitBtnOK->setGeometry(34, 44, 80, 28);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(HesloOkResult); });
    connect(Edit, &QLineEdit::returnPressed, this, [this] { done(HesloEnterResult); });
    GuiOperator().RegisterAsk(PasswordDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TFormHeslo::~TFormHeslo() {
    GuiOperator().RegisterAsk(PasswordDialogName, nullptr);
}

Answer TFormHeslo::Ask(const Question&) {
    int result = exec();
    // The text is read after the box has closed and comes back whatever the result, so the caller
    // must look at the result first: Esc gives 0 with the text still filled in.
    return Answer{result, Edit->text().toStdString()};
}

void TFormHeslo::showEvent(QShowEvent* event) {
    Edit->clear();
    QDialog::showEvent(event);
    Edit->setFocus();
}

}  // namespace tolvex
