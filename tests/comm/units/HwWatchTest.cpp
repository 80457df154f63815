/*
 * Checks what the watch does once detection finds a unit or accessory new or gone: it changes the
 * roles in Glob, writes a log line and shows the operator a message. Most tests set a position and
 * run one side of the poll directly; the tests of HwWatchPass cover when a step may run and how
 * the position advances. Messages go to a scripted operator, whose reply is queued before the step
 * that asks. The connect side needs an idle program, while the disconnect side also works during
 * start-up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/AppState.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "comm/units/DeviceDetect.h"
#include "config/records/HwDetectFlags.h"
#include "comm/units/HwList.h"
#include "comm/units/HwWatch.h"
#include "comm/link/LinkGuard.h"
#include "comm/HwLink.h"
#include "support/ScriptedOperator.h"
#include "config/records/AioUnits.h"
#include "comm/units/UnitReports.h"

namespace tolvex {
namespace {

// Link, clock and operator for the watch, with the program idle and every detection flag on, so
// that a test sees only the conditions it changes itself.
class HwWatch : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        UiMode = UiIdle;
        AccessoryDetectFeature = true;
        Glob.YkcDetect = 1;
        THwDetectFlags all;
        for (uint8_t* f : {&all.DetectYKC21, &all.DetectYKC23, &all.DetectYKC24, &all.DetectYKC27, &all.DetectYKC31,
                           &all.DetectYKC33, &all.DetectYKC34, &all.DetectYKC34M18, &all.DetectYKC34M30,
                           &all.DetectYKC41, &all.DetectYKC43, &all.DetectYKC171, &all.DetectYKC181,
                           &all.DetectYKC191, &all.DetectYSN2, &all.DetectYSN4, &all.DetectProbe,
                           &all.DetectStartStop})
            *f = 1;
        HwDetectFlags = all;
    }
    // UiMode is global, so it goes back to start-up for the tests that follow.
    void TearDown() override { UiMode = UiStartup; }

    // One step of either side at a position.
    static void At(int position, bool connectSide) {
        // Both poll functions take their position from HwPollIndex. Setting it here bypasses
        // HwWatchPass with its due time and its move to the next position.
        HwPollIndex = static_cast<uint8_t>(position);
        if (connectSide) PollHwConnected();
        else PollHwDisconnected();
    }

    test::ScriptedOperator op;
    // Declared after op because it is built from it; members are built in order and destroyed in
    // reverse, so the scope ends while op still exists.
    OperatorScope scope{op};
};

TEST_F(HwWatch, TheStartStopBoxIsGoneOnlyAfterThreeSecondsMissing) {
    Glob.InputStart = Glob.InputStop = 1;
    // Bits 6 and 7 are the box's two inputs. Both must be cleared from the interrupt mask when the
    // box is taken out.
    Glob.IntrEnableMaskIp1 = 0x00C0;
    At(HwPosStartStop, false);  // found missing: timing starts
    clock.Advance(2000);
    At(HwPosStartStop, false);
    EXPECT_TRUE(op.questions.empty());
    // The box has now been missing for 2000 + 1500 = 3500, which is past the three seconds; the
    // check at 2000 had to stay silent.
    clock.Advance(1500);
    op.Then(1, {}, "TTolvMsgDialog");
    At(HwPosStartStop, false);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "StartStop box odpojen");
    EXPECT_TRUE(Logged("Sys:Disconnected (StartStop box)"));
    EXPECT_EQ(Glob.InputStart, 0);
    EXPECT_EQ(Glob.InputStop, 0);
    EXPECT_EQ(Glob.IntrEnableMaskIp1, 0);
    // Switched off, it is not missed again.
    clock.Advance(5000);
    At(HwPosStartStop, false);
    EXPECT_EQ(op.questions.size(), 1u);
}

TEST_F(HwWatch, AnotherUnitMissingInBetweenRestartsTheBoxsTiming) {
    Glob.InputStart = Glob.InputStop = 1;
    Glob.DIo1Adr = '3';
    HwList[3] = {'3', "Io24 v1.3", 6};
    At(HwPosStartStop, false);
    clock.Advance(2000);
    op.Then(1, {}, "TTolvMsgDialog");
    At(3, false);  // the DIO unit is gone
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions.back().text, "YKC DIO jednotka odpojena\r\nIo24 v1.3");
    EXPECT_EQ(Glob.DIo1Adr, 'N');
    // Counted from the first miss this makes 3500 and would report the box. The DIO unit found
    // missing at 2000 restarted the timing, so only 1500 counts.
    clock.Advance(1500);
    At(HwPosStartStop, false);
    EXPECT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(Glob.InputStart, 1);
}

TEST_F(HwWatch, ANewDioUnitTakesTheFirstFreeSlot) {
    // The first slot is occupied, so the new unit has to go into DIo2Adr.
    Glob.DIo1Adr = '7';
    // The message is expected to carry the path of this picture among its items.
    link.dir.Write("Img/Common/ImgYkc24.bmp", "BM");
    sim::PlugUnit(link.sim, '5', "Io24 v1.3");
    op.Then(1, {}, "TTolvMsgDialog");
    At(5, true);
    EXPECT_EQ(Glob.DIo2Adr, '5');
    EXPECT_TRUE(Logged("Sys:Connected (YKC DIO:2 (Io24 v1.3)"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "YKC DIO jednotka připojena\r\nIo24 v1.3");
    const auto& items = op.questions[0].items;
    EXPECT_NE(std::find(items.begin(), items.end(), link.dir.File("Img/Common/ImgYkc24.bmp")), items.end());

    // With all three slots in use nothing is reported.
    Glob.DIo1Adr = '7';
    Glob.DIo2Adr = '8';
    Glob.DIo3Adr = '9';
    sim::PlugUnit(link.sim, '4', "Io24 v1.3");
    At(4, true);
    EXPECT_EQ(op.questions.size(), 1u);
}

TEST_F(HwWatch, InterpolatorsComeIntoTheFreeAuxiliarySlot) {
    struct Case {
        const char* identity;
        char ip2, ip3;
        char ip2After, ip3After;
        bool reported;
    };
    // Ip2 is filled before Ip3, and with both taken nothing is reported. An identity without a
    // known model gets no slot even when both are free.
    const Case cases[] = {
        {"YKC Ip41 v3", 'N', 'N', '5', 'N', true},
        {"YKC Ip33 v3", '2', 'N', '2', '5', true},
        {"YKC Ip21 v3", '2', '3', '2', '3', false},
        {"Unknown v3", 'N', 'N', 'N', 'N', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        sim::UnplugUnit(link.sim, '5');
        sim::PlugUnit(link.sim, '5', c.identity);
        // Without an empty entry the unit would already be known from the row before and would not
        // count as new.
        HwList[5] = RDetectHWItem{};
        Glob.Ip2Adr = c.ip2;
        Glob.Ip3Adr = c.ip3;
        const size_t before = op.questions.size();
        // A reply is queued only where a message is expected; the question count must grow by
        // exactly that one.
        if (c.reported) op.Then(1, {}, "TTolvMsgDialog");
        At(5, true);
        EXPECT_EQ(Glob.Ip2Adr, c.ip2After);
        EXPECT_EQ(Glob.Ip3Adr, c.ip3After);
        EXPECT_EQ(op.questions.size(), before + (c.reported ? 1 : 0));
    }
}

TEST_F(HwWatch, AnInterpolatorThatWentIsTakenOutButAYkc33IsNeverMissed) {
    Glob.Ip2Adr = '2';
    HwList[2] = {'2', "YKC Ip23 v1", 1};
    op.Then(1, {}, "TTolvMsgDialog");
    At(2, false);
    EXPECT_EQ(Glob.Ip2Adr, 'N');
    EXPECT_TRUE(Logged("Sys:Disconnected (YKC Ipol:YKC Ip23 v1)"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "YKC Interpolační jednotka odpojena\r\nYKC Ip23 v1");

    Glob.Ip3Adr = '3';
    // A model 33 has the same missing answer as the model 23 above, but its slot is kept and no
    // message appears.
    HwList[3] = {'3', "YKC Ip33 v1", 2};
    At(3, false);
    EXPECT_EQ(Glob.Ip3Adr, '3');
    EXPECT_EQ(op.questions.size(), 1u);
}

TEST_F(HwWatch, AToolSensorPluggedInIsTakenInWithWhatItReports) {
    EditMemory([](sim::HwMemory& m) {
        // The values are day, month, year, measuring count and height in thousandths, so 18250
        // comes out as 18.250.
        sim::PlugAccessory(m, sim::Accessory::ToolSensor1, {5, 3, 21, 1234, 18250});
    });
    op.Then(1, {}, "TTolvMsgDialog");
    At(HwPosToolSensor1, true);
    // A reference, so the checks after the sensor is pulled out see the changed record and not a
    // copy.
    const TRSens& s = Glob.RSens[SensMovable];
    EXPECT_EQ(s.Use, 1);
    EXPECT_NEAR(static_cast<double>(s.Thick), 18.25, 1e-4);
    EXPECT_EQ(s.SensProdDate, "05.03.21");
    EXPECT_EQ(s.SensMeaCount, 1234);
    EXPECT_EQ(s.Tlac, 1);
    EXPECT_TRUE(Logged("Sys:Connected (tool senzor1, Type:YSN2 Date:05.03.21 Height:18.250 MeaCnt:1234)"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text,
              "Senzor iYSN2 připojen a nastaven\r\nDatum výroby:05.03.21\r\nVýška senzoru:18.250\r\nPočet měření:1234");

    // Pulled out again.
    EditMemory([](sim::HwMemory& m) { sim::UnplugAccessory(m, sim::Accessory::ToolSensor1); });
    op.Then(1, {}, "TTolvMsgDialog");
    At(HwPosToolSensor1, false);
    EXPECT_EQ(s.Use, 0);
    EXPECT_EQ(s.Thick, 0);
    EXPECT_EQ(s.SensProdDate, "__.__.____");
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, "Senzor iYSN2 odpojen");
}

TEST_F(HwWatch, AProbePluggedInIsReportedOnce) {
    EditMemory([](sim::HwMemory& m) { sim::PlugAccessory(m, sim::Accessory::Probe, {1, 2, 22, 77, 0}); });
    op.Then(1, {}, "TTolvMsgDialog");
    At(HwPosProbe, true);
    EXPECT_EQ(UnitReports.ProbeMeaCount, 77);
    EXPECT_EQ(Glob.ProbeUse, 1);
    // The first step set ProbeUse, so the probe still plugged in is no longer new and raises no
    // second message.
    At(HwPosProbe, true);
    EXPECT_EQ(op.questions.size(), 1u);
}

TEST_F(HwWatch, AnOverrideUnitTakesAFreeAnalogSlotAndGivesItBack) {
    // With the first analog slot taken the unit gets slot 2. Its first input is renamed to FRO
    // there and must get its default name back when the unit goes.
    Glob.AIo1Adr = '6';
    sim::PlugUnit(link.sim, '5', "YKC34 AnaIn v1");
    op.Then(1, {}, "TTolvMsgDialog");
    At(5, true);
    EXPECT_EQ(Glob.AIo2Adr, '5');
    EXPECT_EQ(AioUnits[2][0].Name, "FRO");
    EXPECT_EQ(Glob.MainPanelOverFRO, 1);
    EXPECT_TRUE(Logged("Sys:Connected (YKC34:YKC34 AnaIn v1)"));

    sim::UnplugUnit(link.sim, '5');
    op.Then(1, {}, "TTolvMsgDialog");
    At(5, false);
    EXPECT_EQ(Glob.AIo2Adr, 'N');
    EXPECT_EQ(AioUnits[2][0].Name, "AIO2 AnaIn0");
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, "YKC34 odpojena a odebrána\r\nYKC34 AnaIn v1");
}

TEST_F(HwWatch, AnAnalogUnitTakesAFreeSlotAndGivesItBack) {
    // Slots 1 and 3 are taken, so the unit must find the gap between them. When it goes, only slot
    // 2 may be emptied.
    Glob.AIo1Adr = '6';
    Glob.AIo3Adr = '7';
    sim::PlugUnit(link.sim, '4', "Ana27 v1.0");
    op.Then(1, {}, "TTolvMsgDialog");
    At(4, true);
    EXPECT_EQ(Glob.AIo2Adr, '4');
    EXPECT_TRUE(Logged("Sys:Connected (YKC AIO:2 (Ana27 v1.0)"));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, "YKC AIO jednotka připojena\r\nAna27 v1.0");

    sim::UnplugUnit(link.sim, '4');
    op.Then(1, {}, "TTolvMsgDialog");
    At(4, false);
    EXPECT_EQ(Glob.AIo2Adr, 'N');
    EXPECT_EQ(Glob.AIo1Adr, '6');
    EXPECT_EQ(Glob.AIo3Adr, '7');
    EXPECT_TRUE(Logged("Sys:Disconnected (YKC AIO:2 (Ana27 v1.0)"));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[1].text, "YKC AIO jednotka odpojena\r\nAna27 v1.0");
}

TEST_F(HwWatch, APassRunsOnlyWhenIdleAndDueAndMovesToTheNextPosition) {
    Glob.IntTimerDetect = 100;
    // 14 is the last position, so the next step wraps round to 0.
    HwPollIndex = 14;
    HwWatchPass();
    EXPECT_EQ(HwPollIndex, 0);
    HwWatchPass();  // not due yet
    EXPECT_EQ(HwPollIndex, 0);
    clock.Advance(100);
    // The interval has passed, so only the busy UiMode can hold this pass back.
    UiMode = 2;
    HwWatchPass();
    EXPECT_EQ(HwPollIndex, 0);
    UiMode = UiIdle;
    {
        // The guard marks a send in progress until the closing brace; a pass inside it must not
        // put its own lines on the link.
        const LinkSendGuard sending("0P");
        HwWatchPass();
        EXPECT_EQ(HwPollIndex, 0);
    }
    // Runs without a further clock advance: the passes that were held back did not use up the due
    // time.
    HwWatchPass();
    EXPECT_EQ(HwPollIndex, 1);
    LinkOpen = false;
    clock.Advance(100);
    HwWatchPass();
    EXPECT_EQ(HwPollIndex, 1);
}

TEST_F(HwWatch, TheConnectSideWaitsForIdleTheDisconnectSideRunsAtStartUp) {
    Glob.DIo1Adr = '3';
    HwList[3] = {'3', "Io24 v1.3", 6};
    sim::PlugUnit(link.sim, '5', "Io24 v1.3");
    UiMode = UiStartup;
    // The unit at 5 is plugged in and new, but during start-up the connect side leaves it alone.
    // The missing unit at 3 is taken out in the same mode.
    At(5, true);
    EXPECT_EQ(Glob.DIo2Adr, 'N');
    op.Then(1, {}, "TTolvMsgDialog");
    At(3, false);
    EXPECT_EQ(Glob.DIo1Adr, 'N');
    UiMode = 2;
    // Put back because the step before removed it; in mode 2 the disconnect side must leave it in
    // place.
    Glob.DIo1Adr = '3';
    At(3, false);
    EXPECT_EQ(Glob.DIo1Adr, '3');
}

TEST(HwWatchHelpers, SlotsAndModels) {
    Glob.AIo1Adr = '1';
    Glob.AIo3Adr = '3';
    // Address '3' is in use as AIO slot 3 and DIO slot 2, and each lookup must search only its own
    // kind. Likewise '4' is in both interpolator slots, where the lower one wins. 0 means no slot.
    Glob.DIo2Adr = '3';
    Glob.Ip2Adr = '4';
    Glob.Ip3Adr = '4';
    EXPECT_EQ(AioSlotOfAddress('3'), 3);
    EXPECT_EQ(AioSlotOfAddress('7'), 0);
    EXPECT_EQ(DioSlotOfAddress('3'), 2);
    EXPECT_EQ(IpSlotOfAddress('4'), 2);
    EXPECT_EQ(IpSlotOfAddress('5'), 0);
    // The model is the number right after the first "Ip", read up to the next character that is no
    // digit, so "Ip23/Ip191" gives 23. The match is case-sensitive; without it the result is 0.
    EXPECT_EQ(IpModelOfIdentity("YKC Ip171 x19"), 171);
    EXPECT_EQ(IpModelOfIdentity("Ip23/Ip191"), 23);
    EXPECT_EQ(IpModelOfIdentity("ip21"), 0);
}

}  // namespace
}  // namespace tolvex
