#include "cam/ToolPlungePage.h"

#include "base/Numbers.h"
#include "cam/ToolPassGrid.h"
#include "cam/ToolTypes.h"
#include "config/Glob.h"
#include "config/StylePaths.h"

namespace tolvex {
namespace {

constexpr int kMethods = 4;
constexpr const char* kMethodButtons[kMethods] = {"RbtnToolVert", "RbtnToolTang", "RbtnToolRamp", "RbtnToolSpiral"};
constexpr const char* kMethodBoxes[kMethods] = {"GrBoxToolVert", "GrBoxToolTang", "GrBoxToolRamp", "GrBoxToolSpiral"};

// vertical, tangential, ramp, helix by class 0..5
constexpr bool kOffered[PlungeClassCount][kMethods] = {
    {true, false, false, true}, {true, false, true, true}, {true, true, true, true},
    {true, false, true, true},  {true, true, true, true},   {true, false, true, false},
};

bool ValidClass(int c) { return c >= 0 && c < PlungeClassCount; }
bool ValidLayer(int n) { return n >= 1 && n <= ToolLayerCount; }

RToolPlunge& PlungeOf(int n, int objectClass) {
    return Glob.RTool[static_cast<size_t>(n)].Material.Plunges[static_cast<size_t>(objectClass)];
}

bool Read(ToolDialogView& v, const char* edit, int signRule, long double& value) {
    const std::string& text = v.Text(edit);
    return !text.empty() && ParseNumber(text, value, signRule, false) == 1;
}

void ShowOnlyBox(ToolDialogView& v, int method) {
    for (int i = 0; i < kMethods; ++i) v[kMethodBoxes[i]].visible = i == method;
}

void SetVisible(ToolDialogView& v, std::initializer_list<const char*> names, bool visible) {
    for (const char* name : names) v[name].visible = visible;
}

bool PercentShown(ToolDialogView& v) { return v.Text("LabToolSpiralRadUnits") == StrToolDlgUnitPct; }

}  // namespace

bool PlungeMethodOffered(int objectClass, int method) {
    return ValidClass(objectClass) && method >= 0 && method < kMethods && kOffered[objectClass][method];
}

void ToolPlungeToForm(ToolDialogState& s, int n, int objectClass) {
    if (!ValidLayer(n) || !ValidClass(objectClass)) return;
    ToolDialogView& v = s.view;
    const RToolPlunge& p = PlungeOf(n, objectClass);
    for (int i = 0; i < kMethods; ++i) {
        v[kMethodButtons[i]].enabled = kOffered[objectClass][i];
        v[kMethodButtons[i]].checked = i == p.Method;
    }
    ShowOnlyBox(v, p.Method);
    v["RbtnToolFeedpercent"].checked = p.FeedPercent != 0;
    v["RbtnToolFeedTime"].checked = p.FeedPercent == 0;
    v["EditToolPlungeFeed"].text = GeneralNumber(p.FeedPercent ? p.FeedPct : p.FeedTime);
    v["EditToolRampAngle"].text = GeneralNumber(p.RampAngle);
    v["EditToolRampLength"].text = GeneralNumber(p.RampLength);
    v["EditToolSpiralPitch"].text = GeneralNumber(p.SpiralPitch);
    v["EditToolSpiralAngle"].text = GeneralNumber(p.SpiralAngle);
    v["EditToolSpiralRad"].text = GeneralNumber(p.SpiralRad);
    v["LabToolSpiralRadUnits"].text = p.SpiralRadPercent ? StrToolDlgUnitPct : StrToolDlgUnitMm;
    v["ChBoxToolSpiralUpward"].checked = p.SpiralDownStep == 0;
    v["ChBoxToolSpiralLeft"].checked = p.SpiralLeft != 0;
    v["EditTangRad"].text = GeneralNumber(p.TangRad);
    v["EditTangAngle"].text = GeneralNumber(p.TangAngle);
    v["ChBoxTgIn"].checked = p.TangEntry != 0;
    v["ChBoxTgOut"].checked = p.TangExit != 0;
    v["ChBoxFromCenter"].checked = p.TangCenter != 0;
    UpdateHoleDiameter(v);
    // The picture of another layer or class would stay otherwise.
    ShowPlungePicture(v, objectClass, p.Method);
    v["RbtnToolTang"].enabled = false;
    s.plungeMethod = p.Method;
}

void FormToToolPlunge(ToolDialogState& s, int n, int objectClass) {
    if (!ValidLayer(n) || !ValidClass(objectClass)) return;
    ToolDialogView& v = s.view;
    RToolPlunge& p = PlungeOf(n, objectClass);
    for (int i = 0; i < kMethods; ++i)
        if (v.Checked(kMethodButtons[i])) p.Method = static_cast<uint8_t>(i);
    p.FeedPercent = v.Checked("RbtnToolFeedpercent");
    long double value = 0;
    if (Read(v, "EditToolPlungeFeed", 1, value)) (p.FeedPercent ? p.FeedPct : p.FeedTime) = value;
    if (Read(v, "EditToolRampAngle", 0, value) && value > 0) p.RampAngle = value;
    if (Read(v, "EditToolSpiralPitch", 0, value) && value > 0) p.SpiralPitch = value;
    if (Read(v, "EditToolSpiralAngle", 0, value) && value > 0) p.SpiralAngle = value;
    if (Read(v, "EditToolSpiralRad", 0, value) && value > 0) p.SpiralRad = value;
    if (Read(v, "EditToolRampLength", 1, value)) p.RampLength = value;
    if (Read(v, "EditTangRad", 0, value)) p.TangRad = value;
    if (Read(v, "EditTangAngle", 0, value)) p.TangAngle = value;
    p.SpiralDownStep = !v.Checked("ChBoxToolSpiralUpward");
    p.SpiralLeft = v.Checked("ChBoxToolSpiralLeft");
    p.TangEntry = v.Checked("ChBoxTgIn");
    p.TangExit = v.Checked("ChBoxTgOut");
    p.TangCenter = v.Checked("ChBoxFromCenter");
}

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
    v["RbtnToolTang"].enabled = false;
    v["GrBoxToolTang"].visible = false;
}

