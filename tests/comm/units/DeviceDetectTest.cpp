/*
 * Checks how one detection step decides whether a unit or an accessory has appeared or gone. A
 * test sets up the simulated units, the main unit's memory and the addresses and use flags in
 * Glob, then runs DetectUnit for one position on the connect or the disconnect side. The result is
 * the item's address, with 'N' for nothing to report, while HwList separately keeps which units
 * are known. Several tests also read the simulator's log, because a result of 'N' alone does not
 * tell whether the link was used.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "comm/link/ComSlots.h"
#include "comm/units/DeviceDetect.h"
#include "comm/units/HwList.h"
#include "comm/link/UsbLink.h"
#include "comm/HwLink.h"
#include "unitsim/HwCommands.h"
#include "unitsim/SimUsbDevice.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
namespace {

using sim::Fault;

// Detection on an open simulated link, with the accessory registers enabled. A test about firmware
// without them switches AccessoryDetectFeature off itself.
class DeviceDetect : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        AccessoryDetectFeature = true;
    }
    static RDetectHWItem Detect(bool connectSide, int number) {
        RDetectHWItem item;
        // The '?' is none of the expected results, so a DetectUnit that left the address untouched
        // would not pass for one that reports 'N'.
        item.address = '?';
        DetectUnit(connectSide, number, item);
        return item;
    }
};

TEST_F(DeviceDetect, AccessoryProbesReadTheirMarkRegisters) {
    struct Case {
        sim::Accessory plugged;
        int sensor1, sensor2, probe;
    };
    const Case cases[] = {
        {sim::Accessory::ToolSensor1, 1, 0, 0},
        {sim::Accessory::ToolSensor2, 0, 2, 0},
        {sim::Accessory::Probe, 0, 0, 3},
    };
    // All three probes run on each row, so one that reacts to another's accessory is caught. The
    // memory starts afresh each time to remove the accessory of the row before.
    for (const Case& c : cases) {
        EditMemory([&](sim::HwMemory& m) {
            m = sim::HwMemory{};
            sim::PlugAccessory(m, c.plugged, {});
        });
        // A probe must write 0 when it finds nothing; -1 would remain if it left its argument
        // alone.
        int k1 = -1, k2 = -1, k3 = -1;
        DetectToolSensor(k1);
        DetectToolSensor2(k2);
        DetectProbe(k3);
        EXPECT_EQ(k1, c.sensor1);
        EXPECT_EQ(k2, c.sensor2);
        EXPECT_EQ(k3, c.probe);
    }
    EXPECT_EQ(link.sim.Received()[0], "!0#R00");
}

TEST_F(DeviceDetect, TheStartStopBoxShowsOnInputsSixAndSeven) {
    struct Case {
        const char* answer;
        bool box;
    };
    // The box counts as present when bit 6 is set and bit 7 is clear: 0040 fits, 00C0 has both set
    // and 0000 neither. An answer that is not hexadecimal, or the command echoed back, means no
    // box.
    const Case cases[] = {{"0,0040", true}, {"0,00C0", false}, {"0,0000", false}, {"0,XY", false}, {"!0I1", false}};
    for (const Case& c : cases) {
        link.sim.Inject(Fault{Fault::Raw, 0, c.answer, "0I1"});
        EXPECT_EQ(DetectStartStopBox(), c.box) << c.answer;
    }
    sim::PlugStartStopBox(link.sim, '0', true);
    EXPECT_TRUE(DetectStartStopBox());
    sim::PlugStartStopBox(link.sim, '0', false);
    EXPECT_FALSE(DetectStartStopBox());
}

// Being listed and being reported are separate results. The unit at 5 has no role in Glob, so it
// is both; the one at 3 is already Ip2Adr, so it gives 'N' but its identity still enters HwList.
TEST_F(DeviceDetect, ANewUnitIsReportedAndListedAConfiguredOneOnlyListed) {
    sim::PlugUnit(link.sim, '5', "Io24 v1.3");
    RDetectHWItem item = Detect(true, 5);
    EXPECT_EQ(item.address, '5');
    EXPECT_EQ(item.identity, "Io24 v1.3");
    EXPECT_EQ(HwList[5].address, '5');
    EXPECT_EQ(HwList[5].identity, "Io24 v1.3");

    sim::PlugUnit(link.sim, '3', "YKC Ip21 v1.0");
    Glob.Ip2Adr = '3';
    item = Detect(true, 3);
    EXPECT_EQ(item.address, 'N');
    EXPECT_EQ(HwList[3].address, '3');
    EXPECT_EQ(HwList[3].identity, "YKC Ip21 v1.0");
}

TEST_F(DeviceDetect, AnEchoOfTheLineIsNoUnit) {
    link.sim.Inject(Fault{Fault::Raw, 0, "!5?", "5?"});
    // The echo comes from a loop-back plug, so the line itself must be
    // answered although no unit has the address.
    link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('5'); });
    EXPECT_EQ(Detect(true, 5).address, 'N');
    EXPECT_EQ(HwList[5].address, 'N');
}

TEST_F(DeviceDetect, NothingIsWrittenWhileTheLinkIsClosed) {
    LinkOpen = false;
    link.sim.ClearLog();
    // Even positions are tried on the connect side and odd ones on the disconnect side, over the
    // whole range of positions.
    for (int n = 0; n < HwPosCount; ++n) EXPECT_EQ(Detect(n % 2 == 0, n).address, 'N');
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST_F(DeviceDetect, InsideAnotherSendsWaitAConfiguredUnitIsNotTakenForGone) {
    Glob.DIo1Adr = '3';
    HwList[3] = {'3', "Io24 v1.3", 6};
    link.sim.ClearLog();
    // A raised depth stands for a send that is still waiting for its answer. Detection must then
    // write nothing and, having asked nothing, must not report the configured unit as gone. The
    // depth is lowered again because it is shared by all users of the link.
    ++LinkWaitDepth;
    const RDetectHWItem item = Detect(false, 3);
    --LinkWaitDepth;
    EXPECT_EQ(item.address, 'N');
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST_F(DeviceDetect, AConfiguredUnitThatStoppedAnsweringIsReportedGone) {
    sim::PlugUnit(link.sim, '3', "Io24 v1.3");
    Glob.DIo1Adr = '3';
    HwList[3] = {'3', "Io24 v1.3", 6};
    // While the unit answers there is nothing to report on the disconnect side. Only after it is
    // unplugged does the same call return its address.
    EXPECT_EQ(Detect(false, 3).address, 'N');
    sim::UnplugUnit(link.sim, '3');
    const RDetectHWItem item = Detect(false, 3);
    EXPECT_EQ(item.address, '3');
    // A unit never listed has nothing to be reported with.
    HwList[3] = RDetectHWItem{};
    EXPECT_EQ(Detect(false, 3).address, 'N');
}

TEST_F(DeviceDetect, AccessoriesAreReportedByWhetherTheyAreInUse) {
    struct Case {
        int number;
        bool plugged;
        bool inUse;
        bool connectSide;
        char expected;
    };
    // The connect side reports an accessory that is plugged but not in use, the disconnect side
    // one that is in use but not plugged. A plugged sensor 1 that is already in use therefore
    // gives 'N' on both sides. The letters X, Y, Z and S tell the accessories apart where a unit
    // would give its address digit.
    const Case cases[] = {
        {HwPosToolSensor1, true, false, true, 'X'},  {HwPosToolSensor1, true, true, true, 'N'},
        {HwPosToolSensor1, false, true, false, 'X'}, {HwPosToolSensor1, true, true, false, 'N'},
        {HwPosToolSensor2, true, false, true, 'Y'},  {HwPosToolSensor2, false, true, false, 'Y'},
        {HwPosProbe, true, false, true, 'Z'},        {HwPosProbe, false, true, false, 'Z'},
        {HwPosStartStop, true, false, true, 'S'},    {HwPosStartStop, false, true, false, 'S'},
        {HwPosStartStop, true, true, true, 'N'},     {HwPosNone, true, false, true, 'N'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // HwPosNone also falls through to the probe, so its row has an accessory in memory and
        // must still report nothing.
        const sim::Accessory kind = c.number == HwPosToolSensor1   ? sim::Accessory::ToolSensor1
                                    : c.number == HwPosToolSensor2 ? sim::Accessory::ToolSensor2
                                                                   : sim::Accessory::Probe;
        EditMemory([&](sim::HwMemory& m) {
            m = sim::HwMemory{};
            if (c.plugged && c.number != HwPosStartStop) sim::PlugAccessory(m, kind, {});
        });
        // Called for each row, also with false, so that a box plugged for an earlier row is taken
        // away again.
        sim::PlugStartStopBox(link.sim, '0', c.plugged && c.number == HwPosStartStop);
        Glob.RSens[SensMovable].Use = c.inUse && c.number == HwPosToolSensor1;
        Glob.RSens[SensFixed].Use = c.inUse && c.number == HwPosToolSensor2;
        Glob.ProbeUse = c.inUse && c.number == HwPosProbe ? 2 : 0;
        Glob.InputStart = Glob.InputStop = c.inUse && c.number == HwPosStartStop;
        EXPECT_EQ(Detect(c.connectSide, c.number).address, c.expected);
    }
}

// With the feature off the registers cannot be asked, so absence cannot be established. The
// accessories in use must stay in use, and no line may be sent for them.
TEST_F(DeviceDetect, WithoutTheFirmwaresRegistersASensorInUseIsNotTakenForGone) {
    AccessoryDetectFeature = false;
    Glob.RSens[SensMovable].Use = 1;
    Glob.ProbeUse = 1;
    link.sim.ClearLog();
    EXPECT_EQ(Detect(false, HwPosToolSensor1).address, 'N');
    EXPECT_EQ(Detect(false, HwPosProbe).address, 'N');
    EXPECT_TRUE(link.sim.Received().empty());
}

// An answer that answers nothing (an error status, busy, a line whose
// checksum does not hold) tells neither that an accessory is there nor that
// it has gone, nor who a unit is: nothing is reported for it. The main
// unit's interrupt bit (status 8) does not hide what it read.
TEST_F(DeviceDetect, OnlyAClearAnswerIsReported) {
    struct Case {
        const char* name;
        int number;
        bool inUse;
        bool connectSide;
        const char* answer;
        char expected;
    };
    // The status is a hexadecimal digit of bits. 8 alone leaves the reading valid, so 8,0040 shows
    // the box; A is 8 plus 2, so the error bit still makes the reading worthless. Only 0,00 is a
    // clear absence and gives 'X'.
    const Case cases[] = {
        {"box free, error", HwPosStartStop, false, true, "2,5E", 'N'},
        {"box in use, error", HwPosStartStop, true, false, "2,00", 'N'},
        {"box in use, busy", HwPosStartStop, true, false, "1", 'N'},
        {"box free, interrupt bit", HwPosStartStop, false, true, "8,0040", 'S'},
        {"sensor in use, error", HwPosToolSensor1, true, false, "2,5E", 'N'},
        {"sensor in use, error with interrupt bit", HwPosToolSensor1, true, false, "A,01", 'N'},
        {"sensor in use, interrupt bit", HwPosToolSensor1, true, false, "8,01", 'N'},
        {"sensor in use, clear absence", HwPosToolSensor1, true, false, "0,00", 'X'},
        {"probe in use, busy", HwPosProbe, true, false, "1", 'N'},
        {"new unit, error", 5, false, true, "2,5E", 'N'},
        {"new unit, busy", 5, false, true, "1", 'N'},
    };
    // Entry 5 must start empty, because the loop checks after every row that no answer without an
    // identity has listed the unit.
    for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glob.RSens[SensMovable].Use = c.inUse && c.number == HwPosToolSensor1;
        Glob.ProbeUse = c.inUse && c.number == HwPosProbe ? 2 : 0;
        Glob.InputStart = Glob.InputStop = c.inUse && c.number == HwPosStartStop;
        // The injected answer is bound to the command that this position sends, so it cannot be
        // used up by another line.
        const char* command = c.number == HwPosStartStop     ? "0I1"
                              : c.number == HwPosToolSensor1 ? "0#R00"
                              : c.number == HwPosProbe       ? "0#R20"
                                                             : "5?";
        link.sim.Edit([](sim::UnitSim& s) { s.AddUnit('5'); });
        link.sim.Inject(Fault{Fault::Raw, 0, c.answer, command});
        EXPECT_EQ(Detect(c.connectSide, c.number).address, c.expected);
        EXPECT_EQ(HwList[5].address, 'N') << "a unit known by no identity is not listed";
    }
    // Nearly every row expects 'N', which would also come out if the command had not been sent at
    // all. The count proves that each injected answer was used.
    EXPECT_EQ(link.sim.Injected().size(), std::size(cases)) << "every answer met its line";
}

// With checksums on, the main unit (switched into checksum mode) is asked in
// its mode and its answers are read without their checksum; a unit the
// connection did not switch, new on the bus, is asked plainly. A reading
// whose checksum does not hold switches nothing off.
TEST_F(DeviceDetect, LinesToAUnitInChecksumModeCarryTheirChecksum) {
    Glob.CheckSum = 1;
    link.sim.SetChecksum('0', true);
    EditMemory([](sim::HwMemory& m) { sim::PlugAccessory(m, sim::Accessory::ToolSensor1, {}); });
    sim::PlugUnit(link.sim, '5', "Io24 v1.3");
    link.sim.ClearLog();

    int kind = 0;
    DetectToolSensor(kind);
    EXPECT_EQ(kind, 1);
    EXPECT_FALSE(DetectStartStopBox());
    const RDetectHWItem item = Detect(true, 5);
    EXPECT_EQ(item.address, '5');
    EXPECT_EQ(item.identity, "Io24 v1.3");
    // The checksum is taken over the line including the comma that separates them, so !0#R00 is
    // summed as "!0#R00," and the sum follows that comma.
    const auto summed = [](const std::string& line) { return line + "," + sim::SimChecksum(line + ","); };
    // Only the two lines to the main unit carry a sum. The unit at 5 is asked plainly although
    // Glob.CheckSum is on.
    EXPECT_EQ(link.sim.Received(), (std::vector<std::string>{summed("!0#R00"), summed("!0I1"), "!5?"}));

    sim::PlugStartStopBox(link.sim, '0', true);
    EXPECT_TRUE(DetectStartStopBox());

    Glob.RSens[SensMovable].Use = 1;
    EditMemory([](sim::HwMemory& m) { sim::UnplugAccessory(m, sim::Accessory::ToolSensor1); });
    // The sensor is really gone, but the fault damages the first answer. That reading gives 'N';
    // the next one is intact and gives 'X', so one damaged line only delays the report.
    link.sim.Inject(Fault{Fault::WrongChecksum, 0, {}, "0#R00"});
    EXPECT_EQ(Detect(false, HwPosToolSensor1).address, 'N');
    EXPECT_EQ(Detect(false, HwPosToolSensor1).address, 'X') << "gone, as its clear answer says";
}

TEST(DeviceDetectHelpers, UnitDatesAndAddresses) {
    // The bytes are year, month and day from the top: 0x15, 0x03, 0x05 is 21, 3, 5 and gives
    // 05.03.21. The lowest byte has no effect, as the FF in the second value shows.
    EXPECT_EQ(FormatUnitDate(0x15030500), "05.03.21");
    EXPECT_EQ(FormatUnitDate(0x0A0C1FFF), "31.12.10");
    Glob.FrekvAdr = '4';
    // The number is matched with an address character, so 4 meets the '4' just given to FrekvAdr.
    EXPECT_TRUE(IsUnitAddress(4));
    EXPECT_FALSE(IsUnitAddress(14));
    HwList[7].address = '7';
    EXPECT_TRUE(IsInHwList(7));
    EXPECT_FALSE(IsInHwList(6));
}

// The detection talks over whatever link is configured.
TEST(DeviceDetectTransports, UnitsAreFoundOverEveryTransport) {
    for (const char* transport : {"tcp", "pty", "usb"}) {
        SCOPED_TRACE(transport);
        test::SimLink link;
        test::AnsweredLinesClock clock(link.server, 10);
        ASSERT_TRUE(link.OpenOver(transport));
        LinkOpen = true;
        Glob.TimeoutDetect = 10;
        // The list outlives each link, so without this the unit at 6 would already be known from
        // the transport before.
        for (RDetectHWItem& e : HwList) e = RDetectHWItem{};
        sim::PlugUnit(link.sim, '6', "Ana27 v2.0");
        RDetectHWItem item;
        DetectUnit(true, 6, item);
        EXPECT_EQ(item.address, '6');
        EXPECT_EQ(item.identity, "Ana27 v2.0");
    }
}

}  // namespace
}  // namespace tolvex
