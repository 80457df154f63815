/*
 * Lets an edit's text be entered on a touch panel: the text goes to a dialog, and the answer
 * replaces it only after OK and, for numbers, a successful parse. On any other outcome the
 * caller's text is untouched.
 */
#include "settings/TouchEdits.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"

namespace tolvex {
namespace {

// The number typed on the keypad, when OK gave a readable one.
bool TypedNumber(const std::string& text, long double& value) {
    if (!Glob.TouchPanel) return false;
    const Answer a = AskNumber(text, text);
    if (a.result != MrOk) return false;
    return ParseNumber(Trim(a.text), value, 0, true) == 1;
}

}  // namespace

bool TouchEditFloat(std::string& text) {
    long double v = 0;
    if (!TypedNumber(text, v)) return false;
    text = Trim(FormatFixed3(v));
    return true;
}

bool TouchEditInt(std::string& text) {
    long double v = 0;
    if (!TypedNumber(text, v)) return false;
    // The cut is toward zero, not a rounding: 12.9 gives "12".
    text = std::to_string(static_cast<long long>(std::trunc(v)));
    return true;
}

bool TouchEditText(std::string& text) {
    if (!Glob.TouchPanel) return false;
    TextEntry e;
    e.text = text;
    if (AskText(text, e) != MrOk) return false;
    text = Trim(e.text);
    return true;
}

}  // namespace tolvex
