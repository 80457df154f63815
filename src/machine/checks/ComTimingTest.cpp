/*
 * Measures how many milliseconds the fitted units need to answer, by timing repeated commands one
 * after another. The full run tests the three interpolators, then the three analog units, then the
 * identity query of every configured unit, and copies the results to ComStats when all have gone
 * through. The position test overwrites the unit's counters for a while, so it must read them
 * first and write them back on each way out after that. Failures are logged and show up as 0, or
 * as -1 for the identity query.
 */
#include "machine/checks/ComTimingTest.h"

#include <exception>
#include <string>
#include <vector>

#include "base/Log.h"
#include "comm/link/ComStats.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "base/AxisTypes.h"
#include "machine/InputWords.h"
#include "machine/moves/PositionReadback.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

constexpr int Rounds = 11;

struct Timings {
    std::vector<int64_t> ms;
    int64_t Average() const {
        // Whole milliseconds, rounded down: eleven times with a sum of 60 give 5. An empty list
        // gives 0 instead of a division by zero.
        int64_t sum = 0;
        for (int64_t t : ms) sum += t;
        return ms.empty() ? 0 : sum / static_cast<int64_t>(ms.size());
    }
    std::string List() const {
        std::string text;
        for (size_t i = 0; i < ms.size(); ++i) text += (i ? "," : "") + std::to_string(ms[i]);
        return text;
    }
};

// Runs the call once and returns the elapsed clock ticks in ms; the call's own result has to leave
// through a captured variable, as with `refused` below.
template <typename F>
int64_t Timed(F&& f) {
    const uint64_t before = GetTickCount64ms();
    f();
    return static_cast<int64_t>(GetTickCount64ms() - before);
}

char IpAddress(int ip) {
    switch (ip) {
        case 1: return Glob.IpAdr;
        case 2: return Glob.Ip2Adr;
        default: return Glob.Ip3Adr;
    }
}

// Stops at the first refused command, so after false some axes may already hold the new value and
// others the old one.
bool SetCounters(char address, const AxisSteps4& s) {
    const std::string a(1, address);
    return SendCommand(a + "NX" + std::to_string(s.X)) == 0 && SendCommand(a + "NY" + std::to_string(s.Y)) == 0 &&
           SendCommand(a + "NZ" + std::to_string(s.Z)) == 0 && SendCommand(a + "NA" + std::to_string(s.A)) == 0;
}

// The counters as the unit keeps them: no sign change, A always included,
// so that writing them back restores exactly what was there.
bool ReadRawCounters(char address, AxisSteps4& steps) {
    // The length check keeps substr(2) from throwing on a short answer; the position data starts
    // after the first two characters.
    if (SendCommand(std::string(1, address) + "P4") != 0 || LastAnswer.size() < 2) return false;
    return ParsePositionAnswer(LastAnswer.substr(2), false, steps);
}

}  // namespace

int32_t TestPositionResponse(int ip) {
    const char address = IpAddress(ip);
    if (address == 'N') return 0;
    const std::string head = "Sys:Ip" + std::to_string(ip) + "  Adr:" + std::string(1, address);
    Log.AddComLog(" [MAIN] ;=== zacatek testu odezvy polohy ===");
    // Closes the log section and gives the same 0 as a unit that is not fitted; only the log tells
    // the two apart.
    const auto fail = [&] {
        Log.AddSysLog(head + " Pos response FAILED");
        Log.AddComLog(" [MAIN] ;=== Konec testu odezvy polohy ===");
        return 0;
    };
    AxisSteps4 saved;
    // Nothing has been written yet, so a failure here needs no restoring.
    if (!ReadRawCounters(address, saved)) return fail();
    const AxisSteps4 full{9999999, 9999999, 9999999, 9999999};
    if (!SetCounters(address, full)) {
        // The refused call may have set some of the axes, so the saved values are written to all
        // of them.
        SetCounters(address, saved);
        return fail();
    }
    // Set to 0 for the timed reads only and put back before the counters are restored.
    const int32_t savedSleep = Glob.PositionSleep;
    Glob.PositionSleep = 0;
    Timings t;
    bool refused = false;
    // A refused read ends the loop; its time is in the list too, but the whole result is then
    // dropped.
    for (int i = 0; i < Rounds && !refused; ++i)
        t.ms.push_back(Timed([&] { refused = SendCommand(std::string(1, address) + "P4") != 0; }));
    Glob.PositionSleep = savedSleep;
    // Given back also after a refused read: the counters must not keep the test's value.
    const bool restored = SetCounters(address, saved);
    // A failed restore also counts as a failed test, even when all eleven reads were answered.
    if (refused || !restored) return fail();
    Log.AddSysLog(head + " PosRd response Avg:" + std::to_string(t.Average()) + " (" + t.List() + ")");
    Log.AddComLog(" [MAIN] ;=== Konec testu odezvy polohy ===");
    return static_cast<int32_t>(t.Average());
}

