// Rows of the page "YKC" (the stepper drivers built into the main unit) and
// of the PLC's sub-page "Nastavení".
#include <string>

#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// The order here sets the order of the per-axis rows, and each letter becomes the end of both a
// control name and a settings key.
const char* const kAxes[4] = {"X", "Y", "Z", "A"};

}  // namespace

// Built on the first call and kept for the program's life, so FillLaterPages and
// TakeDioDriverPlcPages walk the same list.
const TSettingRows& DriverRows() {
    static const TSettingRows rows = [] {
        TSettingRows r;
        // Each list's position is the driver's code; OK programs the drivers.
        for (const char* a : kAxes) r.push_back(Row(std::string("CboxYkc33Microstep") + a, std::string("Ykc33Micro") + a, Shown::X));
        // CboxYkc33CurRunX goes with the key Ykc33CurRunX, and so on. FillSystemPageItems lists 32
        // currents in steps of 4.4 A / 32, so position 7 stands for 8 steps, 1.1 A; reordering
        // those items would change what a stored position means.
        for (const char* a : kAxes) r.push_back(Row(std::string("CboxYkc33CurRun") + a, std::string("Ykc33CurRun") + a, Shown::X));
        for (const char* a : kAxes) r.push_back(Row(std::string("CboxYkc33CurPd") + a, std::string("Ykc33CurPd") + a, Shown::X));
        // The direction is a check box, so it uses Shown::B where the lists above use Shown::X.
        for (const char* a : kAxes) r.push_back(Row(std::string("ChBoxYkc33Dir") + a, std::string("Ykc33Dir") + a, Shown::B));
        return r;
    }();
    return rows;
}

const TSettingRows& PlcSettingRows() {
    static const TSettingRows rows = [] {
        TSettingRows r = {
            Row("EditPlcCfgFile", "PLCCFG", Shown::T),
            Row("ChBoxPlcStatBar", "PlcStatBar", Shown::B),
            Row("ChBoxPlcShowError", "PlcShowError", Shown::B),
            Row("ChBoxPlcErrStopProc", "PlcErrStopProc", Shown::B),
            Row("ChBoxPlcErrStopMach", "PlcErrStopMach", Shown::B),
            Row("ChBoxPlcAutoSave", "PlcAutoSave", Shown::B),
            Row("ChBoxAutoRestoreMoveInt", "PlcRestoremoveint", Shown::B),
            Row("ChBoxPlcDebug", "PlcDebug", Shown::B),
            Row("ChBoxPlcIgnoreConds", "PlcIgnoreConds", Shown::B),
            Row("ChBoxPlcDebugStep", "PlcDebugStep", Shown::B),
        };
        // Adds one tolerance row per axis after the ten fixed rows, 14 in all.
        for (const char* a : kAxes) r.push_back(Row(std::string("EditPlcMoveTol") + a, std::string("PlcMoveTol") + a, Shown::F));
        return r;
    }();
    return rows;
}

}  // namespace tolvex
