#pragma once
#include <array>

#include "cam/ToolDialogView.h"

namespace tolvex {

// The cutting-conditions calculator of the machining-parameters dialog: from
// the tool's diameter D, its number of edges z and the speed n, the cutting
// speed Vc = D·π·n/1000, the feed rate Vf = Fz·z·n and the feeds per tooth
// and per revolution follow one another. It works only on the dialog's
// edits and keeps nothing between runs.

// The input that changed.
enum CutCondChange : int { CcMaxSpeed = 0, CcN, CcVc, CcFz, CcFn, CcVf, CcAp, CcAe };

// The working set: disabled edits stay 0; Vf is held in mm/min.
struct CutCondValues {
    long double DSpodni = 0, R = 0, U = 0, V = 0, DHorni = 0, Brit = 0, PocetBritu = 0;
    long double MaxSpindleSpeed = 0, N = 0, VC = 0, Vf = 0, Fz = 0, Fn = 0, Ap = 0, Ae = 0;
};

// Reads and checks the fifteen inputs and paints their labels.
CutCondValues ValidateToolEdits(ToolDialogView& v);
// Paints LabToolMaxSpindleSpeed by n against the maximum; reads n again.
void CheckSpindleSpeedLimit(ToolDialogView& v, CutCondValues& values);
// One run for the input that changed.
void CalcCutConditions(ToolDialogView& v, int changed);
// Every input in turn, each run reading what the one before wrote.
void RecalcCutConditions(ToolDialogView& v);

}  // namespace tolvex
