#include "config/AnalogOverrideUnit.h"

#include <string>

#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "config/records/AioUnits.h"

namespace tolvex {
namespace {

char& SlotAddress(int slot) { return slot == 1 ? Glob.AIo1Adr : slot == 2 ? Glob.AIo2Adr : Glob.AIo3Adr; }

// The set points of a model's inputs: 0 V, 5 V and 10 V.
void SetPoints(TAioInput& in, OverrideUnitModel model, bool connected) {
    auto& p = in.LinPoints;
    switch (model) {
        case OverrideYkc34M30:
            p[0] = 0;
            p[1000] = connected ? 200 : 10;
            break;
        case OverrideYkc34M18:
            p[0] = 0;
            p[500] = connected ? 100 : LinNoPoint;
            p[1000] = connected ? 120 : 10;
            break;
        case OverrideYkc34:
            // A disconnected YKC34 keeps its points for the next one.
            if (!connected) break;
            p[0] = 0;
            p[1000] = 100;
            break;
    }
}

void SetInput(int slot, int input, OverrideUnitModel model, bool connected) {
    TAioInput& in = AioUnits[slot][input];
    if (connected) {
        in.Name = input == 0 ? "FRO" : "SRO";
        in.Units = "%";
        in.Func = input == 0 ? 1 : 3;  // external feed override, external spindle override
        in.Hyst = 2;
        in.MaxChange = 20;
    } else {
        in.Name = "AIO" + std::to_string(slot) + " AnaIn" + std::to_string(input);
        in.Units = "V";
        in.Func = 0;
        in.Hyst = 0;
        in.MaxChange = 0;
    }
    in.Test = 0;
    SetPoints(in, model, connected);
    AnaInLinPointsToTab(slot, input);
}

}  // namespace

void ApplyAnalogOverrideUnit(int slot, OverrideUnitModel model, char address, bool connected) {
    if (slot < 1 || slot > 3) return;
    SlotAddress(slot) = connected ? address : NotUsedMarker();
    // The accessory has two inputs and no threshold outputs.
    if (connected) AioTopInput[slot] = 1, AioHasComparators[slot] = 0;
    SetInput(slot, 0, model, connected);
    SetInput(slot, 1, model, connected);
    Glob.MainPanelOverFRO = connected ? 1 : 0;
    Glob.MainPanelOverSRO = connected ? 1 : 0;
}

}  // namespace tolvex
