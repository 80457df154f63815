#include "cam/CutConditions.h"

#include <cmath>
#include <numbers>

#include "base/Numbers.h"
#include "cam/ToolPassGrid.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

bool MmPerSecond() { return Glob.FeedUnitmmpm != 1; }

// One input: read only while enabled; its label shows whether it is accepted.
void Input(ToolDialogView& v, const char* edit, const char* label, long double& value, bool positive) {
    if (!v[edit].enabled) return;
    const std::string& text = v.Text(edit);
    const bool read = !text.empty() && ParseNumber(text, value, 0, false) == 1;
    const bool ok = read && (positive ? value > 0 : value >= 0);
    v[label].paint = ok ? Paint::Desc : Paint::Err;
}

void Write(ToolDialogView& v, const char* edit, const std::string& text) { v[edit].text = text; }

long double ShownFeed(long double mmPerMin) { return MmPerSecond() ? mmPerMin / 60 : mmPerMin; }

long double Millimetres(long double value, const std::string& unit, long double d) {
    return unit == StrToolDlgUnitPct ? d / 100 * value : value;
}

}  // namespace

CutCondValues ValidateToolEdits(ToolDialogView& v) {
    CutCondValues c;
    Input(v, "EditToolDSpodni", "LabToolDSpodni", c.DSpodni, true);
    Input(v, "EditToolR", "LabToolR", c.R, false);
    Input(v, "EditToolU", "LabToolU", c.U, false);
    Input(v, "EditToolV", "LabToolV", c.V, false);
    Input(v, "EditToolDHorni", "LabToolDhorni", c.DHorni, true);
    Input(v, "EditToolBrit", "LabToolBrit", c.Brit, true);
    Input(v, "EditToolPocetBritu", "LabToolPocetBritu", c.PocetBritu, true);
    Input(v, "EditToolMaxSpindleSpeed", "LabToolMaxSpindleSpeed", c.MaxSpindleSpeed, true);
    Input(v, "EditToolN", "LabToolN", c.N, true);
    if (v["EditToolN"].enabled && c.N > c.MaxSpindleSpeed) v["LabToolN"].paint = Paint::Err;
    Input(v, "EditToolVC", "LabToolVc", c.VC, true);
    Input(v, "EditToolVf", "LabToolVf", c.Vf, true);
    if (v["LabToolVf"].paint == Paint::Desc && v["EditToolVf"].enabled && MmPerSecond()) c.Vf *= 60;
    Input(v, "EditToolFz", "LabToolFz", c.Fz, true);
    Input(v, "EditToolFn", "LabToolFn", c.Fn, true);
    Input(v, "EditToolAp", "LabToolAp", c.Ap, true);
    Input(v, "EditToolAe", "LabToolAe", c.Ae, true);
    return c;
}

void CheckSpindleSpeedLimit(ToolDialogView& v, CutCondValues& c) {
    long double n = 0;
    const std::string& text = v.Text("EditToolN");
    const bool read = !text.empty() && ParseNumber(text, n, 1, false) == 1;
    c.N = read ? n : 0;
    v["LabToolMaxSpindleSpeed"].paint = read && n <= c.MaxSpindleSpeed ? Paint::Desc : Paint::Err;
}

void CalcCutConditions(ToolDialogView& v, int changed) {
    constexpr const char* kEdits[8] = {"EditToolMaxSpindleSpeed", "EditToolN", "EditToolVC", "EditToolFz",
                                       "EditToolFn", "EditToolVf", "EditToolAp", "EditToolAe"};
    if (changed < CcMaxSpeed || changed > CcAe) return;
    CutCondValues c = ValidateToolEdits(v);
    CheckSpindleSpeedLimit(v, c);
    const long double pi = std::numbers::pi_v<long double>;
    const long double d = c.DSpodni, z = c.PocetBritu;
    const long double changedValue[8] = {c.MaxSpindleSpeed, c.N, c.VC, c.Fz, c.Fn, c.Vf, c.Ap, c.Ae};
    if (changed == CcVf) CheckSpindleSpeedLimit(v, c);
    if (changedValue[changed] > 0) {
        v[kEdits[changed]].paint = Paint::EditText;
        switch (changed) {
            case CcN:
                if (d > 0 && z > 0) {
                    Write(v, "EditToolVC", ThreeDecimals(d * pi * c.N / 1000));
                    Write(v, "EditToolVf", ThreeDecimals(ShownFeed(c.Fz * z * c.N)));
                }
                break;
            case CcVc:
                if (c.N > 0 && d > 0 && z > 0) {
                    const long double n = c.VC * 1000 / (d * pi);
                    Write(v, "EditToolN", std::to_string(static_cast<long long>(std::nearbyint(n))));
                    Write(v, "EditToolVf", ThreeDecimals(ShownFeed(c.Fz * z * n)));
                }
                break;
            case CcFz:
                if (c.N > 0 && d > 0 && z > 0) {
                    const long double vf = c.Fz * z * c.N;
                    Write(v, "EditToolFn", ThreeDecimals(vf / c.N));
                    Write(v, "EditToolVf", ThreeDecimals(ShownFeed(vf)));
                }
                break;
            case CcFn:
                if (c.N > 0 && z > 0) {
                    const long double fz = c.Fn / z;
                    Write(v, "EditToolFz", ThreeDecimals(fz));
                    Write(v, "EditToolVf", ThreeDecimals(ShownFeed(fz * z * c.N)));
                }
                break;
            case CcVf:
                if (c.N > 0 && z > 0) {
                    const long double fn = c.Vf / c.N;
                    Write(v, "EditToolFz", ThreeDecimals(fn / z));
                    Write(v, "EditToolFn", ThreeDecimals(fn));
                }
                break;
            case CcAp:
                // A depth of cut deeper than the cutting edge is not one the
                // tool can take: the typed text stays and its label says so.
                if (d > 0 && c.Brit > 0) {
                    if (Millimetres(c.Ap, v.Text("LabToolApUnits"), d) <= c.Brit + 1e-9L)
                        Write(v, "EditToolAp", ThreeDecimals(c.Ap));
                    else
                        v["LabToolAp"].paint = Paint::Err;
                }
                break;
            case CcAe:
                // Engagement beyond the diameter is no engagement at all.
                if (d > 0) {
                    if (Millimetres(c.Ae, v.Text("LabToolAeUnits"), d) <= d + 1e-9L)
                        Write(v, "EditToolAe", ThreeDecimals(c.Ae));
                    else
                        v["LabToolAe"].paint = Paint::Err;
                }
                break;
            default:
                break;
        }
    }
    CheckSpindleSpeedLimit(v, c);
}

void RecalcCutConditions(ToolDialogView& v) {
    for (int changed = CcMaxSpeed; changed <= CcAe; ++changed) CalcCutConditions(v, changed);
}

}  // namespace tolvex
