/*
 * Puts a yes/no question on the screen and returns the answer as the dialog's modal result. Ask
 * sets the text and blocks in exec(); showing the window starts the timer that makes the frame
 * blink, and done() undoes both before the result is handed back. The rules behind it, such as the
 * result numbers and the next border colour, come from the Confirm functions, so this code only
 * connects them to widgets.
 */
#include "gui/dialogs/ConfirmDialog.h"

#include <QKeyEvent>

#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TConfirmDialog::TConfirmDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ConfirmDialog");
    setWindowTitle("Pozor");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(333, 151);

    ShWarning = new QFrame(this);
    ShWarning->setObjectName("ShWarning");
    ShWarning->setGeometry(0, 0, 333, 105);
    LabInfo = new QLabel(ShWarning);
    LabInfo->setObjectName("LabInfo");
    LabInfo->setWordWrap(true);
    LabInfo->setTextFormat(Qt::PlainText);  // message texts and file names, never markup
    LabInfo->setAlignment(Qt::AlignCenter);
    LabInfo->setGeometry(10, 10, 313, 85);
    PaintBorder();

    SbtnOk = new TPictureButton("SbtnOk", "Ano", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(40, 110, 110, 36);
    SbtnCancel = new TPictureButton("SbtnCancel", "Ne", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(183, 110, 110, 36);
    // ConfirmYes runs before done(), because its return value is the result passed on; the No
    // button works the same way.
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(ConfirmYes()); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(ConfirmNo()); });

    TimLed = new QTimer(this);
    TimLed->setObjectName("TimLed");
    TimLed->setInterval(300);
    connect(TimLed, &QTimer::timeout, this, &TConfirmDialog::TimLedTimer);
    GuiOperator().RegisterAsk(ConfirmDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TConfirmDialog::~TConfirmDialog() {
    // Removes the handler that captures this, so that no question can reach a destroyed dialog.
    GuiOperator().RegisterAsk(ConfirmDialogName, nullptr);
}

Answer TConfirmDialog::Ask(const Question& question) {
    LabInfo->setText(QString::fromStdString(question.text));
    return Answer{exec(), {}};
}

void TConfirmDialog::PaintBorder() {
    // Only the border colour changes; the selector by name keeps the label inside the frame free
    // of the border.
    ShWarning->setStyleSheet(QString("#ShWarning { background: yellow; border: 5px solid %1; }")
                                 .arg(red_ ? "red" : "maroon"));
}

void TConfirmDialog::TimLedTimer() {
    // red_ records the colour now shown, and the next one is worked out from it. It isn't reset on
    // closing, so the next question starts with the colour the last one ended on.
    red_ = ConfirmNextBorderRed(red_);
    PaintBorder();
}

void TConfirmDialog::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    TimLed->start();
    ConfirmShow();
}

// Also reached by Esc, which QDialog turns into reject() and then done(), so the timer stops and
// ConfirmClose runs however the question ends.
void TConfirmDialog::done(int result) {
    LabInfo->clear();
    TimLed->stop();
    ConfirmClose();
    QDialog::done(result);
}

void TConfirmDialog::keyPressEvent(QKeyEvent* event) {
    // The two buttons get the key first; one they don't take goes on to QDialog's own handling.
    if (!PressOkCancelByKey(event, SbtnOk, SbtnCancel)) QDialog::keyPressEvent(event);
}

}  // namespace tolvex
