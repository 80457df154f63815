#include "base/Operator.h"

#include <set>

#include "base/InterfaceSeam.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

class NullOperator final : public Operator {
public:
    Answer Ask(const Question& question) override { return UnansweredQuestion(question); }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
};

InterfaceSeam<Operator, NullOperator> seam;

// Constant-initialised: the log's installation before main finds it in place.
UnansweredLog unansweredLog = nullptr;

std::set<std::string>& LoggedDialogs() {
    static std::set<std::string> dialogs;
    return dialogs;
}

}  // namespace

Operator& Op() { return seam.Get(); }

void InstallOperator(Operator* op) { seam.Install(op); }

OperatorScope::OperatorScope(Operator& op) : previous_(seam.Installed()) { seam.Install(&op); }

OperatorScope::~OperatorScope() { seam.Install(previous_); }

Answer UnansweredQuestion(const Question& question) {
    if (LoggedDialogs().insert(question.dialog).second && unansweredLog)
        unansweredLog("Err:No form answers " + question.dialog + ", answer " + std::to_string(question.safeResult));
    return Answer{question.safeResult, {}};
}

void ForgetUnansweredDialogs() { LoggedDialogs().clear(); }

void InstallUnansweredLog(UnansweredLog log) { unansweredLog = log; }

void ProcessMessages() { seam.Get().ProcessMessages(); }

void DelayWithMessages(int ms) {
    // Signed, so that a negative delay gives a target already passed (one
    // pass) instead of one wrapped far into the future.
    const int64_t target = static_cast<int64_t>(GetTickCount64ms()) + ms;
    for (;;) {
        ProcessMessages();
        if (static_cast<int64_t>(GetTickCount64ms()) > target) break;
        // A short sleep per pass keeps the wait from spinning a core at 100 %.
        SleepMs(1);
    }
}

}  // namespace tolvex
