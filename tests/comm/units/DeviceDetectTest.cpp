#include <gtest/gtest.h>

#include <memory>

#include "comm/link/ComSlots.h"
#include "comm/units/DeviceDetect.h"
#include "comm/units/HwList.h"
#include "comm/link/UsbLink.h"
#include "comm/HwLink.h"
#include "unitsim/SimUsbDevice.h"

namespace tolvex {
namespace {

using sim::Fault;

class DeviceDetect : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        AccessoryDetectFeature = true;
    }
    static RDetectHWItem Detect(bool connectSide, int number) {
        RDetectHWItem item;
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
    for (const Case& c : cases) {
        EditMemory([&](sim::HwMemory& m) {
            m = sim::HwMemory{};
            sim::PlugAccessory(m, c.plugged, {});
        });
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
    for (int n = 0; n < HwPosCount; ++n) EXPECT_EQ(Detect(n % 2 == 0, n).address, 'N');
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST_F(DeviceDetect, InsideAnotherSendsWaitAConfiguredUnitIsNotTakenForGone) {
    Glob.DIo1Adr = '3';
    HwList[3] = {'3', "Io24 v1.3", 6};
    link.sim.ClearLog();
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
        const sim::Accessory kind = c.number == HwPosToolSensor1   ? sim::Accessory::ToolSensor1
                                    : c.number == HwPosToolSensor2 ? sim::Accessory::ToolSensor2
                                                                   : sim::Accessory::Probe;
        EditMemory([&](sim::HwMemory& m) {
            m = sim::HwMemory{};
            if (c.plugged && c.number != HwPosStartStop) sim::PlugAccessory(m, kind, {});
        });
        sim::PlugStartStopBox(link.sim, '0', c.plugged && c.number == HwPosStartStop);
        Glob.RSens[SensMovable].Use = c.inUse && c.number == HwPosToolSensor1;
        Glob.RSens[SensFixed].Use = c.inUse && c.number == HwPosToolSensor2;
        Glob.ProbeUse = c.inUse && c.number == HwPosProbe ? 2 : 0;
        Glob.InputStart = Glob.InputStop = c.inUse && c.number == HwPosStartStop;
        EXPECT_EQ(Detect(c.connectSide, c.number).address, c.expected);
    }
}

TEST_F(DeviceDetect, WithoutTheFirmwaresRegistersASensorInUseIsNotTakenForGone) {
    AccessoryDetectFeature = false;
    Glob.RSens[SensMovable].Use = 1;
    Glob.ProbeUse = 1;
    link.sim.ClearLog();
    EXPECT_EQ(Detect(false, HwPosToolSensor1).address, 'N');
    EXPECT_EQ(Detect(false, HwPosProbe).address, 'N');
    EXPECT_TRUE(link.sim.Received().empty());
}

TEST(DeviceDetectHelpers, UnitDatesAndAddresses) {
    EXPECT_EQ(FormatUnitDate(0x15030500), "05.03.21");
    EXPECT_EQ(FormatUnitDate(0x0A0C1FFF), "31.12.10");
    Glob.FrekvAdr = '4';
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
