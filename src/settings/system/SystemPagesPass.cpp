// Where the two passes walk the pages of the DIO units, the drivers, the
// PLC settings and "Ostatní", and the lists and headings the opening writes.
#include <string>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "lang/ConfigPageTexts.h"
#include "lang/DioFuncNames.h"
#include "machine/io/AioSetup.h"
#include "machine/io/DioSetup.h"
#include "settings/ConfigWindowSteps.h"
#include "settings/RestartNotice.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// The driver's currents: 32 steps of 4.4 A / 32.
constexpr int DriverCurrents = 32;
constexpr long double DriverFullCurrent = 4.4L;

void SetItems(TControlValue& c, const std::vector<std::string>& items) {
    if (c.items != items) c.items = items, c.index = -1;
}

void DioGridHeadings(TControlValue& grid) {
    const std::string titles[] = {StrIONum, StrIOState, StrIOName, StrIOPolarity, StrIOAlrm1, StrIOAlrm2, "Test"};
    for (int col = 0; col < DioGridCols; ++col) SetCell(grid, 0, col, titles[col]);
    for (int i = 0; i < DioGridRows - 1; ++i) SetCell(grid, i + 1, 0, std::to_string(i));
}

std::vector<std::string> DriverCurrentItems() {
    std::vector<std::string> items;
    for (int i = 1; i <= DriverCurrents; ++i) {
        std::string text;
        for (char ch : FormatFixed3(i * DriverFullCurrent / DriverCurrents))
            if (ch != ' ') text += ch;
        items.push_back(text + " A");
    }
    return items;
}

std::string Flag(bool on) { return on ? "1" : "0"; }

// The filling turns a switch over as the operator's click would, and these
// take effect only at the next start.
void FillRestartSwitches(TConfigControls& controls) {
    const char* boxes[] = {"ChBoxUseCfgMan", "ChBoxStayOnTop", "ChBoxFullScreen"};
    bool before[3];
    for (int i = 0; i < 3; ++i) before[i] = controls[boxes[i]].checked;
    FillRows(OtherRows(), controls);
    for (int i = 0; i < 3; ++i)
        if (controls[boxes[i]].checked != before[i]) NeedRestart();
}

}  // namespace

void FillSystemPageItems(TConfigControls& controls) {
    std::vector<std::string> functions;
    for (int f = 0; f < DioFuncCount; ++f) functions.push_back(DioFuncName(f));
    for (int unit = 1; unit <= 3; ++unit) {
        for (int o = 0; o < 8; ++o) SetItems(controls[DioOutputBox(unit, o)], functions);
        DioGridHeadings(controls[DioGridName(unit)]);
    }
    SetItems(controls["CBoxDioDisabAlter"], {"DIO Disable", "IP1 Laser", "IP1 Chlazení", "IP1 Ofuk", "IP1 Kryt stroje",
                                             "IP1 Uvolnění nástroje", "IP1 Kryt nástrojů"});
    const std::vector<std::string> steps = {"1/256", "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1"};
    const std::vector<std::string> currents = DriverCurrentItems();
    for (const char* a : {"X", "Y", "Z", "A"}) {
        SetItems(controls[std::string("CboxYkc33Microstep") + a], steps);
        SetItems(controls[std::string("CboxYkc33CurRun") + a], currents);
        SetItems(controls[std::string("CboxYkc33CurPd") + a], currents);
    }
    const std::vector<std::string> failures = {"Zeptat se", "Zastavit nehýbat", "Návrat na start"};
    for (const char* box : {"CboxProbeNoTouch", "CboxProbeUsrIntr", "CboxProbeColision"}) SetItems(controls[box], failures);
    SetItems(controls["CboxSpeedMode"], {StrSpdMode1, StrSpdMode2});
    SetItems(controls["CboxrefOffsetsUse"], {"Jeden výchozí", "Základní G54 - G59", "Rozšířené G54 - G59"});
    const std::vector<std::string> plcLog = {"Co nejméně", "Po události", "Po události a chybě", "Co nejčastěji", "Nikdy"};
    const std::vector<std::string> sysLog = {"Co nejméně", "Po prac. cyklu", "Po cyklu a výměně", "Co nejčastěji", "Nikdy"};
    SetItems(controls["CboxImedPlcLogSave"], plcLog);
    SetItems(controls["CBoxImedPlcLogFlush"], plcLog);
    SetItems(controls["CboxImedSysLogSave"], sysLog);
    SetItems(controls["CboxImedSysLogFlush"], sysLog);
}

void FillDioPages(TConfigControls& controls) {
    FillDioGrids(controls);
    FillRows(DioOutputRows(), controls);
    FillRows(DioSettingRows(), controls);
    // The units get the set-up the page shows, but not while the start-up
    // only tests the dialog.
    if (StartupDone) {
        InitDio();
        InitAio();
    }
}

void FillLaterPages(TConfigControls& controls) {
    FillRows(DriverRows(), controls);
    FillRows(PlcSettingRows(), controls);
    FillRows(RefOffsetRows(), controls);
    FillRestartSwitches(controls);
}

void TakeDioDriverPlcPages(const TConfigControls& controls, std::vector<std::string>& refused, bool dry) {
    // The grids refuse nothing: a dry pass leaves them out.
    if (!dry) TakeDioGrids(controls);
    TakeRows(DioOutputRows(), controls, refused, dry);
    TakeRows(DioSettingRows(), controls, refused, dry);
    // Every pass sets the units up again, changed or not; they report their
    // own failures and the pass goes on.
    if (!dry) {
        InitDio();
        InitAio();
    }
    TakeRows(DriverRows(), controls, refused, dry);
    TakeRows(PlcSettingRows(), controls, refused, dry);
    TakeRows(RefOffsetRows(), controls, refused, dry);
    if (!dry) ConfigWindowSteps().Menus(MenuFlags());
}

std::string MenuFlags() {
    return Flag(Glob.RVymenaNastroje.AutomatickaVymena != 0) + ";" + Flag(Glob.RefoffsetsUse != 0) + ";" +
           Flag(Glob.InputTClamp != 0);
}

}  // namespace tolvex
