/*
 * Asks a yes or no question with up to nine lines of text, supplied by the caller in
 * question.items. The buttons and the Enter and Esc keys share one path: RefQuestKey turns the key
 * into a result and done closes the form with it. Ask fills the lines before exec, and the result
 * is narrowed to MrYes or MrNo.
 */
#include "gui/manual/RefQuestDialog.h"

#include <QKeyEvent>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "manual/WorkOffsetDialogs.h"
#include "mainwindow/window/HomingQuestion.h"

namespace tolvex {

TRefQuestDialog::TRefQuestDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("RefQuestDialog");
    setWindowTitle("Reference?");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(560, 330);
    auto* mark = new QLabel("?", this);
    mark->setObjectName("ImgQuestion");
    mark->setGeometry(12, 12, 48, 48);
    mark->setAlignment(Qt::AlignCenter);
    QFont big = mark->font();
    big.setPointSize(28);
    big.setBold(true);
    mark->setFont(big);
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QString("Lb%1").arg(i + 1));
        l->setGeometry(72, 12 + 26 * i, 476, 24);
        lines[static_cast<size_t>(i)] = l;
    }
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(300, 270, 110, 48);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(430, 270, 110, 48);
    // The button stands in for the Enter key, so mouse and keyboard get their result from the same
    // function.
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(RefQuestKey(KeyEnter)); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(RefQuestKey(KeyEscape)); });
    GuiOperator().RegisterAsk(RefQuestDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TRefQuestDialog::~TRefQuestDialog() { GuiOperator().RegisterAsk(RefQuestDialogName, nullptr); }

Answer TRefQuestDialog::Ask(const Question& question) {
    // Lines beyond the given items are emptied, so no text remains from an earlier question; items
    // after the ninth are not shown.
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i]->setText(i < question.items.size() ? QString::fromStdString(question.items[i]) : QString());
    return Answer{exec() == MrYes ? MrYes : MrNo, {}};
}

void TRefQuestDialog::showEvent(QShowEvent* event) {
    RefQuestOpen();
    CentreOnWindow(this, FormByName("TMainForm"));
    QDialog::showEvent(event);
}

void TRefQuestDialog::done(int result) {
    RefQuestClose();
    // Anything but MrYes counts as MrNo, including the plain rejection Qt sends when the window is
    // closed by its frame.
    QDialog::done(result == MrYes ? MrYes : MrNo);
}

void TRefQuestDialog::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    // Other keys give 0 and do nothing. The event is not passed to QDialog, so its own handling of
    // Enter and Esc can't close the form past RefQuestKey.
    const int result = key == KeyEnter || key == KeyEscape ? RefQuestKey(static_cast<char>(key)) : 0;
    if (result != 0) done(result);
}

}  // namespace tolvex
