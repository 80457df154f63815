#pragma once
#include <functional>

#include "base/Operator.h"
#include "support/ScriptedOperator.h"

namespace tolvex::test {

// The scripted operator, with something the form would do when a dialog
// is asked (the reference-point dialog sets a new reference point, jogs,
// parks).
class FormOperator final : public Operator {
public:
    explicit FormOperator(ScriptedOperator& inner) : inner_(inner) {}
    Answer Ask(const Question& q) override {
        if (onAsk) onAsk(q);
        return inner_.Ask(q);
    }
    void ProcessMessages() override { inner_.ProcessMessages(); }
    void Show(Display what, const std::string& text) override { inner_.Show(what, text); }
    std::function<void(const Question&)> onAsk;

private:
    ScriptedOperator& inner_;
};

}  // namespace tolvex::test
