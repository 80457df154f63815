#include "cam/ToolPages.h"

#include <cmath>
#include <numbers>

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "cam/CutConditions.h"
#include "cam/ToolFieldTakers.h"
#include "cam/ToolPassGrid.h"
#include "cam/ToolPlungePage.h"
#include "cam/ToolTypes.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "config/ValueForms.h"
#include "dialogs/MessageBox.h"

namespace tolvex {
namespace {

constexpr ToolShown kGeoEdits[ToolGeoInputs] = {
    ToolShown::LowerDiameter, ToolShown::CornerRadius, ToolShown::TipAngle, ToolShown::ToolHeight,
    ToolShown::UpperDiameter, ToolShown::EdgeLength,   ToolShown::EdgeCount};
constexpr ToolShown kGeoLabels[ToolGeoInputs] = {
    ToolShown::LowerDiameterLabel, ToolShown::CornerRadiusLabel, ToolShown::TipAngleLabel, ToolShown::ToolHeightLabel,
    ToolShown::UpperDiameterLabel, ToolShown::EdgeLengthLabel,   ToolShown::EdgeCountLabel};
constexpr ToolShown kTechEdits[ToolTechInputs] = {
    ToolShown::MaxSpindlePower, ToolShown::MaxSpindleSpeed, ToolShown::SpindleSpeed,
    ToolShown::CuttingSpeed,    ToolShown::FeedPerTooth,    ToolShown::FeedPerRev,
    ToolShown::FeedRate,        ToolShown::CutDepth,        ToolShown::CutWidth};
constexpr ToolShown kTechLabels[ToolTechInputs] = {
    ToolShown::MaxSpindlePowerLabel, ToolShown::MaxSpindleSpeedLabel, ToolShown::SpindleSpeedLabel,
    ToolShown::CuttingSpeedLabel,    ToolShown::FeedPerToothLabel,    ToolShown::FeedPerRevLabel,
    ToolShown::FeedRateLabel,        ToolShown::CutDepthLabel,        ToolShown::CutWidthLabel};
constexpr ToolShown kObrob[3] = {ToolShown::OrderByObject, ToolShown::OrderByPass, ToolShown::OrderByPassConfirmLast};
constexpr ToolShown kChlaz[4] = {ToolShown::CoolantOff, ToolShown::CoolantAir, ToolShown::CoolantMist,
                                 ToolShown::CoolantLiquid};
constexpr ToolShown kVyjezd[2] = {ToolShown::RetreatRapid, ToolShown::RetreatAtPlungeFeed};
constexpr ToolShown kMillMethod[3] = {ToolShown::MillBothWays, ToolShown::MillClimb, ToolShown::MillConventional};

bool Valid(int n) { return n >= 1 && n <= ToolLayerCount; }
TRTool& Rec(int n) { return Glob.RTool[static_cast<size_t>(n)]; }

// A text field of the record is a short string of at most 255 characters;
// the cut counts characters, so no UTF-8 sequence is split.
std::string Cut255(const std::string& text) {
    const size_t end = CharOffset(text, 256);
    return end == std::string::npos ? text : text.substr(0, end);
}

void Choose(ToolDialogView& v, const ToolShown* buttons, int count, int chosen) {
    for (int i = 0; i < count; ++i) v[buttons[i]].checked = i == chosen;
}

int Chosen(ToolDialogView& v, const ToolShown* buttons, int count, int otherwise) {
    for (int i = 0; i < count; ++i)
        if (v.Checked(buttons[i])) return i;
    return otherwise;
}

// Silent reads of the layer and Info/Geo pages: a field that does not read
// keeps its value.
void TakeSilent(ToolDialogView& v, ToolShown edit, int signRule, long double& field) {
    long double value = 0;
    const std::string& text = v.Text(edit);
    if (text.empty() || ParseNumber(text, value, signRule, false) != 1) return;
    field = value;
}

// Reads of the RezPod and Výstupy pages: a bad number is shown with the
// caption of the field's label and the field keeps its value.
bool TakeShown(ToolDialogView& v, ToolShown edit, ToolShown label, long double& value) {
    const std::string& text = v.Text(edit);
    if (!text.empty() && ParseNumber(text, value, 1, false) == 1) return true;
    ShowMsg(Msg(74) + v.Text(label), MkError, MbOk);
    return false;
}

std::string Whole(long double value) { return std::to_string(TruncFloat(value)); }

long double FeedScale() { return Glob.FeedUnitmmpm == 1 ? 60 : 1; }

void GeoToForm(ToolDialogView& v, const TRTool& t) {
    v[ToolShown::ToolName].text = t.JmNastroje;
    v[ToolShown::ToolMaterial].text = t.MatNastroje;
    v[ToolShown::ToolNumber].text = std::to_string(t.CisloNastroje);
    v[ToolShown::LowerDiameter].text = GeneralNumber(t.SpodniPrumer);
    v[ToolShown::CornerRadius].text = GeneralNumber(t.Radius);
    v[ToolShown::TipAngle].text = GeneralNumber(t.UhelSpicky);
    // The height only serves the tip-angle button; the record never keeps it
    // beyond the dialog, so the edit starts empty.
    v[ToolShown::ToolHeight].text.clear();
    v[ToolShown::UpperDiameter].text = GeneralNumber(t.HorniPrumer);
    v[ToolShown::EdgeLength].text = GeneralNumber(t.DelkaBritu);
    v[ToolShown::EdgeCount].text = std::to_string(t.PocetBritu);
}

void LayerPageToForm(ToolDialogView& v, int n, const TRTool& t) {
    Choose(v, kObrob, 3, t.Obrob);
    v[ToolShown::SpindleRunDown].text = GeneralNumber(t.VretTime);
    Choose(v, kChlaz, 4, t.Chlaz);
    v[ToolShown::CoolantTime].text = GeneralNumber(t.ChlazTime);
    v[ToolShown::CoolantOnTraverse].checked = t.ChlazPrejezd != 0;
    v[ToolShown::LaserUse].checked = t.UseLaser != 0;
    v[ToolShown::LaserTime].text = GeneralNumber(t.LaserTime);
    v[ToolShown::AirBlowUse].checked = t.UseOfuk != 0;
    v[ToolShown::AirBlowTime].text = GeneralNumber(t.OfukTime);
    v[ToolShown::AirBlowCount].text = std::to_string(t.OfukCount);
    Choose(v, kVyjezd, 2, t.VyjezdZapichem);
    v[ToolShown::ClosedWithoutRetreat].checked = t.UzavreneBezVyjezdu != 0;
    MachiningOrderChanged(v);
    v[ToolShown::LayerNote].text = t.Poznamka;
    v[ToolShown::DepthByRapid].text = GeneralNumber(t.HloubkaRychloposuvem);
    v[ToolShown::AngleA].text = GeneralNumber(t.Angle);
    v[ToolShown::LayerColour].index = Glob.Layer[static_cast<size_t>(n)].Color;
}

void FormToLayerPage(ToolDialogView& v, TRTool& t) {
    t.Obrob = static_cast<uint8_t>(Chosen(v, kObrob, 3, t.Obrob));
    TakeNonNegative(v, ToolShown::SpindleRunDown, ToolShown::SpindleRunDownLabel, t.VretTime);
    t.Chlaz = static_cast<uint8_t>(Chosen(v, kChlaz, 4, t.Chlaz));
    TakeNonNegative(v, ToolShown::CoolantTime, ToolShown::CoolantTimeLabel, t.ChlazTime);
    t.ChlazPrejezd = v.Checked(ToolShown::CoolantOnTraverse);
    t.UseLaser = v.Checked(ToolShown::LaserUse);
    TakeNonNegative(v, ToolShown::LaserTime, ToolShown::LaserTimeLabel, t.LaserTime);
    t.UseOfuk = v.Checked(ToolShown::AirBlowUse);
    TakeNonNegative(v, ToolShown::AirBlowTime, ToolShown::AirBlowTimeLabel, t.OfukTime);
    TakeWhole(v, ToolShown::AirBlowCount, ToolShown::AirBlowCountLabel, t.OfukCount, true);
    t.VyjezdZapichem = static_cast<uint8_t>(Chosen(v, kVyjezd, 2, t.VyjezdZapichem));
    t.UzavreneBezVyjezdu = v.Checked(ToolShown::ClosedWithoutRetreat);
    t.Poznamka = Cut255(v.Text(ToolShown::LayerNote));
    TakeNonNegative(v, ToolShown::DepthByRapid, ToolShown::DepthByRapidLabel, t.HloubkaRychloposuvem);
    TakeSilent(v, ToolShown::AngleA, 0, t.Angle);
}

void FormToGeo(ToolDialogView& v, TRTool& t) {
    t.JmNastroje = Cut255(v.Text(ToolShown::ToolName));
    t.MatNastroje = Cut255(v.Text(ToolShown::ToolMaterial));
    TakeWhole(v, ToolShown::ToolNumber, ToolShown::ToolNumberLabel, t.CisloNastroje, true);
    TakeNonNegative(v, ToolShown::LowerDiameter, ToolShown::LowerDiameterLabel, t.SpodniPrumer);
    TakeNonNegative(v, ToolShown::CornerRadius, ToolShown::CornerRadiusLabel, t.Radius);
    TakeNonNegative(v, ToolShown::TipAngle, ToolShown::TipAngleLabel, t.UhelSpicky);
    TakeNonNegative(v, ToolShown::ToolHeight, ToolShown::ToolHeightLabel, t.Vyska);
    TakeNonNegative(v, ToolShown::UpperDiameter, ToolShown::UpperDiameterLabel, t.HorniPrumer);
    TakeNonNegative(v, ToolShown::EdgeLength, ToolShown::EdgeLengthLabel, t.DelkaBritu);
    TakeWhole(v, ToolShown::EdgeCount, ToolShown::EdgeCountLabel, t.PocetBritu, true);
}

std::string UnitText(uint8_t percent) { return percent ? StrToolDlgUnitPct : StrToolDlgUnitMm; }

// One unit toggle: the value between mm and per cent of the diameter.
bool ToggleUnit(ToolDialogView& v, ToolShown edit, ToolShown unitLabel, long double diameter, uint8_t& percent) {
    long double value = 0;
    const std::string& text = v.Text(edit);
    if (text.empty() || ParseNumber(text, value, 0, false) != 1) return false;
    if (percent) {
        v[edit].text = ThreeDecimals(value * diameter / 100);
        percent = 0;
    } else {
        // A diameter of 0 has no per cent: the value would be infinite.
        if (std::fabs(diameter) < 1e-9L) return false;
        v[edit].text = ThreeDecimals(value / (diameter / 100));
        percent = 1;
    }
    v[unitLabel].text = UnitText(percent);
    return true;
}

long double EditValueOr(ToolDialogView& v, ToolShown edit, long double otherwise) {
    long double value = 0;
    const std::string& text = v.Text(edit);
    return !text.empty() && ParseNumber(text, value, 0, false) == 1 ? value : otherwise;
}

}  // namespace

void MachiningOrderChanged(ToolDialogView& v) {
    v[ToolShown::ClosedWithoutRetreat].enabled = v.Checked(ToolShown::OrderByObject);
}

void ShowToolPicture(ToolDialogView& v, int type) {
    v[ToolShown::ToolPicture].picture = StylePicturePath("ImgTool" + std::to_string(type) + ".bmp");
    v[ToolShown::EdgeLengthLabel].text = type == 6 ? StrToolDlgMaxDepth : StrToolDlgEdgeLength;
    const TToolType* t = ToolTypeAt(type);
    v[ToolShown::ToolTypeName].text = t ? t->TypeName : "";
    if (!t) return;
    auto apply = [&v](ToolShown edit, ToolShown label, bool enabled, long double preset, bool whole) {
        v[edit].enabled = enabled;
        v[label].enabled = enabled;
        if (preset >= 0)
            v[edit].text = whole ? Whole(preset) : FloatToTrimStr(preset);
        else if (preset <= -2)
            v[edit].text = StrToolDlgNotAllowed;
    };
    for (int i = 0; i < ToolGeoInputs; ++i)
        apply(kGeoEdits[i], kGeoLabels[i], t->GeoEna[static_cast<size_t>(i)] != 0, t->GeoVal[static_cast<size_t>(i)],
              false);
    for (int i = 0; i < ToolTechInputs; ++i)
        apply(kTechEdits[i], kTechLabels[i], t->TechEna[static_cast<size_t>(i)] != 0,
              t->TechVal[static_cast<size_t>(i)], i <= 2);
}

void ToolTechToForm(ToolDialogState& s, int n) {
    if (!Valid(n)) return;
    ToolDialogView& v = s.view;
    const TMaterial& m = Rec(n).Material;
    v[ToolShown::MaxSpindlePower].text = std::to_string(m.MAXPWR);
    v[ToolShown::MaxSpindleSpeed].text = std::to_string(m.MaxN);
    v[ToolShown::SpindleSpeed].text = std::to_string(m.N);
    v[ToolShown::CuttingSpeed].text = GeneralNumber(m.Vc);
    v[ToolShown::FeedPerTooth].text = GeneralNumber(m.Fz);
    v[ToolShown::FeedPerRev].text = GeneralNumber(m.Fn);
    v[ToolShown::FeedRate].text = GeneralNumber(m.Vf * FeedScale());
    v[ToolShown::CutDepth].text = GeneralNumber(m.Ap);
    v[ToolShown::CutWidth].text = GeneralNumber(m.Ae);
    v[ToolShown::CutDepthUnit].text = UnitText(m.ApPercent);
    v[ToolShown::CutWidthUnit].text = UnitText(m.Aepercent);
    Choose(v, kMillMethod, 3, m.Method);
}

void FormToToolTech(ToolDialogState& s, int n) {
    if (!Valid(n)) return;
    ToolDialogView& v = s.view;
    TMaterial& m = Rec(n).Material;
    long double values[ToolTechInputs] = {};
    int32_t* const whole[3] = {&m.MAXPWR, &m.MaxN, &m.N};
    for (int i = 0; i < ToolTechInputs; ++i) {
        if (!v[kTechEdits[i]].enabled || !TakeShown(v, kTechEdits[i], kTechLabels[i], values[i])) continue;
        switch (i) {
            case 0:
            case 1:
            case 2: TakeWhole(v, kTechEdits[i], kTechLabels[i], *whole[i], false); break;
            case 3: m.Vc = values[i]; break;
            case 4: m.Fz = values[i]; break;
            case 5: m.Fn = values[i]; break;
            case 6: m.Vf = values[i] / FeedScale(); break;
            case 7: m.Ap = values[i]; break;
            default: m.Ae = values[i]; break;
        }
    }
    m.Method = static_cast<uint8_t>(Chosen(v, kMillMethod, 3, m.Method));
}

void ToolOutsToForm(ToolDialogState& s, int n) {
    if (!Valid(n)) return;
    ToolDialogView& v = s.view;
    const TMaterial& m = Rec(n).Material;
    v[ToolShown::OutLaser].checked = m.LaserUse != 0;
    v[ToolShown::OutLaserTime].text = GeneralNumber(m.LaserTime);
    v[ToolShown::OutCoolantType].index = m.CoolantType;
    v[ToolShown::OutCoolantTime].text = GeneralNumber(m.CoolantTime);
    v[ToolShown::OutCoolantOnTraverse].checked = m.CoolantRapid != 0;
    v[ToolShown::OutAirBlow].checked = m.OfukUse != 0;
    v[ToolShown::OutAirBlowCount].text = std::to_string(m.OfukCount);
    v[ToolShown::OutAirBlowTime].text = GeneralNumber(m.OfukTime);
}

void FormToToolOuts(ToolDialogState& s, int n) {
    if (!Valid(n)) return;
    ToolDialogView& v = s.view;
    TMaterial& m = Rec(n).Material;
    long double value = 0;
    m.LaserUse = v.Checked(ToolShown::OutLaser);
    if (TakeShown(v, ToolShown::OutLaserTime, ToolShown::OutLaserTimeLabel, value)) m.LaserTime = TruncFloat(value);
    const int coolant = v[ToolShown::OutCoolantType].index;
    if (coolant >= 0 && coolant <= 3) m.CoolantType = static_cast<uint8_t>(coolant);
    if (TakeShown(v, ToolShown::OutCoolantTime, ToolShown::OutCoolantTimeLabel, value))
        m.CoolantTime = TruncFloat(value);
    m.CoolantRapid = v.Checked(ToolShown::OutCoolantOnTraverse);
    m.OfukUse = v.Checked(ToolShown::OutAirBlow);
    if (TakeShown(v, ToolShown::OutAirBlowCount, ToolShown::OutAirBlowCountLabel, value))
        TakeWhole(v, ToolShown::OutAirBlowCount, ToolShown::OutAirBlowCountLabel, m.OfukCount, false);
    if (TakeShown(v, ToolShown::OutAirBlowTime, ToolShown::OutAirBlowTimeLabel, value)) m.OfukTime = TruncFloat(value);
}

void LayerToForm(ToolDialogState& s, int n, bool full) {
    if (!Valid(n)) return;
    const TRTool& t = Rec(n);
    ToolDialogView& v = s.view;
    GeoToForm(v, t);
    if (full) {
        LayerPageToForm(v, n, t);
        v[ToolShown::ToolPage].index = 0;  // "Info/Geo"
        s.plungeClass = 0;
        v[ToolShown::PlungeClassTab].index = 0;
        PassesToGrid(n, v.grid);
        ToolTechToForm(s, n);
        ToolPlungeToForm(s, n, 0);
        ToolOutsToForm(s, n);
    }
    // The type decides last: its presets stand over what the record held.
    ShowToolPicture(v, t.ToolTypeIndex);
}

void FormToLayer(ToolDialogState& s, int n, bool full) {
    if (!Valid(n)) return;
    TRTool& t = Rec(n);
    FormToGeo(s.view, t);
    if (full) {
        FormToLayerPage(s.view, t);
        GridToPasses(n, s.view.grid);
    }
    FormToToolTech(s, n);
    FormToToolPlunge(s, n, s.plungeClass);
    FormToToolOuts(s, n);
}

bool TipAngle(long double dh, long double ds, long double radius, long double height, long double& angle) {
    if (dh / 2 - ds / 2 - radius < -1e-6L) return false;
    const long double pi = std::numbers::pi_v<long double>;
    const long double a = (dh - ds) / 2, c = height - radius;
    const long double l = std::sqrt(a * a + c * c);
    long double d = 0;
    if (std::fabs(a) > 1e-6L || std::fabs(c) > 1e-6L) {
        d = std::atan2(c, a);
        if (d < 0) d += 2 * pi;
    }
    // A corner radius beyond the flank's length has no tangent: no angle.
    if (l * l - radius * radius < 0) return false;
    const long double e = std::sqrt(l * l - radius * radius);
    const long double f = e > 0 ? std::atan(radius / e) : pi / 2;
    angle = std::nearbyint((pi / 2 - d - f) * 20 * 180 / pi) / 10;
    return true;
}

void TipAngleFromHeight(ToolDialogState& s, int n) {
    if (!Valid(n)) return;
    FormToLayer(s, n, false);
    const TRTool& t = Rec(n);
    long double angle = 0;
    if (TipAngle(t.HorniPrumer, t.SpodniPrumer, t.Radius, t.Vyska, angle))
        s.view[ToolShown::TipAngle].text = GeneralNumber(angle);
}

void ToggleApUnits(ToolDialogState& s) {
    ToggleUnit(s.view, ToolShown::CutDepth, ToolShown::CutDepthUnit, EditValueOr(s.view, ToolShown::LowerDiameter, 0),
               Rec(s.Layer()).Material.ApPercent);
}

void ToggleAeUnits(ToolDialogState& s) {
    ToggleUnit(s.view, ToolShown::CutWidth, ToolShown::CutWidthUnit, EditValueOr(s.view, ToolShown::LowerDiameter, 0),
               Rec(s.Layer()).Material.Aepercent);
}

void ToggleSpiralRadUnits(ToolDialogState& s) {
    TRTool& t = Rec(s.Layer());
    const int cls = s.plungeClass;
    if (cls < 0 || cls >= PlungeClassCount) return;
    if (ToggleUnit(s.view, ToolShown::HelixD1, ToolShown::HelixD1Unit, t.SpodniPrumer,
                   t.Material.Plunges[static_cast<size_t>(cls)].SpiralRadPercent))
        UpdateHoleDiameter(s.view);
}

}  // namespace tolvex
