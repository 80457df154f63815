/*
 * Checks the tool dialog's number fields and recalculates the cutting conditions that depend on a
 * changed one. ValidateToolEdits reads the texts into CutCondValues and paints the labels;
 * CalcCutConditions then derives the related fields and writes them back as text. The view is the
 * shared state: results go into its texts and not into the values already read, so a further step
 * must read them again. Feed rates are held in mm per minute and converted just at the fields.
 */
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
void Input(ToolDialogView& v, ToolShown edit, ToolShown label, long double& value, bool positive) {
    // A disabled field leaves both the value's default and the label's old paint untouched.
    if (!v[edit].enabled) return;
    const std::string& text = v.Text(edit);
    const bool read = !text.empty() && ParseNumber(text, value, 0, false) == 1;
    // Zero passes where positive is false, as for a corner radius. A rejected number stays in
    // value: -5 paints the label as an error and is still there, so the calculations test for > 0
    // again.
    const bool ok = read && (positive ? value > 0 : value >= 0);
    v[label].paint = ok ? Paint::Desc : Paint::Err;
}

void Write(ToolDialogView& v, ToolShown edit, const std::string& text) { v[edit].text = text; }

long double ShownFeed(long double mmPerMin) { return MmPerSecond() ? mmPerMin / 60 : mmPerMin; }

// Converts a percentage of the diameter: 50 with d = 12 gives 6. Another unit leaves the value as
// it is.
long double Millimetres(long double value, const std::string& unit, long double d) {
    return unit == StrToolDlgUnitPct ? d / 100 * value : value;
}

}  // namespace

CutCondValues ValidateToolEdits(ToolDialogView& v) {
    CutCondValues c;
    Input(v, ToolShown::LowerDiameter, ToolShown::LowerDiameterLabel, c.DSpodni, true);
    Input(v, ToolShown::CornerRadius, ToolShown::CornerRadiusLabel, c.R, false);
    Input(v, ToolShown::TipAngle, ToolShown::TipAngleLabel, c.U, false);
    Input(v, ToolShown::ToolHeight, ToolShown::ToolHeightLabel, c.V, false);
    Input(v, ToolShown::UpperDiameter, ToolShown::UpperDiameterLabel, c.DHorni, true);
    Input(v, ToolShown::EdgeLength, ToolShown::EdgeLengthLabel, c.Brit, true);
    Input(v, ToolShown::EdgeCount, ToolShown::EdgeCountLabel, c.PocetBritu, true);
    Input(v, ToolShown::MaxSpindleSpeed, ToolShown::MaxSpindleSpeedLabel, c.MaxSpindleSpeed, true);
    Input(v, ToolShown::SpindleSpeed, ToolShown::SpindleSpeedLabel, c.N, true);
    // Runs after both speeds are read and overrides the paint the speed's own check gave; a speed
    // equal to the maximum passes.
    if (v[ToolShown::SpindleSpeed].enabled && c.N > c.MaxSpindleSpeed)
        v[ToolShown::SpindleSpeedLabel].paint = Paint::Err;
    Input(v, ToolShown::CuttingSpeed, ToolShown::CuttingSpeedLabel, c.VC, true);
    Input(v, ToolShown::FeedRate, ToolShown::FeedRateLabel, c.Vf, true);
    // Accepted input in mm per second becomes mm per minute, 20 to 1200. The enabled test is
    // needed as well, because a disabled field's label may still carry Desc from an earlier check.
    if (v[ToolShown::FeedRateLabel].paint == Paint::Desc && v[ToolShown::FeedRate].enabled && MmPerSecond()) c.Vf *= 60;
    Input(v, ToolShown::FeedPerTooth, ToolShown::FeedPerToothLabel, c.Fz, true);
    Input(v, ToolShown::FeedPerRev, ToolShown::FeedPerRevLabel, c.Fn, true);
    Input(v, ToolShown::CutDepth, ToolShown::CutDepthLabel, c.Ap, true);
    Input(v, ToolShown::CutWidth, ToolShown::CutWidthLabel, c.Ae, true);
    return c;
}

// Reads the speed from its text again, even if the field is disabled, and replaces c.N; an empty
// or unreadable text makes it 0. That 0 then keeps the calculations that need a speed from
// running.
void CheckSpindleSpeedLimit(ToolDialogView& v, CutCondValues& c) {
    long double n = 0;
    const std::string& text = v.Text(ToolShown::SpindleSpeed);
    const bool read = !text.empty() && ParseNumber(text, n, 1, false) == 1;
    c.N = read ? n : 0;
    v[ToolShown::MaxSpindleSpeedLabel].paint = read && n <= c.MaxSpindleSpeed ? Paint::Desc : Paint::Err;
}

