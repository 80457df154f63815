#include "dialogs/IgnoredLines.h"

#include "dialogs/MessageBox.h"
#include "base/Operator.h"

namespace tolvex {
namespace {
std::vector<std::string>& Memo() {
    static std::vector<std::string> memo;
    return memo;
}
}  // namespace

const std::vector<std::string>& IgnoredLines() { return Memo(); }

void ClearIgnoredLines() { Memo().clear(); }

void AddIgnoredLine(const std::string& line) { Memo().push_back(line); }

void ShowIgnoredLines() { ShowIgnoredLines(Memo()); }

int ShowIgnoredLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return 0;
    Question q{IgnoreDialogName};
    q.items = lines;
    // The window only informs: its one button is the safe answer.
    q.safeResult = MrYes;
    return Op().Ask(q).result;
}

}  // namespace tolvex
