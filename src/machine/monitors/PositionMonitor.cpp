/*
 * Runs the external scales that report the axis positions. PmonStart opens the slot and decides
 * whether PmonActive is set. ReadScalesNow picks the reader for the device type, fills in the axes
 * without a scale, adds to the record and shows the position; PmonStop closes the slot and saves
 * the record. The settings are shared through Glob.Pmon, which SwitchOff and ScaleNull also
 * change. InstallMonitors hands the sampling functions of both monitors to the position reads.
 */
#include "machine/monitors/PositionMonitor.h"

#include <string>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/ComSlots.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "machine/monitors/FeedMonitor.h"
#include "machine/MonitorHooks.h"
#include "machine/monitors/MonitorRecords.h"
#include "machine/Positions.h"
#include "machine/monitors/ScaleReaders.h"
#include "machine/moves/ShowPosition.h"
#include "platform/Clock.h"

namespace tolvex {

AxisPos4 ScaleTarget;

namespace {

std::string PmonRecordText;

constexpr int kScaleReadFailedCode = 1211;
constexpr int kDeviceWakeMs = 500;

bool SlotOpen() { return ComSlots.slot[2].open; }

// Type 4 answers once it is awake; it is asked for half a second.
bool DeviceAnswers() {
    const uint64_t start = GetTickCount64ms();
    // A pass without an answer takes about 110 ms (10 + 100), so a silent device is asked about
    // five times. Any byte counts as an answer; ReadFrame discards leftover input before it
    // collects a frame.
    while (GetTickCount64ms() - start < static_cast<uint64_t>(kDeviceWakeMs)) {
        WriteComHex3("0000FBA5");
        SleepMs(10);
        char c = 0;
        if (ReadComByte(100, c)) return true;
    }
    return false;
}

void SwitchOff() {
    // Clearing Use outlasts this start: PmonStart sets PmonActive from it, so the monitor stays
    // off until Use is set again.
    Glob.Pmon.Use = 0;
    PmonActive = false;
}

void LogReadFailure(int error) {
    // Indexed by the reader's error less one: 2 gives "Y", 5 gives "XYZ" for the whole reading.
    // Error 0 has no entry and must not get here.
    static const char* const kWhat[5] = {"X", "Y", "Z", "A", "XYZ"};
    Log.AddSysLog(std::string("Err:Pmon ScaleRead") + kWhat[error - 1] + " FAILED", kScaleReadFailedCode);
}

}  // namespace

void PmonStart() {
    const TRMonitor& m = Glob.Pmon;
    const int type = m.ScaleType;
    if (type >= 1 && type <= 4) OpenComPort3(m.Port, m.Baud, type == 3 ? 'e' : 'n', 1, 8);
    DiscardScaleInput(5);
    if (!SlotOpen()) {
        Log.AddSysLog("Err:Pmon Start (port)", 1104);
        ShowMsg(Msg(121), MkError, MbOk);
        SwitchOff();
    } else {
        Log.AddSysLog("Sys:Pmon Start:Port=" + m.Port + " Baud=" + std::to_string(m.Baud));
        PmonActive = m.Use != 0;
    }
    // The slot is tested again so that a port that failed to open does not bring a second message.
    if (type == 4 && SlotOpen() && !DeviceAnswers()) {
        Log.AddSysLog("Err:Pmon device not responding", 1017);
        ShowMsg(Msg(122), MkError, MbOk);
        SwitchOff();
    }
    // Cleared at the start and not at the stop, so PmonRecord still returns the finished run after
    // PmonStop.
    PmonRecordText.clear();
}

void PmonStop() {
    const TRMonitor& m = Glob.Pmon;
    Log.AddSysLog("Sys:Pmon Stop");
    CloseComPort3();
    if (m.FileWrite && !m.FileName.empty()) SaveMonitorRecord("Pmon", m.FileName, PmonRecordText, 5159, 366);
}

bool ReadScalesNow(AxisPos4& pos) {
    if (!SlotOpen()) return false;
    const TRMonitor& m = Glob.Pmon;
    // Read apart from `pos`: callers pass the last reading itself, and a read
    // that fails must leave it as it was.
    AxisPos4 read{};
    // An axis without a scale reads as where it should be (type 2: where it is).
    const AxisPos4& stand = m.ScaleType == 2 ? CurPosMm : ScaleTarget;
    for (int a = 0; a < 4; ++a)
        if (!m.UseAxis[static_cast<size_t>(a)]) AxisOf(read, a) = AxisOf(stand, a);
    int error = 0;
    switch (m.ScaleType) {
        case 1: error = ReadScalesType1(read); break;
        case 2: error = ReadScalesType2(read); break;
        case 3: error = ReadScalesType3(read); break;
        case 4: error = ReadScalesType4(read); break;
        default: break;
    }
    // The line is added before the result is checked, so a failed reading leaves one too, with the
    // used axes it did not reach still at their initial value.
    if (m.FileWrite && !m.FileName.empty())
        PmonRecordText += FloatToTrimStr(read.X) + ";" + FloatToTrimStr(read.Y) + ";" + FloatToTrimStr(read.Z) + ";" +
                          FloatToTrimStr(read.A) + "\r\n";
    if (error == 0) {
        pos = read;
        Op().Show(Display::Position, PositionText(pos));
        return true;
    }
    pos = ScalePosMm;
    LogReadFailure(error);
    return false;
}

void ScaleNull() {
    TRMonitor& m = Glob.Pmon;
    DiscardScaleInput(1);
    static const char* const kType1[4] = {"L", "R", "O", "L"};
    static const char* const kType2[4] = {"11C0", "12C0", "13C0", "14C0"};
    static const char* const kType3[3] = {"X", "Y", "Z"};
    // kType3 has three entries; dropping the fourth axis keeps the loop below from indexing past
    // them. The change stays in Glob.Pmon, so later readings treat A as an axis without a scale.
    if (m.ScaleType == 3) m.UseAxis[3] = 0;
    for (int a = 0; a < 4; ++a) {
        if (!m.UseAxis[static_cast<size_t>(a)]) continue;
        if (m.ScaleType == 1) WriteComLine3(kType1[a]);
        else if (m.ScaleType == 2) WriteComHex3(kType2[a]);
        else if (m.ScaleType == 3) WriteComLine3(kType3[a]);
        else continue;
        SleepMs(20);
    }
    // Type 4 is zeroed as a whole, whatever UseAxis says. The sixteen repeats hold the caller for
    // about 1.3 s (16 × 80 ms).
    if (m.ScaleType == 4)
        for (int i = 0; i < 16; ++i) {
            WriteComHex3("FFFFFFFF010000000000000000000000640065006C007400FFFFFFFF34003D00");
            SleepMs(80);
        }
    Log.AddSysLog("Sys:Pmon ScaleNullPos");
}

const std::string& PmonRecord() { return PmonRecordText; }

void InstallMonitors() {
    MonitorHooks hooks;
    hooks.vmonSample = VmonTakeSample;
    hooks.readScales = ReadScalesNow;
    InstallMonitorHooks(std::move(hooks));
}

}  // namespace tolvex
