#include "cam/ToolFieldTakers.h"

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "cam/files/SectionLines.h"
#include "dialogs/MessageBox.h"

namespace tolvex {
namespace {

// The number the edit holds, of any sign; false when it holds none.
bool TypedNumber(ToolDialogView& v, ToolShown edit) {
    long double value = 0;
    const std::string& text = v.Text(edit);
    return !text.empty() && ParseNumber(text, value, 0, false) == 1;
}

void Refuse(ToolDialogView& v, ToolShown label) { ShowMsg(Msg(74) + v.Text(label), MkError, MbOk); }

}  // namespace

void TakeNonNegative(ToolDialogView& v, ToolShown edit, ToolShown label, long double& field) {
    if (!TypedNumber(v, edit)) return;
    // The sections' own taker: the rule they read with is the rule stored by.
    if (!TakeReal(v.Text(edit), 1, field)) Refuse(v, label);
}

void TakePositive(ToolDialogView& v, ToolShown edit, ToolShown label, long double& field) {
    long double value = 0;
    if (!TypedNumber(v, edit)) return;
    if (!TakeReal(v.Text(edit), 1, value))
        Refuse(v, label);
    else if (value > 0)
        field = value;
}

void TakeWhole(ToolDialogView& v, ToolShown edit, ToolShown label, int32_t& field, bool round) {
    if (!TypedNumber(v, edit)) return;
    const std::string& text = v.Text(edit);
    if (!(round ? TakeRounded(text, 1, field) : TakeTruncated(text, 1, field))) Refuse(v, label);
}

}  // namespace tolvex
