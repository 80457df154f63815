/*
 * Each detection step asks DetectUnit about the position in HwPollIndex and turns what it finds
 * into one of the Show...Connected reports. HwWatchPass runs the connect step, then the disconnect
 * step, at one position and moves on, while DetectDisconnectedHw sweeps the disconnect step over
 * the whole cycle in one go. Units are recognised by a text pattern in their identity together
 * with their flag in HwDetectFlags, accessories by address alone. Slots come from the addresses in
 * Glob: a free one for a unit that came, the matching one for a unit that went.
 */
#include "comm/units/HwWatch.h"

#include <cstdint>

#include "base/AppState.h"
#include "base/Log.h"
#include "comm/units/DeviceDetect.h"
#include "config/records/HwDetectFlags.h"
#include "comm/units/HwList.h"
#include "comm/units/HwReports.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "platform/Clock.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

constexpr uint64_t kStartStopMissingMs = 3000;

bool passRunning = false;
// Tick count at the end of the last pass; 0 means none has run yet, so the next one needn't wait.
uint64_t lastPassMs = 0;

struct IpModel {
    const char* pattern;
    int model;
    // A pointer to member, so the table stays constant while the flag is read afresh from
    // HwDetectFlags at each test.
    uint8_t THwDetectFlags::*flag;
    bool watchedGone;  // the YKC33 is reported when it comes, never when it goes
};

constexpr IpModel kIpModels[] = {
    {"Ip21", 21, &THwDetectFlags::DetectYKC21, true},    {"Ip23", 23, &THwDetectFlags::DetectYKC23, true},
    {"Ip31", 31, &THwDetectFlags::DetectYKC31, true},    {"Ip33", 33, &THwDetectFlags::DetectYKC33, false},
    {"Ip41", 41, &THwDetectFlags::DetectYKC41, true},    {"Ip43", 43, &THwDetectFlags::DetectYKC43, true},
    {"Ip171", 171, &THwDetectFlags::DetectYKC171, true}, {"Ip181", 181, &THwDetectFlags::DetectYKC181, true},
    {"Ip191", 191, &THwDetectFlags::DetectYKC191, true},
};

struct OverrideModel {
    const char* pattern;
    OverrideUnitModel model;
    uint8_t THwDetectFlags::*flag;
};

constexpr OverrideModel kOverrideModels[] = {
    {"YKC34M300", OverrideYkc34M30, &THwDetectFlags::DetectYKC34M30},
    {"YKC34M180", OverrideYkc34M18, &THwDetectFlags::DetectYKC34M18},
    {"AnaIn", OverrideYkc34, &THwDetectFlags::DetectYKC34},
};

bool Holds(const std::string& identity, const char* pattern) { return identity.find(pattern) != std::string::npos; }

bool Free(char address) { return address == NotUsedMarker(); }

// Lowest free slot, counted from 1, or 0 when all are taken: with slot 1 in use and 2 and 3 free
// it gives 2. Override units and analog units draw on the same three AIo addresses.
int FirstFree(char a1, char a2, char a3) { return Free(a1) ? 1 : Free(a2) ? 2 : Free(a3) ? 3 : 0; }
int FreeAioSlot() { return FirstFree(Glob.AIo1Adr, Glob.AIo2Adr, Glob.AIo3Adr); }
int FreeDioSlot() { return FirstFree(Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr); }
int FreeIpSlot() { return Free(Glob.Ip2Adr) ? 2 : Free(Glob.Ip3Adr) ? 3 : 0; }

// If two slots hold the same address, the lower one wins.
int SlotOf(char address, char a1, char a2, char a3) {
    return a1 == address ? 1 : a2 == address ? 2 : a3 == address ? 3 : 0;
}

// The accessory reports of either side; false when the item is no accessory.
bool ReportAccessory(bool connected, const RDetectHWItem& item) {
    const THwDetectFlags& f = HwDetectFlags;
    switch (item.address) {
        case HwAdrToolSensor1:
            if (f.DetectYSN2) ShowToolSensor1Connected(connected, item);
            // True even when the flag is off: the item is still an accessory, and the connect step
            // must not go on to match it against unit patterns.
            return true;
        case HwAdrToolSensor2:
            if (f.DetectYSN4) ShowToolSensor2Connected(connected, item);
            return true;
        case HwAdrProbe:
            if (f.DetectProbe) ShowProbeConnected(connected, item);
            return true;
        default: return false;
    }
}

void LogStartStopTiming(uint64_t now) {
    if (!DebugMode) return;
    const uint64_t start = HwDetectFlags.StartStopMissingSince;
    // The figure after "now" is the time since the start, not the clock; with a start of 0 it is
    // the whole tick count.
    Log.AddSysLog("Dbg: now" + std::to_string(now - start) + " start" + std::to_string(start) + " max" +
                  std::to_string(kStartStopMissingMs));
}

// The box is gone only when it stayed missing over its time: a box whose
// cable moves is not switched off at once.
void StartStopMissing(const RDetectHWItem& item) {
    THwDetectFlags& f = HwDetectFlags;
    const uint64_t now = GetTickCount64ms();
    if (f.DetectStartStop && item.address == HwAdrStartStop) {
        if (f.StartStopMissingSince == 0) f.StartStopMissingSince = now;
        // The first sighting only starts the timing, as the difference is then 0. Missing since
        // 10000, the box is still kept at 13000 and reported at 13001 or later.
        if (now - f.StartStopMissingSince > kStartStopMissingMs) {
            LogStartStopTiming(now);
            ShowStartStopConnected(false);
            // Cleared after the report, so a box that stays away is timed anew from its next
            // sighting.
            f.StartStopMissingSince = 0;
        }
        return;
    }
    f.StartStopMissingSince = 0;
    LogStartStopTiming(now);
}

}  // namespace