void CalcCutConditions(ToolDialogView& v, int changed) {
    // This list and changedValue below must both follow the order of the Cc constants, as changed
    // indexes the two of them.
    constexpr ToolShown kEdits[8] = {ToolShown::MaxSpindleSpeed, ToolShown::SpindleSpeed, ToolShown::CuttingSpeed,
                                     ToolShown::FeedPerTooth,    ToolShown::FeedPerRev,   ToolShown::FeedRate,
                                     ToolShown::CutDepth,        ToolShown::CutWidth};
    if (changed < CcMaxSpeed || changed > CcAe) return;
    CutCondValues c = ValidateToolEdits(v);
    // Must come before changedValue is filled, because it may replace c.N.
    CheckSpindleSpeedLimit(v, c);
    const long double pi = std::numbers::pi_v<long double>;
    const long double d = c.DSpodni, z = c.PocetBritu;
    const long double changedValue[8] = {c.MaxSpindleSpeed, c.N, c.VC, c.Fz, c.Fn, c.Vf, c.Ap, c.Ae};
    if (changed == CcVf) CheckSpindleSpeedLimit(v, c);
    if (changedValue[changed] > 0) {
        v[kEdits[changed]].paint = Paint::EditText;
        switch (changed) {
            case CcN:
                // With d = 10, z = 2, N = 1000 and Fz = 0.05 the cutting speed becomes 31.416 and
                // the feed 100 mm per minute, shown as 1.667 in mm per second.
                if (d > 0 && z > 0) {
                    Write(v, ToolShown::CuttingSpeed, ThreeDecimals(d * pi * c.N / 1000));
                    Write(v, ToolShown::FeedRate, ThreeDecimals(ShownFeed(c.Fz * z * c.N)));
                }
                break;
            case CcVc:
                if (c.N > 0 && d > 0 && z > 0) {
                    // The speed is shown as a whole number, but the feed uses the unrounded one:
                    // Vc = 100 with d = 10 gives 3183 in the field, and Fz = 0.05 with z = 2 a
                    // feed of 318.310, not 318.300.
                    const long double n = c.VC * 1000 / (d * pi);
                    Write(v, ToolShown::SpindleSpeed, std::to_string(static_cast<long long>(std::nearbyint(n))));
                    Write(v, ToolShown::FeedRate, ThreeDecimals(ShownFeed(c.Fz * z * n)));
                }
                break;
            case CcFz:
                if (c.N > 0 && d > 0 && z > 0) {
                    const long double vf = c.Fz * z * c.N;
                    Write(v, ToolShown::FeedPerRev, ThreeDecimals(vf / c.N));
                    Write(v, ToolShown::FeedRate, ThreeDecimals(ShownFeed(vf)));
                }
                break;
            case CcFn:
                if (c.N > 0 && z > 0) {
                    const long double fz = c.Fn / z;
                    Write(v, ToolShown::FeedPerTooth, ThreeDecimals(fz));
                    Write(v, ToolShown::FeedRate, ThreeDecimals(ShownFeed(fz * z * c.N)));
                }
                break;
            case CcVf:
                if (c.N > 0 && z > 0) {
                    // c.Vf is already per minute here: 2 mm per second is 120, which at N = 1000
                    // gives 0.12 per revolution and, with z = 2, 0.06 per tooth.
                    const long double fn = c.Vf / c.N;
                    Write(v, ToolShown::FeedPerTooth, ThreeDecimals(fn / z));
                    Write(v, ToolShown::FeedPerRev, ThreeDecimals(fn));
                }
                break;
            case CcAp:
                // A depth of cut deeper than the cutting edge is not one the
                // tool can take: the typed text stays and its label says so.
                if (d > 0 && c.Brit > 0) {
                    // The comparison is in millimetres, but the number is written back in its own
                    // unit. With d = 12 and an edge of 20, 150 % is 18 and passes, while 200 % is
                    // 24 and does not. The small margin absorbs rounding in the conversion.
                    if (Millimetres(c.Ap, v.Text(ToolShown::CutDepthUnit), d) <= c.Brit + 1e-9L)
                        Write(v, ToolShown::CutDepth, ThreeDecimals(c.Ap));
                    else
                        v[ToolShown::CutDepthLabel].paint = Paint::Err;
                }
                break;
            case CcAe:
                // Engagement beyond the diameter is no engagement at all.
                if (d > 0) {
                    if (Millimetres(c.Ae, v.Text(ToolShown::CutWidthUnit), d) <= d + 1e-9L)
                        Write(v, ToolShown::CutWidth, ThreeDecimals(c.Ae));
                    else
                        v[ToolShown::CutWidthLabel].paint = Paint::Err;
                }
                break;
            // CcMaxSpeed ends up here: nothing is derived from the maximum, it just takes part in
            // the speed checks.
            default:
                break;
        }
    }
    // Repeated because the CcVc case may have written a new spindle speed, which must be held
    // against the maximum too.
    CheckSpindleSpeedLimit(v, c);
}

void RecalcCutConditions(ToolDialogView& v) {
    // The order matters: each round reads the view afresh and so works with texts the earlier
    // rounds wrote, rounded to three decimals or, for the spindle speed, to a whole number.
    for (int changed = CcMaxSpeed; changed <= CcAe; ++changed) CalcCutConditions(v, changed);
}

}  // namespace tolvex
