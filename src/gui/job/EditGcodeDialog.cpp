/*
 * Shows the program text for editing and hands it back to the core for saving. Each showing loads
 * the text afresh through GcodeEditorLoad, and Fill puts it in the memo while keeping the loaded
 * state in shown_. OK gives both shown_ and the edited text to GcodeEditorSave, so the two must
 * come from the same load.
 */
#include "gui/job/EditGcodeDialog.h"

#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TEditGcodeDialog::TEditGcodeDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("EditGcodeDialog");
    setWindowTitle(QString::fromStdString(StrEditGcodeDialog));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(410, 616);

    MemoCodeList = new QPlainTextEdit(this);
    MemoCodeList->setObjectName("MemoCodeList");
    MemoCodeList->setGeometry(0, 0, 409, 569);
    MemoCodeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoCodeList->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = MemoCodeList->font();
    f.setPixelSize(16);
    MemoCodeList->setFont(f);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(8, 575, 90, 35);
    SbtnReread = new TPictureButton("SbtnReread", "Znovu načíst", this);
    SbtnReread->NameParts("ImgReread", "LabReread");
    SbtnReread->setGeometry(214, 575, 90, 35);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(312, 575, 90, 35);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        // When saving returns false the dialog stays open with the edits still in the memo.
        if (GcodeEditorSave(shown_, MemoCodeList->toPlainText().toStdString())) done(MrOk);
    });
    // Rereading replaces both the memo and shown_, so unsaved edits are lost.
    connect(SbtnReread, &TPictureButton::clicked, this, [this] { Fill(GcodeEditorReread()); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(GcodeEditorCancel()); });

    GuiOperator().RegisterAsk(EditGcodeDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// Drops the callback that captured this.
TEditGcodeDialog::~TEditGcodeDialog() { GuiOperator().RegisterAsk(EditGcodeDialogName, nullptr); }

Answer TEditGcodeDialog::Ask(const Question&) { return Answer{exec(), {}}; }

void TEditGcodeDialog::Fill(const GcodeEditorText& text) {
    shown_ = text;
    setWindowTitle(QString::fromStdString(text.caption));
    MemoCodeList->setPlainText(QString::fromStdString(text.text));
    // Recentres on a reread too, so a dialog the user has moved jumps back.
    CentreOnWindow(this, MainWindowOf(this));
}

void TEditGcodeDialog::showEvent(QShowEvent* event) {
    Fill(GcodeEditorLoad());
    QDialog::showEvent(event);
}

}  // namespace tolvex
