#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "base/Operator.h"
#include "gui/kit/DisplayControls.h"

namespace tolvex {

// The operator seam on Qt: each form registers the questions it answers (by
// the form's class name) and the labels it shows; ProcessMessages runs Qt's
// pending events. The plain message box ("ShowMessage") is answered here. A
// question that no form has registered shows its text in a plain box, so
// nothing the core asks is lost, and gets the question's safe answer. A
// display that no form shows is logged once per target. A typed display goes
// to the control that shows it (ControlOf), under the name that control's
// form registered.
class QtOperator final : public Operator {
public:
    using AskHandler = std::function<Answer(const Question&)>;
    using ShowHandler = std::function<void(const std::string&)>;

    // An empty handler removes the registration (a form that is destroyed).
    void RegisterAsk(const std::string& dialog, AskHandler handler);
    void RegisterShow(const std::string& target, ShowHandler handler);
    // A display, under the name of the control that shows it (ControlOf).
    void RegisterShow(Display what, ShowHandler handler) { RegisterShow(ControlOf(what), std::move(handler)); }

    Answer Ask(const Question& question) override;
    void ProcessMessages() override;
    // What a control registered under its name shows (the forms' own targets).
    void Show(const std::string& target, const std::string& text);
    void Show(Display what, const std::string& text) override;

private:
    std::map<std::string, AskHandler> ask_;
    std::map<std::string, ShowHandler> show_;
    std::set<std::string> unknownTargets_;
};

// The program's one instance, installed into the seam by main().
QtOperator& GuiOperator();

}  // namespace tolvex
