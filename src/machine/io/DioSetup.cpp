/*
 * Derives the wiring flags of the digital units and sends each fitted one its masks. InitDio goes
 * through units 1 to 3, and only when every fitted one has accepted its set-up does it set up the
 * lubrication timers and then enable the drives. Until it has found a clamp output wired, the
 * clamp functions that test ClampWired do nothing.
 */
#include "machine/io/DioSetup.h"

#include <string>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/SendCommand.h"
#include "machine/io/DioOutputOps.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"
#include "machine/io/LubricationCycle.h"

namespace tolvex {

bool ClampWired = false;
bool LubeWired = false;

namespace {

constexpr int kAlarm1Output = 4;
constexpr int kAlarm2Output = 5;
constexpr int kLubricationOutput = 6;
constexpr int kABrakeOutput = 8;
constexpr int kClampAutoOutput = 9;
constexpr int kClampM10Output = 10;

uint8_t Low(uint16_t word) { return static_cast<uint8_t>(word & 0xFFu); }
uint8_t High(uint16_t word) { return static_cast<uint8_t>(word >> 8u); }

void TakeWiring(const TDioUnit& unit) {
    for (int32_t output : unit.Outputs) {
        ClampWired = ClampWired || output == kClampAutoOutput || output == kClampM10Output;
        LubeWired = LubeWired || output == kLubricationOutput;
        ABrakeWired = ABrakeWired || output == kABrakeOutput;
    }
}

bool SendSetup(int n, char address) {
    const TDioUnit& u = DioUnits[static_cast<size_t>(n)];
    const uint16_t level = u.LevelMask, alarm1 = u.IntrEnableMask, alarm2 = u.SetupMask;
    // The position in this array is the number after "SW". Each 16-bit mask is split low byte
    // first, so a level mask of 0x1234 sends 34 in SW0 and 12 in SW1.
    const uint8_t bytes[8] = {Low(level), High(level), Low(alarm1), High(alarm1), SlotMask(n, kAlarm1Output),
                              Low(alarm2), High(alarm2), SlotMask(n, kAlarm2Output)};
    for (int k = 0; k < 8; ++k)
        if (SendCommand(std::string(1, address) + "SW" + std::to_string(k) + "," + ByteToHex(bytes[k])) != 0) return false;
    return true;
}

}  // namespace

uint8_t SlotMask(int unit, int32_t output) {
    if (unit < 1 || unit > 3 || !DioFitted(unit)) return 0;
    uint8_t mask = 0;
    const auto& wiring = DioUnits[static_cast<size_t>(unit)].Outputs;
    // Several slots may carry one output: slots 0 and 3 wired to it give 0x09.
    for (size_t k = 0; k < wiring.size(); ++k)
        if (wiring[k] == output) mask = static_cast<uint8_t>(mask | (1u << k));
    return mask;
}

bool InitDio() {
    // TakeWiring only adds to the flags, so without this reset a wire removed from the
    // configuration would still count.
    ClampWired = LubeWired = ABrakeWired = false;
    for (int n = 1; n <= 3; ++n) {
        TakeWiring(DioUnits[static_cast<size_t>(n)]);
        if (!DioFitted(n)) continue;
        const char address = DioAddress(n);
        Log.AddSysLog("Sys:Init DIO" + std::to_string(n), 0);
        if (!SendSetup(n, address)) {
            Log.AddSysLog("Err:Init DIO" + std::to_string(n) + " FAILED", 1205);
            return false;
        }
    }
    SetUpLubricationTimers();
    // SetAxisDisable skips an axis whose stored level already means enabled, so a repeated set-up
    // switches only the others.
    for (int axis = 1; axis <= 12; ++axis) SetAxisDisable(axis, false);
    return true;
}

}  // namespace tolvex
