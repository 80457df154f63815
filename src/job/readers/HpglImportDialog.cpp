#include "job/readers/HpglImportDialog.h"

#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/ValueForms.h"

namespace tolvex {
namespace {

// A scale of 0 steps per mm would divide every coordinate by zero: refused
// like a text that is not a number, and the operator is told which entry.
bool TakeScale(const std::string& text, long double& field, const char* log, int code) {
    long double v = 0;
    if (ParseNumber(text, v, 1, false) != 1 || v <= 0) {
        Log.AddSysLog(log, code);
        ShowMsg(Msg(74) + text, MkError, MbOk);
        return false;
    }
    field = v;
    return true;
}

}  // namespace

HpInputFields HpInputDialogShow(const THpglImportSettings& settings) {
    Log.AddSysLog("Sys:HpglInDg Open");
    // The plain decimal form, so that OK without an edit reads the same value back.
    return {settings.InHpglBottomLeft != 0, FormatCfgReal(HpglStepsPerMm(settings.InHpglX)),
            FormatCfgReal(HpglStepsPerMm(settings.InHpglY))};
}

int HpInputDialogOk(const HpInputFields& fields, THpglImportSettings& settings) {
    settings.InHpglBottomLeft = fields.bottomLeft ? 1 : 0;
    if (!TakeScale(fields.xScale, settings.InHpglX, "Error:Hpgl Xscale Bad Num", 6054)) return 0;
    if (!TakeScale(fields.yScale, settings.InHpglY, "Error:Hpgl Yscale Bad Num", 6055)) return 0;
    Log.AddSysLog(fields.bottomLeft ? "Usr:HpglInDg BottomLeft" : "Usr:HpglInDg 00");
    Log.AddSysLog("Sys:HpglInDg Close");
    return MrYes;
}

int HpInputDialogCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

bool AskHpglImportOptions() {
    Question q{"THPInputDialog"};
    // Without the form no load goes on.
    q.safeResult = MrCancel;
    return Op().Ask(q).result == MrYes;
}

}  // namespace tolvex
