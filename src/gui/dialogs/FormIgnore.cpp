/*
 * Lists the given lines in a read-only box and waits until the operator closes it. Ask refills the
 * box for every question and runs the dialog modally; the result is what IgnoreOk returns, or 0
 * when the window is closed by Esc or its title bar.
 */
#include "gui/dialogs/FormIgnore.h"

#include "dialogs/SmallDialogs.h"
#include "gui/kit/FormPlace.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

TFormIgnore::TFormIgnore(QWidget* owner) : QDialog(owner) {
    setObjectName("FormIgnore");
    setWindowTitle("Ignorované Gkódy");
    setFixedSize(329, 405);
    MemoIgnore = new QPlainTextEdit(this);
    MemoIgnore->setObjectName("MemoIgnore");
    MemoIgnore->setReadOnly(true);
    MemoIgnore->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoIgnore->setGeometry(8, 8, 313, 340);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(120, 358, 88, 36);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(IgnoreOk()); });
    GuiOperator().RegisterAsk(IgnoreDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TFormIgnore::~TFormIgnore() {
    // The registered handler captures this and must not outlive the dialog.
    GuiOperator().RegisterAsk(IgnoreDialogName, nullptr);
}

Answer TFormIgnore::Ask(const Question& question) {
    // The same dialog serves every question, so the previous lines have to go before new ones are
    // appended.
    MemoIgnore->clear();
    for (const auto& line : question.items) MemoIgnore->appendPlainText(QString::fromStdString(line));
    CentreOnScreen(this);
    return Answer{exec(), {}};
}

}  // namespace tolvex