int AioSlotOfAddress(char address) { return SlotOf(address, Glob.AIo1Adr, Glob.AIo2Adr, Glob.AIo3Adr); }
int DioSlotOfAddress(char address) { return SlotOf(address, Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr); }
int IpSlotOfAddress(char address) { return Glob.Ip2Adr == address ? 2 : Glob.Ip3Adr == address ? 3 : 0; }

int IpModelOfIdentity(const std::string& identity) {
    for (const IpModel& m : kIpModels)
        if (Holds(identity, m.pattern)) return m.model;
    return 0;
}

void PollHwDisconnected() {
    // Modes below UiIdle pass too, which lets the start-up sweep through; the connect step demands
    // UiIdle exactly.
    if (UiMode > UiIdle) return;
    RDetectHWItem item;
    DetectUnit(false, HwPollIndex, item);
    // With nothing found missing, the box's timing is left running, so passes over other positions
    // don't restart it.
    if (item.address == 'N') return;
    ReportAccessory(false, item);
    // Anything else found missing restarts the box's timing.
    StartStopMissing(item);
    if (item.address < '0' || item.address > '9') return;
    // A copy, so the tests below keep the same identity even if a report changes HwList. Address
    // '4' reads entry 4.
    const RDetectHWItem recorded = HwList[item.address - '0'];
    const std::string& id = recorded.identity;
    const THwDetectFlags& f = HwDetectFlags;
    for (const OverrideModel& m : kOverrideModels)
        if (f.*m.flag && Holds(id, m.pattern)) ShowOverrideUnitConnected(false, AioSlotOfAddress(item.address), m.model, recorded);
    for (const IpModel& m : kIpModels)
        if (m.watchedGone && f.*m.flag && Holds(id, m.pattern))
            ShowIpConnected(false, IpSlotOfAddress(item.address), IpModelOfIdentity(id), recorded);
    if (f.DetectYKC24 && Holds(id, "Io24")) ShowDioConnected(false, DioSlotOfAddress(item.address), recorded);
    if (f.DetectYKC27 && Holds(id, "Ana27")) ShowAioConnected(false, AioSlotOfAddress(item.address), recorded);
}

// Unlike the disconnect step, which reports a unit even with slot 0, this one says nothing about a
// unit when no slot is free for it.
void PollHwConnected() {
    if (UiMode != UiIdle) return;
    RDetectHWItem item;
    DetectUnit(true, HwPollIndex, item);
    if (item.address == 'N') return;
    if (ReportAccessory(true, item)) return;
    if (item.address == HwAdrStartStop) {
        if (HwDetectFlags.DetectStartStop) ShowStartStopConnected(true);
        return;
    }
    const std::string& id = item.identity;
    const THwDetectFlags& f = HwDetectFlags;
    for (const OverrideModel& m : kOverrideModels)
        if (f.*m.flag && Holds(id, m.pattern))
            if (int slot = FreeAioSlot()) ShowOverrideUnitConnected(true, slot, m.model, item);
    for (const IpModel& m : kIpModels)
        if (f.*m.flag && Holds(id, m.pattern))
            if (int slot = FreeIpSlot()) ShowIpConnected(true, slot, m.model, item);
    if (f.DetectYKC24 && Holds(id, "Io24"))
        if (int slot = FreeDioSlot()) ShowDioConnected(true, slot, item);
    if (f.DetectYKC27 && Holds(id, "Ana27"))
        if (int slot = FreeAioSlot()) ShowAioConnected(true, slot, item);
}

void HwWatchPass() {
    if (!LinkOpen || UiMode != UiIdle || passRunning || LinkBusy()) return;
    const uint64_t now = GetTickCount64ms();
    // A negative IntTimerDetect counts as 0; cast directly to unsigned it would become a huge
    // interval and hold off every later pass.
    if (lastPassMs != 0 && now - lastPassMs < static_cast<uint64_t>(Glob.IntTimerDetect < 0 ? 0 : Glob.IntTimerDetect))
        return;
    // Set before the steps, so that a call arriving while they are still running turns back at the
    // first test.
    passRunning = true;
    if (Glob.YkcDetect) {
        PollHwConnected();
        PollHwDisconnected();
    }
    // Moves on even with YkcDetect off, and wraps to 0 after the last position.
    HwPollIndex = static_cast<uint8_t>((HwPollIndex + 1) % HwPosCount);
    if (DebugMode) Log.AddSysLog("dbg:HWListIndex:" + std::to_string(HwPollIndex));
    // Read again rather than reusing now, so the interval runs from the end of a pass, however
    // long its reports took.
    lastPassMs = GetTickCount64ms();
    passRunning = false;
}

// Leaves HwPollIndex at the last position. The sweep meets each position once, so a StartStop box
// whose timing hasn't begun is only timed here, not reported.
void DetectDisconnectedHw() {
    if (!LinkOpen || !Glob.YkcDetect) return;
    Log.AddSysLog("Sys:Detect disconnected HW Start");
    for (int i = 0; i < HwPosCount; ++i) {
        HwPollIndex = static_cast<uint8_t>(i);
        PollHwDisconnected();
    }
    // Comes after the sweep, because the disconnect step takes the identities of missing units
    // from the list as it stood before.
    InstallHw();
    Log.AddSysLog("Sys:Detect disconnected HW End");
}

// Lets the next pass run without waiting; the poll position and the box's timing stay as they are.
void ResetHwWatch() {
    passRunning = false;
    lastPassMs = 0;
}

}  // namespace tolvex
