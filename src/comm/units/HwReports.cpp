/*
 * Tells the operator that a unit or accessory was connected or disconnected and carries the change
 * into the configuration in memory. Each Show function builds its log line and message, hands them
 * to Report, and then updates what belongs to the device: an address slot, a sensor record, the
 * probe's use or the input masks. Hot-plug detection compares against fields such as Use, ProbeUse
 * and the address slots, so a change left out here would have the same device reported again.
 */
#include "comm/units/HwReports.h"

#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "comm/units/DeviceDetect.h"
#include "comm/units/UnitRegisters.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "base/MsgTable.h"
#include "lang/NamedTexts.h"
#include "comm/units/UnitReports.h"

namespace tolvex {
namespace {

// A function-local static, built on first use, so hooks can be installed at whatever point of the
// start-up.
THwReportHooks& Hooks() {
    static THwReportHooks hooks;
    return hooks;
}

const char kCrLf[] = "\r\n";

// The shared way out of all reports. HwPicture is set before ShowMsg, so the path is already in
// place when the message is shown.
void Report(const char* picture, const std::string& logLine, const std::string& text, int kind) {
    std::string dir = Glob.ProgDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    HwPicture = dir + "Img/Common/" + picture;
    Log.AddSysLog(logLine);
    ShowMsg(text, kind, MbOk);
}

int KindOf(bool connected) { return connected ? MkConfirm : MkError; }

std::string WithIdentity(int msg, const RDetectHWItem& item) { return Msg(msg) + kCrLf + item.identity; }

const char* Joined(bool connected) { return connected ? "Sys:Connected (" : "Sys:Disconnected ("; }

// A disconnected unit's slot gets the unused marker instead of an address, so IsUnitAddress no
// longer finds the digit there.
char SlotValue(bool connected, const RDetectHWItem& item) { return connected ? item.address : NotUsedMarker(); }

// The digital and the analog I/O units report alike; each has three address
// slots, and its disconnected message follows the connected one.
void ShowIoUnitConnected(bool connected, int slot, const RDetectHWItem& item, const char* picture, const char* name,
                         int connectedMsg, char* const (&addresses)[3]) {
    // The message number rests on the pairs lying side by side: 399 and 400 for digital units, 401
    // and 402 for analog ones.
    Report(picture, std::string(Joined(connected)) + name + std::to_string(slot) + " (" + item.identity + ")",
           WithIdentity(connected ? connectedMsg : connectedMsg + 1, item), KindOf(connected));
    // A slot outside 1..3 is still logged and shown, but no address changes.
    if (slot >= 1 && slot <= 3) *addresses[slot - 1] = SlotValue(connected, item);
}

// The casts bring the result back to 16 bits, as the operators work on a wider integer type. Bit 6
// is 0x40, bit 7 is 0x80.
void SetBit(uint16_t& word, int bit, bool on) {
    if (on) word = static_cast<uint16_t>(word | (1u << bit));
    else word = static_cast<uint16_t>(word & ~(1u << bit));
}

}  // namespace

// Replaces the whole set of hooks. One left empty is skipped when a report would call it.
void InstallHwReportHooks(THwReportHooks hooks) { Hooks() = std::move(hooks); }

void ShowOverrideUnitConnected(bool connected, int slot, OverrideUnitModel model, const RDetectHWItem& item) {
    const char* name = model == OverrideYkc34M30 ? "YKC34M300" : model == OverrideYkc34M18 ? "YKC34M180" : "YKC34";
    const char* picture = model == OverrideYkc34 ? "ImgYkc34.bmp" : "ImgYkc34M300.bmp";
    // The connected texts are 391 to 393 and the disconnected ones follow in the same order, three
    // further on: a YKC34M180 uses 392 and 395.
    const int first = model == OverrideYkc34M30 ? 391 : model == OverrideYkc34M18 ? 392 : 393;
    Report(picture, std::string(Joined(connected)) + name + ":" + item.identity + ")",
           WithIdentity(connected ? first : first + 3, item), KindOf(connected));
    if (slot < 1 || slot > 3) return;
    ApplyAnalogOverrideUnit(slot, model, item.address, connected);
    // Called after the override unit is applied, so both hooks find the new settings in place.
    if (Hooks().initAio) Hooks().initAio();
    if (Hooks().initMainPanel) Hooks().initMainPanel();
}

void ShowIpConnected(bool connected, int slot, int model, const RDetectHWItem& item) {
    const std::string picture = "ImgYkc" + std::to_string(model) + ".bmp";
    Report(picture.c_str(), std::string(Joined(connected)) + "YKC Ipol:" + item.identity + ")",
           WithIdentity(connected ? 397 : 398, item), MkConfirm);
    // Slots 2 and 3 alone are taken over; for another slot the report is made and the main
    // interpolator's address stays untouched.
    if (slot == 2) Glob.Ip2Adr = SlotValue(connected, item);
    if (slot == 3) Glob.Ip3Adr = SlotValue(connected, item);
}

void ShowDioConnected(bool connected, int slot, const RDetectHWItem& item) {
    ShowIoUnitConnected(connected, slot, item, "ImgYkc24.bmp", "YKC DIO:", 399,
                        {&Glob.DIo1Adr, &Glob.DIo2Adr, &Glob.DIo3Adr});
}

void ShowAioConnected(bool connected, int slot, const RDetectHWItem& item) {
    ShowIoUnitConnected(connected, slot, item, "ImgYkc27.bmp", "YKC AIO:", 401,
                        {&Glob.AIo1Adr, &Glob.AIo2Adr, &Glob.AIo3Adr});
}

void ShowToolSensor1Connected(bool connected, const RDetectHWItem& item) {
    TRSens& sens = Glob.RSens[SensMovable];
    // The registers are read before the report because the message and the log line quote their
    // values; the record is changed after it.
    if (connected) {
        const std::string date = FormatUnitDate(ReadRegister32(1));
        const int32_t count = ReadRegister24(9);
        const float height = ReadRegister24f(5);
        const std::string h = Trim(FormatFixed3(height));
        const std::string details = kCrLf + StrSensProdDate + ":" + date + kCrLf + StrSensHeight + ":" + h + kCrLf +
                                    StrSensMeaCount + ":" + std::to_string(count);
        Report("ImgYsn2.bmp",
               "Sys:Connected (tool senzor1, Type:" + item.identity + " Date:" + date + " Height:" + h +
                   " MeaCnt:" + std::to_string(count) + ")",
               Msg(403) + details, MkConfirm);
        // DetectAccessory reports a plugged sensor as long as Use is 0, so this ends the repeated
        // reports.
        sens.Use = 1;
        sens.Thick = height;
        sens.SensProdDate = date;
        sens.SensMeaCount = count;
    } else {
        Report("ImgYsn2.bmp", "Sys:Disconnected (tool senzor1, Type:" + item.identity + ")", Msg(404), MkError);
        sens.Use = 0;
        sens.Thick = 0;
        sens.SensProdDate = "__.__.____";
        sens.SensMeaCount = 0;
    }
    // Set on both paths, so it does not tell whether the sensor is there; Use does.
    sens.Tlac = 1;
}

void ShowToolSensor2Connected(bool connected, const RDetectHWItem& item) {
    TRSens& sens = Glob.RSens[SensFixed];
    // The fixed sensor's date and count lie 16 registers above the movable one's: 17 and 25
    // against 1 and 9. No height is read, and Thick keeps its value on both paths.
    if (connected) {
        const std::string date = FormatUnitDate(ReadRegister32(17));
        const int32_t count = ReadRegister24(25);
        const std::string details =
            kCrLf + StrSensProdDate + ":" + date + kCrLf + StrSensMeaCount + ":" + std::to_string(count);
        Report("ImgYsn4.bmp",
               "Sys:Connected (tool senzor2, Type:" + item.identity + " Date:" + date +
                   " MeaCnt:" + std::to_string(count) + ")",
               Msg(405) + details, MkConfirm);
        sens.Use = 1;
        sens.SensProdDate = date;
        sens.SensMeaCount = count;
    } else {
        Report("ImgYsn4.bmp", "Sys:Disconnected (tool senzor2, Type:" + item.identity + ")", Msg(406), MkError);
        sens.Use = 0;
        sens.SensProdDate = "__.__.____";
        sens.SensMeaCount = 0;
    }
    sens.Tlac = 0;
}

void ShowProbeConnected(bool connected, const RDetectHWItem& item) {
    Report("ImgProbe1.bmp", std::string(Joined(connected)) + "probe:" + item.identity + ")",
           WithIdentity(connected ? 407 : 408, item), KindOf(connected));
    if (connected) {
        // The registers go on in steps of 16 from the two sensors: 33 for the date, 41 for the
        // count.
        ReadRegister32(33);  // the probe's date: read as the unit expects, not kept
        UnitReports.ProbeMeaCount = ReadRegister24(41);
        // Taken in as a manual probe: a probe left at "none" would be
        // reported again at every pass of the watch.
        if (Glob.ProbeUse == 0) Glob.ProbeUse = 1;
    } else {
        Glob.ProbeUse = 0;
        UnitReports.ProbeMeaCount = 0;
    }
}

// Sets inputs 6 and 7 of the main interpolator up as start and stop. Bits other than these two
// keep their value in all four masks, so settings of further inputs survive.
void ShowStartStopConnected(bool connected) {
    Report("ImgStartStop.bmp", std::string(Joined(connected)) + "StartStop box)", Msg(connected ? 409 : 410),
           KindOf(connected));
    if (connected) {
        // The names stay after a disconnect; there is no branch that restores earlier ones.
        Glob.InputNamesIp1[6] = "START";
        Glob.InputNamesIp1[7] = "STOP";
    }
    SetBit(Glob.InputLevelMaskIp1, 6, false);
    // Connected, the pair becomes bit 6 clear and bit 7 set: a level mask of 0x0041 turns into
    // 0x0081. Disconnected, both are cleared and 0x0001 remains.
    SetBit(Glob.InputLevelMaskIp1, 7, connected);
    SetBit(Glob.IntrEnableMaskIp1, 6, false);
    SetBit(Glob.IntrEnableMaskIp1, 7, connected);
    SetBit(Glob.IntrTestMaskIp1, 6, connected);
    SetBit(Glob.IntrTestMaskIp1, 7, connected);
    SetBit(Glob.IntrCritMaskIp1, 6, false);
    SetBit(Glob.IntrCritMaskIp1, 7, false);
    // Numbers and addresses are the same on both paths, so they cannot serve as a sign that the
    // box is in use.
    Glob.InStartNum = 6;
    Glob.InStopNum = 7;
    Glob.InStartAdr = 0;
    Glob.InStopAdr = 0;
    // Both flags must change together. DetectAccessory takes the box as in use when both are set
    // and as free when both are 0; with just one set it would report neither a connect nor a
    // disconnect.
    Glob.InputStart = connected ? 1 : 0;
    Glob.InputStop = connected ? 1 : 0;
}

}  // namespace tolvex
