/*
 * Routes questions and display texts to the handlers that forms register under a string name. A
 * later registration under the same name replaces the earlier one, and an empty handler removes
 * it.
 */
#include "gui/kit/QtOperator.h"

#include <QApplication>
#include <QMessageBox>

#include "base/Log.h"
#include "base/PlainMessage.h"

namespace tolvex {

void QtOperator::RegisterAsk(const std::string& dialog, AskHandler handler) {
    if (handler)
        ask_[dialog] = std::move(handler);
    else
        ask_.erase(dialog);
}

void QtOperator::RegisterShow(const std::string& target, ShowHandler handler) {
    if (handler)
        show_[target] = std::move(handler);
    else
        show_.erase(target);
}

Answer QtOperator::Ask(const Question& question) {
    auto it = ask_.find(question.dialog);
    if (it != ask_.end()) return it->second(question);
    // Without a handler the text is still shown in a modal box. Its OK counts as answer 1 only for
    // a plain message; other dialogs get UnansweredQuestion's result.
    if (!question.text.empty() || question.dialog == PlainMessageName) {
        QMessageBox box(QMessageBox::Information, "Tolvex", QString::fromStdString(question.text), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);  // message texts and file names, never markup
        box.exec();
    }
    if (question.dialog == PlainMessageName) return Answer{1, {}};
    return UnansweredQuestion(question);
}

void QtOperator::ProcessMessages() { QCoreApplication::processEvents(); }

void QtOperator::Show(const std::string& target, const std::string& text) {
    auto it = show_.find(target);
    // insert reports true only for a new name, so each unknown target is logged once, however
    // often it is shown.
    if (it != show_.end())
        it->second(text);
    else if (unknownTargets_.insert(target).second)
        Log.AddSysLog("Err:No form shows " + target);
}

void QtOperator::Show(Display what, const std::string& text) { Show(ControlOf(what), text); }

QtOperator& GuiOperator() {
    static QtOperator instance;
    return instance;
}

}  // namespace tolvex
