#include "machine/moves/SystemOutputs.h"

#include <cstdio>

#include "base/DelphiDate.h"
#include "comm/link/SendCommand.h"
#include "machine/BusyResend.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "stats/StatsRecord.h"

namespace tolvex {

TDioOutputs DioOutputs;

namespace {

constexpr int32_t kFirstGeneralOutput = 16;
constexpr int32_t kLastGeneralOutput = 39;

// Slot 7 is the highest bit; a slot that is on drives its output low.
std::string OutputDigits(const std::array<uint8_t, 8>& slots) {
    unsigned byte = 0;
    for (int k = 0; k < 8; ++k)
        if (slots[static_cast<size_t>(k)] == 0) byte |= 1u << k;
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

}  // namespace

bool SystemOutputCarried(int32_t output) {
    for (int u = 1; u <= 3; ++u) {
        if (!DioFitted(u)) continue;
        for (const auto wired : DioUnits[static_cast<size_t>(u)].Outputs)
            if (wired == output) return true;
    }
    return false;
}

void ForgetSentDioBytes(int32_t output) {
    for (int u = 1; u <= 3; ++u) {
        if (!DioFitted(u)) continue;
        for (const auto wired : DioUnits[static_cast<size_t>(u)].Outputs)
            if (wired == output) DioOutputs.LastDioOutput[static_cast<size_t>(u)].clear();
    }
}

bool SetSystemOutput(int32_t output, uint8_t value) {
    bool taken = true;
    for (int u = 1; u <= 3; ++u) {
        if (!DioFitted(u)) continue;
        const char address = DioAddress(u);
        auto& slots = DioOutputs.SlotStates[static_cast<size_t>(u)];
        const auto before = slots;
        const auto& wiring = DioUnits[static_cast<size_t>(u)].Outputs;
        for (size_t k = 0; k < 8; ++k)
            if (wiring[k] == output) slots[k] = value;
        const std::string digits = OutputDigits(slots);
        std::string& last = DioOutputs.LastDioOutput[static_cast<size_t>(u)];
        if (digits == last) continue;
        if (SendUntilTaken(SendCommand, std::string(1, address) + "O0," + digits) == 0) {
            last = digits;
        } else {
            // Only a byte the unit took is the unit's: a refused change is
            // no change, or the next change of another output on this byte
            // would switch it after all.
            slots = before;
            taken = false;
        }
    }
    // An output no unit carries switched nothing: it must not read as on.
    if (taken && output >= kFirstGeneralOutput && output <= kLastGeneralOutput && SystemOutputCarried(output)) {
        DioOutputs.OutState[static_cast<size_t>(output)] = value;
        const std::string key = "DioOut" + std::to_string(output);
        if (value) BookOutputOn(Rstatistic, key, static_cast<double>(NowStamp()));
        else BookOutputOff(Rstatistic, key, static_cast<double>(NowStamp()));
    }
    return taken;
}

}  // namespace tolvex
