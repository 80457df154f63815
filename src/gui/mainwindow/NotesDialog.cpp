/*
 * Shows one text in a modal editor and returns it as edited. The constructor registers Ask with
 * GuiOperator under NotesDialogName; Ask fills the memo, blocks in exec and hands back the memo's
 * text. Closing keys come by two paths, the dialog's keyPressEvent and a filter on the memo, and
 * both end in done.
 */
#include "gui/mainwindow/NotesDialog.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/jobfiles/JobNotes.h"

namespace tolvex {

TNotesDialog::TNotesDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("NotesDialog");
    setWindowTitle("Poznámky");
    resize(480, 360);
    MemoNotes = new QPlainTextEdit(this);
    MemoNotes->setObjectName("MemoNotes");
    MemoNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoNotes->installEventFilter(this);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setFixedSize(88, 33);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(MrOk); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoNotes);
    layout->addWidget(SbtnOk, 0, Qt::AlignHCenter);
    GuiOperator().RegisterAsk(NotesDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler holds a pointer to this dialog, so it has to go before the dialog does.
TNotesDialog::~TNotesDialog() { GuiOperator().RegisterAsk(NotesDialogName, nullptr); }

// Every close gives the memo back: the notes are written after the window
// closes, however it was closed.
Answer TNotesDialog::Ask(const Question& question) {
    MemoNotes->setPlainText(QString::fromStdString(question.text));
    CentreOnWindow(this, MainWindowOf(this));
    exec();
    return Answer{MrOk, MemoNotes->toPlainText().toStdString(), {}};
}

void TNotesDialog::keyPressEvent(QKeyEvent* event) {
    if (NotesDialogKeyCloses(CoreKey(event), false))
        done(MrOk);
    else
        QDialog::keyPressEvent(event);
}

bool TNotesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MemoNotes && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The memo has the focus while the operator types and would use up keys such as Enter, so
        // a closing key is caught before the memo sees it. The memo's keys pass true here, the
        // dialog's own pass false.
        if (NotesDialogKeyCloses(CoreKey(key), true)) {
            done(MrOk);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
