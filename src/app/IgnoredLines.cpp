/*
 * Keeps one program-wide list of text lines and asks the operator seam to show it, both as joined
 * text and as separate items. Showing leaves the list as it is.
 */
#include "app/IgnoredLines.h"

#include "app/Operator.h"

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

void ShowIgnoredLines() {
    Question q;
    q.dialog = "TFormIgnore";
    for (const auto& line : Memo()) {
        if (!q.text.empty()) q.text += '\n';
        q.text += line;
    }
    q.items = Memo();
    Op().Ask(q);
}

}  // namespace tolvex
