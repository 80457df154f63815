// Rows of the page "Sensory": the movable and the fixed tool-length sensor
// and which of them the machine uses.
#include <algorithm>
#include <cmath>

#include "comm/units/DeviceDetect.h"
#include "comm/units/UnitRegisters.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

const char* const kAxes[4] = {"X", "Y", "Z", "A"};

// The main unit's register that holds the movable sensor's thickness.
constexpr uint8_t SensorThicknessRegister = 5;

TSettingRow Number(const std::string& control, const std::string& key, int sign = NotNegative) {
    return Row(control, key, Shown::F).Message().Sign(sign);
}

// The fixed sensor's start lies anywhere with an automatic changer (it may
// stand in the magazine); otherwise like a position of the machine.
TSettingRow FixedStart(int axis) {
    const std::string key = std::string("PevnySensStart") + kAxes[axis];
    TSettingRow row = Number("EditPevnySensStart" + std::string(kAxes[axis]), key);
    const FieldRef field = FieldOf(row);
    return row.TakeBy([field, axis](const TControlValue& c) {
        const int sign = ChangerInPass() ? AnySign : axis == 2 ? NotPositive : NotNegative;
        return TakeNumber(c.text, field, sign, true);
    });
}

// The four buttons are k = 1 for the movable sensor plus 2 for the fixed
// one; they are taken back together, after the rows (AfterSensors).
const char* const kUseButtons[4] = {"RBtnNoSensor", "RBtnPohybSens", "RBtnPevnySens", "RBtnObaSens"};

TSettingRow SensorUse(int k) {
    return Row(kUseButtons[k], "PohybSensUse", Shown::B)
        .FillBy([k](TControlValue& c) {
            c.checked = (Glob.RSens[SensMovable].Use ? 1 : 0) + (Glob.RSens[SensFixed].Use ? 2 : 0) == k;
        })
        .TakeBy([](const TControlValue&) { return Taken::Kept; });
}

bool Checked(const TConfigControls& controls, const char* name) {
    const auto it = controls.find(name);
    return it != controls.end() && it->second.checked;
}

TSettingRows MakeRows() {
    TSettingRows rows;
    const int startSigns[4] = {NotNegative, NotNegative, NotPositive, AnySign};
    for (int a = 0; a < 4; ++a)
        rows.push_back(Number(std::string("EditPohybSensStart") + kAxes[a], std::string("PohybSensStart") + kAxes[a],
                              startSigns[a]));
    for (int a = 0; a < 4; ++a)
        rows.push_back(Row(std::string("ChBoxSenzMobUse") + kAxes[a], std::string("PohybSensUse") + kAxes[a], Shown::B));
    rows.push_back(Number("EditPohybSensThick", "PohybSensThick"));
    rows.push_back(Number("EditPohybVsens", "PohybSensVsens"));
    rows.push_back(Number("EditPohybLim", "PohybSensMeaLim"));
    rows.push_back(Row("ChBoxPohybTlac", "PohybSensTlac", Shown::B));
    rows.push_back(Row("ChBoxPohybAutoPos", "PohybSensAuto", Shown::B));
    rows.push_back(Number("EditPevnyLim", "PevnySensMeaLim"));
    for (int a = 0; a < 3; ++a) rows.push_back(FixedStart(a));
    rows.push_back(Number("EditPevnySensStartA", "PevnySensStartA", AnySign));
    for (int a = 0; a < 4; ++a)
        rows.push_back(Row(std::string("ChBoxSenzStatUse") + kAxes[a], std::string("PevnySensUse") + kAxes[a], Shown::B));
    rows.push_back(Number("EditPevnyVsens", "PevnySensVsens"));
    rows.push_back(Row("ChBoxPevnyTlac", "PevnySensTlac", Shown::B));
    rows.push_back(Row("ChBoxPevnyAutoMea", "PevnySensAuto", Shown::B));
    rows.push_back(Row("ChBoxPevnyvzasobniku", "PevnySensInToolMag", Shown::B));
    for (int k = 0; k < 4; ++k) rows.push_back(SensorUse(k));
    return rows;
}

}  // namespace

const TSettingRows& SensorRows() {
    static const TSettingRows rows = MakeRows();
    return rows;
}

void FillSensorInfo(TConfigControls& controls) {
    const TRSens& movable = Glob.RSens[SensMovable];
    const TRSens& fixed = Glob.RSens[SensFixed];
    controls["LabSens1MeaCnt"].text = StrSensMeaCount + ":" + std::to_string(movable.SensMeaCount);
    controls["LabSens2MeaCnt"].text = StrSensMeaCount + ":" + std::to_string(fixed.SensMeaCount);
    controls["LabSens1Date"].text = StrSensProdDate + ":" + movable.SensProdDate;
    controls["LabSens2Date"].text = StrSensProdDate + ":" + fixed.SensProdDate;
}

void AfterSensors(const TConfigControls& controls) {
    TRSens& movable = Glob.RSens[SensMovable];
    TRSens& fixed = Glob.RSens[SensFixed];
    // Only the fixed sensor can stand in the magazine.
    movable.InToolMag = 0;
    movable.Use = Checked(controls, kUseButtons[1]) || Checked(controls, kUseButtons[3]) ? 1 : 0;
    fixed.Use = Checked(controls, kUseButtons[2]) || Checked(controls, kUseButtons[3]) ? 1 : 0;
    if (AccessoryDetectFeature) {
        const long double microns = std::min(std::trunc(movable.Thick * 1000), 2147483647.0L);
        WriteRegister24Cfg(SensorThicknessRegister, static_cast<int32_t>(microns));
    }
}

}  // namespace tolvex
