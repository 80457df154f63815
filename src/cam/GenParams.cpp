/*
 * Moves the general machining parameters between their storage and the dialog's array of texts.
 * GenParamShow turns the stored values into texts, and GenParamOk parses the edited ones back.
 * Both walk the same two pointer tables, numbers first and texts after them, so nothing is stored
 * until GenParamOk runs.
 */
#include "cam/GenParams.h"

#include <cmath>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "cam/JobSetValues.h"
#include "cam/ToolPassGrid.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"

namespace tolvex {

namespace {

// The order must follow GenParamShown up to GpApproachDistance, because the position here is also
// the index into GenParamTexts.
std::array<long double*, GenParamNumberCount> Numbers() {
    return {&SetValues.Rychloposuv,  &SetValues.PrejezdNadMat, &SetValues.PrejezdNadUpin,
            &Glob.DefaultPosuv,      &Glob.DefaultRPM,         &Glob.DefaultProdlevaVretene,
            &SetValues.VyskaZapichRez};
}

// Entry 0 belongs to GpOriginNote, so text i sits at GenParamNumberCount + i.
std::array<std::string*, GenParamCount - GenParamNumberCount> Texts() {
    return {&SetValues.PocatekXY, &SetValues.RozmerPolot, &SetValues.MatPolot, &SetValues.Poznamka};
}

}  // namespace

bool AskGenParamDialog() {
    Question q{GenParamDialogName, "Společné parametry obrábění"};
    q.safeResult = MrCancel;
    return Op().Ask(q).result == MrYes;
}

GenParamTexts GenParamShow() {
    Log.AddSysLog("Sys:GenParDg Open");
    GenParamTexts t;
    const auto numbers = Numbers();
    for (int i = 0; i < GenParamNumberCount; ++i) t[static_cast<size_t>(i)] = GeneralNumber(*numbers[static_cast<size_t>(i)]);
    const auto texts = Texts();
    for (size_t i = 0; i < texts.size(); ++i) t[GenParamNumberCount + i] = *texts[i];
    return t;
}

void GenParamOk(const GenParamTexts& t) {
    Log.AddSysLog("Usr:OK");
    const auto numbers = Numbers();
    for (int i = 0; i < GenParamNumberCount; ++i) {
        long double v = 0;
        if (ParseNumber(t[static_cast<size_t>(i)], v, 1, false)) *numbers[static_cast<size_t>(i)] = v;
    }
    const auto texts = Texts();
    for (size_t i = 0; i < texts.size(); ++i) *texts[i] = CutShort(t[GenParamNumberCount + i]);
    const long double vx = Glob.AxisMaxSpeedIp1[0];
    const long double vy = Glob.AxisMaxSpeedIp1[1];
    const long double planar = std::sqrt(vx * vx + vy * vy);
    // Checked after the loop, so a rapid feed whose text was not accepted is limited too. With
    // axis speeds 300 and 400 the limit is 500, and 600 is stored as 500.
    if (SetValues.Rychloposuv > planar) SetValues.Rychloposuv = planar;
}

void GenParamCancel() { Log.AddSysLog("Usr:Cancel"); }
void GenParamClose() { Log.AddSysLog("Sys:GenparDg Close"); }

}  // namespace tolvex
