/*
 * Shows the modal question about saving on exit and returns the operator's choice as a number. The
 * constructor registers Ask with the GUI operator under EndDialogName, so AskSaveOnExit reaches
 * this form without knowing it. Ask runs exec(), and each button or key ends that wait through
 * done() with the code from the matching EndDialog function.
 */
#include "gui/app/EndDialog.h"

#include <QKeyEvent>

#include "dialogs/SmallDialogs.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TEndDialog::TEndDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("EndDialog");
    setWindowTitle("Ukončení programu");
    // With CustomizeWindowHint only the hints named here apply, so the title bar is requested
    // without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(213, 136);
    // The form itself takes the keys: every key answers.
    setFocusPolicy(Qt::StrongFocus);
    LabInfo = new QLabel("Uložit soubor ?", this);
    LabInfo->setObjectName("LabInfo");
    LabInfo->setAlignment(Qt::AlignCenter);
    LabInfo->setGeometry(8, 8, 197, 30);
    SbtnOk = new TPictureButton("SbtnOk", "Ano", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(8, 46, 95, 33);
    SbtnCancel = new TPictureButton("SbtnCancel", "Ne", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(110, 46, 95, 33);
    SbtnReturn = new TPictureButton("SbtnReturn", "Zpět do Tolvex", this);
    SbtnReturn->NameParts("ImgReturn", "LabReturn");
    SbtnReturn->setGeometry(37, 90, 138, 33);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(EndDialogYes()); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(EndDialogNo()); });
    connect(SbtnReturn, &TPictureButton::clicked, this, [this] { done(EndDialogBack()); });
    GuiOperator().RegisterAsk(EndDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TEndDialog::~TEndDialog() {
    // The registered handler captures this, so it must be removed before the form is gone.
    GuiOperator().RegisterAsk(EndDialogName, nullptr);
}

Answer TEndDialog::Ask(const Question&) { return Answer{exec(), {}}; }

void TEndDialog::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    setFocus();
}

void TEndDialog::keyPressEvent(QKeyEvent* event) {
    // A modifier alone is not an answer yet: Shift must not close the box
    // before the capital "A" it starts.
    switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock: return;
        // QDialog's own key handling is not called, so Escape answers EndBack (4) instead of
        // rejecting with 0, a code the caller's three answers do not include.
        default: done(EndDialogKey(CoreKey(event)));
    }
}

}  // namespace tolvex
