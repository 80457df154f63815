/*
 * Moves the plunge strategy of one tool layer and object class between the global tool record and
 * the dialog's controls, and keeps those controls consistent while the operator clicks. Loading
 * fills the controls and remembers the loaded method in the dialog state; storing reads the
 * controls back into the record. A class change runs both, storing under the class being left
 * before the new one is loaded. Until a store the controls alone hold the pending values, so a
 * method click does not touch the record. The two helix diameters are derived from each other
 * through the tool's lower diameter.
 */
#include "cam/ToolPlungePage.h"

#include "base/Numbers.h"
#include "cam/ToolFieldTakers.h"
#include "cam/ToolPassGrid.h"
#include "cam/ToolTypes.h"
#include "config/Glob.h"
#include "config/StylePaths.h"

namespace tolvex {
namespace {

constexpr int kMethods = 4;
// Indexed by method number, in the same order as the boxes and the columns of the table below.
// That index is what the record stores as Method, so reordering one table would change the meaning
// of stored strategies.
constexpr ToolShown kMethodButtons[kMethods] = {ToolShown::PlungeVertical, ToolShown::PlungeTangential,
                                                ToolShown::PlungeRamp, ToolShown::PlungeHelix};
constexpr ToolShown kMethodBoxes[kMethods] = {ToolShown::VerticalGroup, ToolShown::TangentialGroup,
                                              ToolShown::RampGroup, ToolShown::HelixGroup};

// vertical, tangential, ramp, helix by class 0..5
constexpr bool kOffered[PlungeClassCount][kMethods] = {
    {true, false, false, true}, {true, false, true, true}, {true, true, true, true},
    {true, false, true, true},  {true, true, true, true},   {true, false, true, false},
};

bool ValidClass(int c) { return c >= 0 && c < PlungeClassCount; }
bool ValidLayer(int n) { return n >= 1 && n <= ToolLayerCount; }

// Does no range check of its own. The reference points into the global record, so a write through
// it takes effect at once.
RToolPlunge& PlungeOf(int n, int objectClass) {
    return Glob.RTool[static_cast<size_t>(n)].Material.Plunges[static_cast<size_t>(objectClass)];
}

// False for empty text or text that does not parse. A signRule of 1 refuses negative numbers, 0
// accepts either sign and leaves the range to the caller.
bool Read(ToolDialogView& v, ToolShown edit, int signRule, long double& value) {
    const std::string& text = v.Text(edit);
    return !text.empty() && ParseNumber(text, value, signRule, false) == 1;
}

void ShowOnlyBox(ToolDialogView& v, int method) {
    for (int i = 0; i < kMethods; ++i) v[kMethodBoxes[i]].visible = i == method;
}

void SetVisible(ToolDialogView& v, std::initializer_list<ToolShown> names, bool visible) {
    for (ToolShown name : names) v[name].visible = visible;
}

// The unit label's text is itself the state: the diameter conversions read it, so it must be set
// before they run.
bool PercentShown(ToolDialogView& v) { return v.Text(ToolShown::HelixD1Unit) == StrToolDlgUnitPct; }

}  // namespace

// The range tests come first and guard the table index. Ramp (2) is offered for class 1 but not
// for class 0, and method 4 gives false for every class.
bool PlungeMethodOffered(int objectClass, int method) {
    return ValidClass(objectClass) && method >= 0 && method < kMethods && kOffered[objectClass][method];
}

// The order matters towards the end: the hole diameter reads the D1 text, its unit and the lower
// diameter, and the helix picture for points reads the upward box, so those controls are filled
// first.
void ToolPlungeToForm(ToolDialogState& s, int n, int objectClass) {
    if (!ValidLayer(n) || !ValidClass(objectClass)) return;
    ToolDialogView& v = s.view;
    const RToolPlunge& p = PlungeOf(n, objectClass);
    for (int i = 0; i < kMethods; ++i) {
        v[kMethodButtons[i]].enabled = kOffered[objectClass][i];
        v[kMethodButtons[i]].checked = i == p.Method;
    }
    ShowOnlyBox(v, p.Method);
    v[ToolShown::PlungeFeedInPercent].checked = p.FeedPercent != 0;
    v[ToolShown::PlungeFeedAsSpeed].checked = p.FeedPercent == 0;
    // One edit box serves two stored feeds; the percent flag chooses which is shown.
    v[ToolShown::PlungeFeed].text = GeneralNumber(p.FeedPercent ? p.FeedPct : p.FeedTime);
    v[ToolShown::RampAngle].text = GeneralNumber(p.RampAngle);
    v[ToolShown::RampLength].text = GeneralNumber(p.RampLength);
    v[ToolShown::HelixPitch].text = GeneralNumber(p.SpiralPitch);
    v[ToolShown::HelixAngle].text = GeneralNumber(p.SpiralAngle);
    v[ToolShown::HelixD1].text = GeneralNumber(p.SpiralRad);
    v[ToolShown::HelixD1Unit].text = p.SpiralRadPercent ? StrToolDlgUnitPct : StrToolDlgUnitMm;
    // The record keeps the downward direction while the box shows the upward one, so the value is
    // inverted here and again when storing.
    v[ToolShown::HelixUpward].checked = p.SpiralDownStep == 0;
    v[ToolShown::HelixLeftHanded].checked = p.SpiralLeft != 0;
    v[ToolShown::TangentRadius].text = GeneralNumber(p.TangRad);
    v[ToolShown::TangentAngle].text = GeneralNumber(p.TangAngle);
    v[ToolShown::TangentIn].checked = p.TangEntry != 0;
    v[ToolShown::TangentOut].checked = p.TangExit != 0;
    v[ToolShown::TangentFromCentre].checked = p.TangCenter != 0;
    UpdateHoleDiameter(v);
    // The picture of another layer or class would stay otherwise.
    ShowPlungePicture(v, objectClass, p.Method);
    // Comes after the button loop, which enables tangential for classes 2 and 4. A stored
    // tangential method still shows as checked.
    v[ToolShown::PlungeTangential].enabled = false;
    s.plungeMethod = p.Method;
}

void FormToToolPlunge(ToolDialogState& s, int n, int objectClass) {
    if (!ValidLayer(n) || !ValidClass(objectClass)) return;
    ToolDialogView& v = s.view;
    RToolPlunge& p = PlungeOf(n, objectClass);
    // With no button checked, the stored method stays as it was.
    for (int i = 0; i < kMethods; ++i)
        if (v.Checked(kMethodButtons[i])) p.Method = static_cast<uint8_t>(i);
    // Must be set before the feed is taken, since it selects both the caption and the field that
    // receives the number. The feed of the other unit keeps its value.
    p.FeedPercent = v.Checked(ToolShown::PlungeFeedInPercent);
    // The plunge feed is captioned by the choice of its unit.
    TakeNonNegative(v, ToolShown::PlungeFeed,
                    p.FeedPercent ? ToolShown::PlungeFeedInPercent : ToolShown::PlungeFeedAsSpeed,
                    p.FeedPercent ? p.FeedPct : p.FeedTime);
    TakePositive(v, ToolShown::RampAngle, ToolShown::RampAngleLabel, p.RampAngle);
    TakePositive(v, ToolShown::HelixPitch, ToolShown::HelixPitchLabel, p.SpiralPitch);
    TakePositive(v, ToolShown::HelixAngle, ToolShown::HelixAngleLabel, p.SpiralAngle);
    TakePositive(v, ToolShown::HelixD1, ToolShown::HelixD1Label, p.SpiralRad);
    TakeNonNegative(v, ToolShown::RampLength, ToolShown::RampLengthLabel, p.RampLength);
    // The plunges' section keeps the tangent's radius and angle at 0 or more.
    TakeNonNegative(v, ToolShown::TangentRadius, ToolShown::TangentRadiusLabel, p.TangRad);
    TakeNonNegative(v, ToolShown::TangentAngle, ToolShown::TangentAngleLabel, p.TangAngle);
    p.SpiralDownStep = !v.Checked(ToolShown::HelixUpward);
    p.SpiralLeft = v.Checked(ToolShown::HelixLeftHanded);
    p.TangEntry = v.Checked(ToolShown::TangentIn);
    p.TangExit = v.Checked(ToolShown::TangentOut);
    p.TangCenter = v.Checked(ToolShown::TangentFromCentre);
}

// The remembered method is the one last loaded, not the one last clicked, and it is not updated
// here. After loading a vertical strategy the operator can therefore switch between methods
// freely, while a loaded tangential one has its button checked again and the box and picture left
// alone.
void SetPlunge(ToolDialogState& s, int method) {
    ToolDialogView& v = s.view;
    if (method < 0 || method >= kMethods) return;
    if (s.plungeMethod == 1) {
        for (int i = 0; i < kMethods; ++i) v[kMethodButtons[i]].checked = i == 1;
        return;
    }
    for (int i = 0; i < kMethods; ++i) v[kMethodButtons[i]].checked = i == method;
    ShowOnlyBox(v, method);
    ShowPlungePicture(v, s.plungeClass, method);
    UpdateHoleDiameter(v);
    v[ToolShown::PlungeTangential].enabled = false;
    v[ToolShown::TangentialGroup].visible = false;
}

void PlungeClassChanged(ToolDialogState& s, int newClass) {
    if (!ValidClass(newClass)) return;
    const int n = s.Layer();
    // Has to run while the controls still hold the old class's values and the state still names
    // that class; loading first would overwrite them unsaved.
    FormToToolPlunge(s, n, s.plungeClass);
    ToolPlungeToForm(s, n, newClass);
    s.plungeClass = newClass;
    s.view[ToolShown::PlungeClassTab].index = newClass;
    const RToolPlunge& p = PlungeOf(n, newClass);
    ShowPlungePicture(s.view, newClass, p.Method);
    // The tool type's own flags replace the enabling that loading took from the fixed table.
    // Without a type entry the table's result stands.
    if (const TToolType* type = ToolTypeAt(Glob.RTool[static_cast<size_t>(n)].ToolTypeIndex)) {
        // A copy, because PlungeAllowed hands out a writable reference into the type and the
        // catalogue entry is const here.
        TToolType flags = *type;
        for (int i = 0; i < kMethods; ++i) s.view[kMethodButtons[i]].enabled = PlungeAllowed(flags, i, newClass) != 0;
    }
    s.plungeMethod = p.Method;
    // The loop above may have enabled this button again from the type's flags.
    s.view[ToolShown::PlungeTangential].enabled = false;
}

void ShowPlungePicture(ToolDialogView& v, int objectClass, int method) {
    static constexpr const char* kPlain[3] = {"ImgPlungeVert.bmp", "ImgPlungeTang.bmp", "ImgPlungeRamp.bmp"};
    if (method >= 0 && method < 3) {
        v[ToolShown::PlungePicture].picture = StylePicturePath(kPlain[method]);
        return;
    }
    if (method != 3) return;
    // The helix controls fall into three groups, since classes need different ones: points use D1
    // with the rest, closed contours and pocket finishing only the angle, pocket roughing D1 and
    // the angle.
    const auto d1 = {ToolShown::HelixD1, ToolShown::HelixD1Label, ToolShown::HelixD1Unit};
    const auto rest = {ToolShown::HoleD2, ToolShown::HoleD2Label, ToolShown::HelixPitch, ToolShown::HelixPitchLabel,
                       ToolShown::HelixUpward, ToolShown::HelixLeftHanded};
    const auto angle = {ToolShown::HelixAngle, ToolShown::HelixAngleLabel};
    switch (objectClass) {
        case 0:
            v[ToolShown::PlungePicture].picture = StylePicturePath(
                v.Checked(ToolShown::HelixUpward) ? "ImgPlungeHelixUpPoint.bmp" : "ImgPlungeHelixDnPoint.bmp");
            SetVisible(v, d1, true);
            SetVisible(v, rest, true);
            SetVisible(v, angle, false);
            break;
        case 2:
        case 4:
            v[ToolShown::PlungePicture].picture = StylePicturePath("ImgPlungeHelixCont.bmp");
            SetVisible(v, angle, true);
            SetVisible(v, d1, false);
            SetVisible(v, rest, false);
            break;
        case 3:
            v[ToolShown::PlungePicture].picture = StylePicturePath("ImgPlungeHelixPock.bmp");
            SetVisible(v, d1, true);
            SetVisible(v, angle, true);
            SetVisible(v, rest, false);
            break;
        default:
            break;  // open contours and surfaces have no helix picture
    }
}

// D2 is D1 plus the lower diameter. With a 10 mm tool, 60 per cent gives 10 * 60 / 100 = 6 mm and
// D2 = 16. If D1 is unreadable or not positive, its label is painted as an error and D2 keeps its
// old text.
void UpdateHoleDiameter(ToolDialogView& v) {
    long double d1 = 0, ds = 0;
    if (!Read(v, ToolShown::HelixD1, 0, d1) || d1 <= 0 || !Read(v, ToolShown::LowerDiameter, 0, ds)) {
        v[ToolShown::HelixD1Label].paint = Paint::Err;
        return;
    }
    // In per cent D1 is a share of the tool's diameter, as its unit toggle
    // takes it.
    const long double d1mm = PercentShown(v) ? ds * d1 / 100 : d1;
    v[ToolShown::HoleD2].text = ThreeDecimals(d1mm + ds);
    v[ToolShown::HelixD1Label].paint = Paint::Desc;
}

void HoleDiameterTyped(ToolDialogView& v) {
    long double d2 = 0, ds = 0;
    // D2 must exceed the tool's diameter, or D1 would be zero or negative. In per cent the
    // diameter is also the divisor, so it has to be positive.
    if (!Read(v, ToolShown::HoleD2, 1, d2) || !Read(v, ToolShown::LowerDiameter, 0, ds) || d2 - ds <= 0 ||
        (PercentShown(v) && ds <= 0)) {
        v[ToolShown::HoleD2Label].paint = Paint::Err;
        return;
    }
    // The inverse of the step above: with a 10 mm tool, D2 = 16 gives (16 - 10) / (10 / 100) = 60
    // per cent, or 6 in mm. D1 is rounded to three decimals, so converting back may differ
    // slightly from the D2 typed.
    v[ToolShown::HelixD1].text = ThreeDecimals(PercentShown(v) ? (d2 - ds) / (ds / 100) : d2 - ds);
    v[ToolShown::HoleD2Label].paint = Paint::Desc;
}

}  // namespace tolvex