int32_t TestAioResponse(int aio) {
    const char address = AioAddress(aio);
    if (address == 'N' || address == '\0') return 0;
    const std::string head = "Sys:AIO" + std::to_string(aio) + " Adr:" + std::string(1, address);
    Log.AddComLog(" [MAIN] ;=== Zacatek testu cteni AIO vstupu ===");
    Timings t;
    // A failed analog read arrives as an exception; the times taken until then are dropped, so no
    // average comes from fewer than eleven reads.
    try {
        for (int i = 0; i < Rounds; ++i) t.ms.push_back(Timed([&] { ReadAnalogInput(aio, 0); }));
    } catch (const std::exception&) {
        Log.AddSysLog(head + " InpRd response FAILED");
        Log.AddComLog(" [MAIN] ;=== Konec testu cteni AIO vstupu ===");
        return 0;
    }
    Log.AddSysLog(head + " InpRd response Avg:" + std::to_string(t.Average()) + " (" + t.List() + ")");
    Log.AddComLog(" [MAIN] ;=== Konec testu cteni AIO vstupu ===");
    return static_cast<int32_t>(t.Average());
}

int32_t TestDetectResponse() {
    struct Unit {
        char address;
        const char* tag;
    };
    const Unit units[] = {{Glob.IpAdr, " Ip1Adr:"},     {Glob.Ip2Adr, " Ip2Adr:"},     {Glob.Ip3Adr, " Ip3Adr:"},
                          {Glob.FrekvAdr, " FreqAdr:"}, {Glob.Frekv2Adr, " Freq2Adr:"}, {Glob.Frekv3Adr, " Freq3Adr:"},
                          {Glob.DIo1Adr, " Dio1Adr:"},  {Glob.DIo2Adr, " Dio2Adr:"},   {Glob.DIo3Adr, " Dio3Adr:"},
                          {Glob.AIo1Adr, " Aio1Adr:"},  {Glob.AIo2Adr, " Aio2Adr:"},   {Glob.AIo3Adr, " Aio3Adr:"}};
    // Held at 0 while units are queried, since a refused query is an ordinary outcome in this
    // test, and set to 1 at the end.
    ComErrReport = 0;
    Log.AddComLog(" [MAIN] ;=== zacatek testu odezvy autodetekce ===");
    // Starts at -1 because 0 ms is a possible answer time; -1 left at the end means that no unit
    // answered.
    int64_t overall = -1;
    std::string perUnit;
    for (const Unit& u : units) {
        // An address never set up (no character) is no unit either.
        if (u.address == 'N' || u.address == '\0') continue;
        int64_t longest = -1;
        for (int i = 0; i < Rounds; ++i) {
            bool refused = false;
            const int64_t ms = Timed([&] { refused = SendCommand(std::string(1, u.address) + "?") != 0; });
            // Times measured before the refusal still count: answers of 4, 6 and 5 ms and then a
            // refusal give 6 for this unit.
            if (refused) break;
            if (ms > longest) longest = ms;
        }
        // Refused at its first query: the unit is left out of both the maximum and the log text.
        if (longest < 0) continue;
        if (longest > overall) overall = longest;
        perUnit += u.tag + std::to_string(longest);
    }
    Log.AddSysLog("Sys:Max autodetect time:" + std::to_string(overall) + perUnit);
    Log.AddComLog(" [MAIN] ;=== konec testu odezvy autodetekce ===");
    ComErrReport = 1;
    return static_cast<int32_t>(overall);
}

std::array<int32_t, 7> RunComTimingTest() {
    // Starts as zeros, so tests that an exception cut off read as 0 in the returned array.
    std::array<int32_t, 7> r{};
    Log.AddSysLog("Sys:COM Timing test Start");
    Log.AddComLog(" [MAIN] ;=== Zacatek testu casovani komunikace ===");
    try {
        for (int i = 0; i < 3; ++i) r[static_cast<size_t>(i)] = TestPositionResponse(i + 1);
        for (int i = 0; i < 3; ++i) r[static_cast<size_t>(3 + i)] = TestAioResponse(i + 1);
        r[6] = TestDetectResponse();
    } catch (const std::exception&) {
        Log.AddSysLog("Err:COM Timing test End (Err)");
        return r;
    }
    // Reached only after all three groups ran; an exception returns earlier and leaves the former
    // results in ComStats.
    for (int i = 0; i < 3; ++i) {
        ComStats.PositionResponse[i] = r[static_cast<size_t>(i)];
        ComStats.AnalogResponse[i] = r[static_cast<size_t>(3 + i)];
    }
    ComStats.DetectTime = r[6];
    Log.AddSysLog("Sys:COM Timing test End)");
    Log.AddComLog(" [MAIN] ;=== Konec test casovani komunikace ===");
    return r;
}

}  // namespace tolvex
