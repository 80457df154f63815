/*
 * Routes the core's questions and displays by name to the handlers registered for them, with a
 * plain message box as the fallback for questions.
 */
#include "app/forms/QtOperator.h"

#include <QApplication>
#include <QMessageBox>

namespace tolvex {

void QtOperator::RegisterAsk(const std::string& dialog, AskHandler handler) {
    // An empty handler removes the entry, so a lookup never finds a function that cannot be
    // called.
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
    QMessageBox box(QMessageBox::Information, "Tolvex", QString::fromStdString(question.text), QMessageBox::Ok);
    box.exec();
    // Without a handler the answer is 1 however the box was closed.
    return Answer{1, {}};
}

void QtOperator::ProcessMessages() { QCoreApplication::processEvents(); }

void QtOperator::Show(const std::string& target, const std::string& text) {
    auto it = show_.find(target);
    // Text for an unregistered target is dropped.
    if (it != show_.end()) it->second(text);
}

QtOperator& GuiOperator() {
    static QtOperator instance;
    return instance;
}

}  // namespace tolvex
