#include "config/GlobDefaults.h"

#include <string>

#include "base/Log.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"

namespace tolvex {
namespace {

void ApplyDefaults(InitBy by) {
    for (const CfgSection& s : MachineSections())
        for (const CfgKey& k : s.keys) ApplyDefault(k, by);
    for (const CfgKey& k : SetupKeys()) ApplyDefault(k, by);
    if (by == InitBy::Param)
        for (const CfgSection& s : MachineSections())
            if (s.paramDefaults) s.paramDefaults();
}

// Tool layers cycle through eight colours; the four special layers start hidden.
void InitLayers() {
    static const int32_t kToolColours[8] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                            0xFF0000, 0xFF00FF, 0xFFFFFF, 0xC0C0C0};
    for (int n = 1; n <= ToolLayerCount; ++n)
        Glob.Layer[n] = LayerRecord{"T" + std::to_string(n), 1, kToolColours[(n - 1) % 8], 1};
    static const char* kNames[4] = {"Mat", "Upin", "Koty", "Orig"};
    static const int32_t kColours[4] = {0x8000FF, 0x0080FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 4; ++i) Glob.Layer[ToolLayerCount + 1 + i] = LayerRecord{kNames[i], 0, kColours[i], 0};
}

}  // namespace

void InitStartValues() { ApplyDefaults(InitBy::Start); }

void InitGlobalCfg() {
    Log.AddSysLog("Sys:Init GlobalCfg", 0);
    InitLayers();
    ApplyDefaults(InitBy::GlobalCfg);
    // The version check writes into the main unit's EEPROM at this address:
    // a fixed cell of the units, which no configuration file moves.
    Glob.VerAdr = "FC";
}

void InitParam() {
    ApplyDefaults(InitBy::Param);
    Glob.ComTransport = TransportOf(Glob.ComPort);
    Glob.MinSpeedValueIp2 = Glob.MinSpeedValueIp3 = 10;
    Glob.MaxSpeedValueIp2 = Glob.MaxSpeedValueIp3 = 500000;
    Glob.ControllerId = Glob.UnitID = "00000000";
    Glob.ControllerVer.clear();
    Glob.UnitVer.clear();
    for (TYkc33Axis& a : Glob.Ykc33) a.Byte4 = 3;
}

}  // namespace tolvex
