#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/StartVars.h"
#include "comm/AnsweredLinesClock.h"
#include "comm/link/ComSlots.h"
#include "comm/link/LinkConnect.h"
#include "comm/link/SilentUnitCheck.h"
#include "comm/link/UsbLink.h"
#include "config/records/HwDetectFlags.h"
#include "comm/units/HwList.h"
#include "comm/units/LinkStart.h"
#include "comm/HwLink.h"
#include "comm/SimLink.h"
#include "comm/SleepRecorder.h"
#include "support/ScriptedOperator.h"
#include "comm/link/LinkState.h"

namespace tolvex {
namespace {

std::string SysLog() {
    std::string all;
    for (const auto& l : Log.SysRing().lines)
        if (!l.empty()) all += l + "\n";
    return all;
}

TEST(LinkStart, ConnectsAndTakesTheMainUnitsIdentification) {
    test::SimLink link;
    link.UseTcp();
    link.sim.SetIdentity("20240042");
    Log.SetSysLogSize(20);
    EXPECT_TRUE(StartLink());
    EXPECT_TRUE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "20240042");
    EXPECT_EQ(ComErrReport, 1);
    EXPECT_EQ(link.sim.Received().back(), "!0Q");
    EXPECT_EQ(SysLog().find("Err:Init COM"), std::string::npos);
    Log.SetSysLogSize(0);
}

TEST(LinkStart, NoUnitLeavesTheLinkClosedAndTheIdentityUnset) {
    test::SimLink link;
    {
        sim::UnitSim units;
        sim::SimServer gone(units);
        Glob.LanPort = gone.ListenTcp(0);
    }
    Glob.ComTransport = 3;
    Glob.LanNameIP = "127.0.0.1";
    Log.SetSysLogSize(20);
    EXPECT_FALSE(StartLink());
    EXPECT_FALSE(LinkOpen);
    EXPECT_EQ(Glob.ControllerId, "00000000");
    // The outcome is logged by the start-up after its other link steps.
    EXPECT_NE(SysLog().find("Sys:Init COM Start"), std::string::npos);
    EXPECT_EQ(SysLog().find("Err:Init COM"), std::string::npos);
    EXPECT_EQ(ComErrReport, 1);
    Log.SetSysLogSize(0);
}

TEST(LinkStart, WithoutAnAnswerOnTheConfiguredPortThePortSearchFindsTheController) {
    test::SimLink link;
    const std::string path = link.server.OpenPty();
    link.server.Start();
    link.dir.Write("ComPorts.ini", "COM1=" + link.dir.Path() + "none\nCOM2=" + path + "\n");
    // The search's time-outs run only while the simulator has answered every
    // line: a busy machine slow to carry the answer does not lose it.
    test::AnsweredLinesClock clock{link.server};
    Glob.ComTransport = 1;
    Glob.ComPort = "COM1";
    Glob.PortDetect = 1;
    link.sim.SetIdentity("20240042");
    Log.SetSysLogSize(50);
    EXPECT_TRUE(StartLink());
    EXPECT_EQ(Glob.ComPort, "COM2");
    EXPECT_EQ(Glob.Baud, 9600);
    EXPECT_EQ(Glob.ControllerId, "20240042");
    EXPECT_NE(SysLog().find("Sys:YKC found (Port:COM2 Baud:9600)"), std::string::npos);
    // No list kept for this controller yet.
    EXPECT_NE(SysLog().find("Err:Load HWlist FAILED (file:"), std::string::npos);
    Log.SetSysLogSize(0);
}

// At start-up a configured unit that no longer answers is reported, taken
// out of the record, and the list and the configuration file are rebuilt.
TEST(LinkStart, UnitsGoneSinceTheLastRunAreSwitchedOff) {
    test::SleepRecorder clock;
    test::SimLink link;
    link.UseTcp();
    link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('4').version = "Io24 v1.3"; });
    link.dir.Write("Int/HwList-10000001",
                   "Yarvil Tolvex HW list file\r\nAdr0Type0=SIM 1.0\r\nAdr4Type6=Io24 v1.3\r\n"
                   "Adr5Type7=Io24 v1.3\r\n");
    link.dir.Write("M.cfg", "  IpAdr=0\r\n  DIo1Adr=4\r\n  DIo2Adr=5\r\n");
    StartVars.CfgPath = link.dir.Path();
    StartVars.CfgName = "M.cfg";
    Glob.IpAdr = Glob.CntAdr = '0';
    Glob.DIo1Adr = '4';
    Glob.DIo2Adr = '5';
    Glob.TimeoutDetect = 100;  // real time here: a unit that is there must not be missed
    Glob.YkcDetect = 1;
    HwDetectFlags.DetectYKC24 = 1;
    UiMode = UiStartup;
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    Log.SetSysLogSize(100);
    EXPECT_TRUE(StartLink());
    StartVars = TStartVars{};
    ASSERT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{"YKC DIO jednotka odpojena\r\nIo24 v1.3"});
    EXPECT_EQ(Glob.DIo1Adr, '4');
    EXPECT_EQ(Glob.DIo2Adr, 'N');
    EXPECT_EQ(link.dir.Read("M.cfg"), "  IpAdr=0\r\n  DIo1Adr=4\r\n  DIo2Adr=N\r\n");
    EXPECT_NE(link.dir.Read("Int/HwList-10000001").find("Adr5Type255=\r\n"), std::string::npos);
    const std::string log = SysLog();
    EXPECT_LT(log.find("Sys:Detect disconnected HW Start"), log.find("Sys:Detect disconnected HW End"));
    Log.SetSysLogSize(0);
}

// The USB converter pulled out under the idle program, and plugged in again:
// its loss is told once, and the supervision's quiet attempts to connect
// again while it is away (one every few seconds) raise no box each, nor
// touch the released converter again.
TEST(LinkStart, AConverterPulledOutIsToldOnceAndConnectsAgainQuietly) {
    test::SleepRecorder clock;
    test::SimLink link;
    link.dir.Write("Logs/.keep", "");
    link.usb = std::make_unique<sim::SimUsbDevice>(link.sim, "CNC LINK");
    Glob.ComTransport = 2;
    Glob.ComPort = "USB";
    Glob.UsbDescriptor = "CNC LINK";
    LinkOpen = true;
    ASSERT_TRUE(ComConnect());
    test::ScriptedOperator op;
    OperatorScope scope(op);

    for (const char* call : {"Write", "GetQueueStatus", "Read", "Close"}) link.usb->FailWith(call, 4);
    link.usb->FailWith("OpenEx", 2);
    // As the idle watch asks: quietly, then the main unit's silence. The
    // quiet ask already finds the converter gone (its calls fail).
    ComErrReport = 0;
    op.Then(1, {}, "TTolvMsgDialog");
    EXPECT_FALSE(PingController());
    CheckSilentMainUnit();
    ASSERT_TRUE(LinkLost);
    EXPECT_FALSE(LinkOpen);
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), std::vector<std::string>{"Close_USB - General IO Error..."});
    EXPECT_EQ(UsbHandle, nullptr);

    ComErrReport = 1;
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(ReconnectLink());
    EXPECT_EQ(op.questions.size(), 1u);
    EXPECT_FALSE(LinkOpen);

    link.usb->ClearFailures();
    ASSERT_TRUE(ReconnectLink());
    EXPECT_TRUE(LinkOpen);
    EXPECT_FALSE(LinkLost);
    EXPECT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(link.sim.Received().back(), "!0?");
    ComErrReport = 0;
    LinkLost = false;
}

}  // namespace
}  // namespace tolvex