void PlungeClassChanged(ToolDialogState& s, int newClass) {
    if (!ValidClass(newClass)) return;
    const int n = s.Layer();
    FormToToolPlunge(s, n, s.plungeClass);
    ToolPlungeToForm(s, n, newClass);
    s.plungeClass = newClass;
    s.view["TabControlToolPlunge"].index = newClass;
    const RToolPlunge& p = PlungeOf(n, newClass);
    ShowPlungePicture(s.view, newClass, p.Method);
    if (const TToolType* type = ToolTypeAt(Glob.RTool[static_cast<size_t>(n)].ToolTypeIndex)) {
        TToolType flags = *type;
        for (int i = 0; i < kMethods; ++i) s.view[kMethodButtons[i]].enabled = PlungeAllowed(flags, i, newClass) != 0;
    }
    s.plungeMethod = p.Method;
    s.view["RbtnToolTang"].enabled = false;
}

void ShowPlungePicture(ToolDialogView& v, int objectClass, int method) {
    static constexpr const char* kPlain[3] = {"ImgPlungeVert.bmp", "ImgPlungeTang.bmp", "ImgPlungeRamp.bmp"};
    if (method >= 0 && method < 3) {
        v["ImgToolPlunge"].picture = StylePicturePath(kPlain[method]);
        return;
    }
    if (method != 3) return;
    const auto d1 = {"EditToolSpiralRad", "LabToolSpiralRad", "LabToolSpiralRadUnits"};
    const auto rest = {"EditToolHoleRad", "LabToolHoleRad", "EditToolSpiralPitch", "LabToolSpiralPitch",
                       "ChBoxToolSpiralUpward", "ChBoxToolSpiralLeft"};
    const auto angle = {"EditToolSpiralAngle", "LabToolSpiralAngle"};
    switch (objectClass) {
        case 0:
            v["ImgToolPlunge"].picture = StylePicturePath(
                v.Checked("ChBoxToolSpiralUpward") ? "ImgPlungeHelixUpPoint.bmp" : "ImgPlungeHelixDnPoint.bmp");
            SetVisible(v, d1, true);
            SetVisible(v, rest, true);
            SetVisible(v, angle, false);
            break;
        case 2:
        case 4:
            v["ImgToolPlunge"].picture = StylePicturePath("ImgPlungeHelixCont.bmp");
            SetVisible(v, angle, true);
            SetVisible(v, d1, false);
            SetVisible(v, rest, false);
            break;
        case 3:
            v["ImgToolPlunge"].picture = StylePicturePath("ImgPlungeHelixPock.bmp");
            SetVisible(v, d1, true);
            SetVisible(v, angle, true);
            SetVisible(v, rest, false);
            break;
        default:
            break;  // open contours and surfaces have no helix picture
    }
}

void UpdateHoleDiameter(ToolDialogView& v) {
    long double d1 = 0, ds = 0;
    if (!Read(v, "EditToolSpiralRad", 0, d1) || d1 <= 0 || !Read(v, "EditToolDSpodni", 0, ds)) {
        v["LabToolSpiralRad"].paint = Paint::Err;
        return;
    }
    // In per cent D1 is a share of the tool's diameter, as its unit toggle
    // takes it.
    const long double d1mm = PercentShown(v) ? ds * d1 / 100 : d1;
    v["EditToolHoleRad"].text = ThreeDecimals(d1mm + ds);
    v["LabToolSpiralRad"].paint = Paint::Desc;
}

void HoleDiameterTyped(ToolDialogView& v) {
    long double d2 = 0, ds = 0;
    if (!Read(v, "EditToolHoleRad", 1, d2) || !Read(v, "EditToolDSpodni", 0, ds) || d2 - ds <= 0 ||
        (PercentShown(v) && ds <= 0)) {
        v["LabToolHoleRad"].paint = Paint::Err;
        return;
    }
    v["EditToolSpiralRad"].text = ThreeDecimals(PercentShown(v) ? (d2 - ds) / (ds / 100) : d2 - ds);
    v["LabToolHoleRad"].paint = Paint::Desc;
}

}  // namespace tolvex
