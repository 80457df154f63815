/*
 * Sets up analog units 1 to 3 and assigns their inputs to the feed, rapid feed and spindle
 * overrides. InitAio clears the three override records, then for each fitted unit sends the
 * comparator settings and claims the override inputs, and last updates the displays. The records
 * are shared by all units, so the lowest unit and input that names a function gets it. A refused
 * command returns before the displays are touched.
 */
#include "machine/io/AioSetup.h"

#include <algorithm>
#include <string>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/SendCommand.h"
#include "config/UnitAddress.h"
#include "machine/InputWords.h"
#include "machine/moves/Overrides.h"
#include "config/records/AioUnits.h"

namespace tolvex {

namespace {

constexpr int kComparators = 4;

// The defaults serve a comparator that no input names: both thresholds go out as 0 and the control
// byte as 0x08, since window is false.
struct Comparator {
    long double hi = 0, lo = 0;
    bool window = false;
    bool inTable = false;
    int input = 0;
};

bool Fitted(int unit) {
    const char a = AioAddress(unit);
    return a != '\0' && a != NotUsedMarker();
}

// What each comparator takes from the input that names it; the highest
// input wins.
std::array<Comparator, kComparators> ComparatorsOf(int unit) {
    std::array<Comparator, kComparators> c{};
    for (int i = 0; i < AioInputCount; ++i) {
        const TAioInput& in = AioUnits[static_cast<size_t>(unit)][static_cast<size_t>(i)];
        // A ThOut of 4 or more names no comparator; skipping it also keeps the index below inside
        // the array.
        if (in.ThOut >= kComparators) continue;
        c[in.ThOut] = {in.ThHi, in.ThLo, in.ThWin != 0, in.ThSel != 0, i};
    }
    return c;
}

bool SendComparators(int unit, char address) {
    const auto comparators = ComparatorsOf(unit);
    for (int k = 0; k < kComparators; ++k) {
        const Comparator& c = comparators[static_cast<size_t>(k)];
        const std::string n = std::to_string(k) + ",";
        // Bits 0 to 2 carry the input and bit 3 is set when the window is off: input 5 gives 0x0D
        // without the window and 0x05 with it.
        const uint8_t control = static_cast<uint8_t>((c.window ? 0 : 0x08) | (c.input & 7));
        // The two thresholds go out before the control byte. The first nonzero result stops the
        // sequence, and what the unit took before that is not undone.
        for (const std::string& cmd :
             {"TH" + n + std::to_string(ComparatorThreshold(c.hi, c.inTable, unit, c.input)),
              "TL" + n + std::to_string(ComparatorThreshold(c.lo, c.inTable, unit, c.input)), "TC" + n + ByteToHex(control)})
            if (SendCommand(std::string(1, address) + cmd) != 0) return false;
    }
    return true;
}

void AssignOverrides(int unit) {
    struct Function {
        TOverrideInput* input;
        const char* name;
        int logCode;
    };
    // Entry 0 only fills the place so that Func 1 to 3 can index the table directly. The range
    // test in the loop keeps its null input from being dereferenced.
    const Function functions[] = {{nullptr, "", 0},
                                  {&FeedOverrideInput, " Func:Fover", 6174},
                                  {&RapidFeedOverrideInput, " Func:RFover", 6175},
                                  {&SpindleOverrideInput, " Func:Sover", 6176}};
    for (int i = 0; i < AioInputCount; ++i) {
        const uint8_t f = AioUnits[static_cast<size_t>(unit)][static_cast<size_t>(i)].Func;
        if (f < 1 || f > 3) continue;
        TOverrideInput& in = *functions[f].input;
        // Use may have been set by an earlier input of this unit or by a lower unit. The later
        // claim is logged and dropped, so the first assignment stays whole.
        if (in.Use) {
            Log.AddSysLog("Err:AIO func on multiple inputs (AIO:" + std::to_string(unit) + " Ain:" + std::to_string(i) +
                              functions[f].name,
                          functions[f].logCode);
            continue;
        }
        in.Use = 1;
        in.Unit = unit;
        in.Input = static_cast<uint8_t>(i);
    }
}

// An override's buttons, its running bar and both bars' ranges.
struct OverrideDisplays {
    Display minus, plus, runBar, runRange, idleRange;
};

constexpr OverrideDisplays kFeedOverride{Display::FeedOverrideMinusShown, Display::FeedOverridePlusShown,
                                         Display::RunFeedOverrideBarShown, Display::RunFeedOverrideRange,
                                         Display::IdleFeedOverrideRange};
constexpr OverrideDisplays kSpindleOverride{Display::SpindleOverrideMinusShown, Display::SpindleOverridePlusShown,
                                            Display::RunSpindleOverrideBarShown, Display::RunSpindleOverrideRange,
                                            Display::IdleSpindleOverrideRange};

// The step buttons of an analog override are hidden, its bars shown, with
// the range of the input's table.
void ShowOverride(const TOverrideInput& in, const OverrideDisplays& shows, const char* logLine) {
    const bool analog = in.Use != 0;
    Op().Show(shows.minus, analog ? "0" : "1");
    Op().Show(shows.plus, analog ? "0" : "1");
    Op().Show(shows.runBar, analog ? "1" : "0");
    // Without an analog input both range displays keep what they show.
    if (!analog) return;
    Log.AddSysLog(logLine, 0);
    const auto& tab = AioUnits[static_cast<size_t>(in.Unit)][in.Input].LinTab;
    // The table may rise or fall, so the two ends are sorted before they are shown: ends of 120
    // and 0 give "0..120".
    const int64_t a = TruncFloat(tab[1]), b = TruncFloat(tab[LinTableSize - 1]);
    const std::string range = std::to_string(std::min(a, b)) + ".." + std::to_string(std::max(a, b));
    Op().Show(shows.runRange, range);
    Op().Show(shows.idleRange, range);
}

}  // namespace

int64_t ComparatorThreshold(long double value, bool inTable, int unit, int input) {
    // The fraction beyond hundredths is cut, not rounded: 2.5 gives 250 and 2.509 also gives 250.
    if (!inTable) return TruncFloat(value * 100);
    const auto& tab = AioUnits[static_cast<size_t>(unit)][static_cast<size_t>(input & 7)].LinTab;
    int64_t a = 0, b = 0;
    // In a table of 0, 10, 20, 30 and so on, a value of 25 finds a = 3 from the bottom and b = 2
    // from the top, and the integer division makes that 2. A value of 20 equals an entry, which
    // neither search accepts, so a = 3 and b = 1 also give 2.
    for (int k = 0; k < LinTableSize; ++k)
        if (tab[static_cast<size_t>(k)] > value) {
            a = k;
            break;
        }
    for (int k = LinTableSize - 1; k >= 0; --k)
        if (tab[static_cast<size_t>(k)] < value) {
            b = k;
            break;
        }
    return (a + b) / 2;
}

bool InitAio() {
    // Use must be cleared here, or the claims of an earlier run would make AssignOverrides reject
    // every input as a duplicate. ShowOverride tests Use before it indexes with Input, so the 99
    // does not reach the table there.
    for (TOverrideInput* in : {&FeedOverrideInput, &SpindleOverrideInput, &RapidFeedOverrideInput}) {
        *in = TOverrideInput{};
        in->Input = 99;
    }
    for (int u = 1; u <= 3; ++u) {
        if (!Fitted(u)) continue;
        Log.AddSysLog("Sys:Init AIO" + std::to_string(u), 0);
        if (AioHasComparators[static_cast<size_t>(u)] && !SendComparators(u, AioAddress(u))) {
            Log.AddSysLog("Err:Init AIO" + std::to_string(u) + " FAILED", 1206);
            return false;
        }
        AssignOverrides(u);
    }
    ShowOverride(FeedOverrideInput, kFeedOverride, "Sys:Init Ext. feed override");
    ShowOverride(SpindleOverrideInput, kSpindleOverride, "Sys:Init Ext. spindle override");
    return true;
}

}  // namespace tolvex
