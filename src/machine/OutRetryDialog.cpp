/*
 * Puts the retry question to the operator and turns the numeric answer into a choice.
 */
#include "machine/OutRetryDialog.h"

#include "app/Operator.h"

namespace tolvex {

OutRetryChoice AskOutRetry(const std::string& heading, const std::string& cause, bool ignoreEnabled) {
    Question q{OutRetryDialogName, cause};
    q.safeResult = static_cast<int>(OutRetryChoice::End);
    q.items.push_back(heading);
    q.buttons = ignoreEnabled ? 1 : 0;
    const int r = Op().Ask(q).result;
    if (r == 2) return OutRetryChoice::Retry;
    // A 1 counts only if Ignore was offered; with the button disabled it falls through to End.
    if (r == 1 && ignoreEnabled) return OutRetryChoice::Ignore;
    return OutRetryChoice::End;
}

}  // namespace tolvex
