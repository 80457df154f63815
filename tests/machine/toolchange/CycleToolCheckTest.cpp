#include "machine/toolchange/CycleToolCheck.h"

#include <gtest/gtest.h>

#include "base/MsgTable.h"
#include "config/records/CycleToolCheckSettings.h"
#include "dialogs/MessageBox.h"
#include "machine/MoveLink.h"
#include "machine/sequences/SequenceServices.h"
#include "machine/sequences/ToolMeasure.h"
#include "unitsim/IndepZHead.h"

namespace tolvex::test {
namespace {

constexpr int kSensorInput = 15;

// The wear check on the fixed sensor under the simulated Ip1's Z (1000
// steps per mm, counted downwards): each measurement is one touch of the
// sensor at the next depth of its list.
class CycleToolCheckTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        savedGlob_ = Glob;
        Glob.StepsPerMmIp1 = {100, 100, 1000, 10};
        Glob.Limit[0] = {300, 300, -50, 360};
        Glob.Akcelerace[0] = 500;
        Glob.IntrEnableMaskIp1 = Glob.InputLevelMaskIp1 = 0;
        TRSens& s = Glob.RSens[SensFixed];
        s = TRSens{};
        s.Use = 1;
        s.Start = {10, 20, -5, 0};
        s.UseAxis = {1, 1, 1, 0};
        s.Vsens = 10;
        s.MeaCnt = 1;
        s.NextMeaHeight = 3;
        CycleToolCheckSettings = {1, 2, 0.05L, 10};
        InstallSequenceServices({.measureToolLength = ToolLengthMeasurement});
        link.sim.Edit([](sim::UnitSim& u) { u.Main().moves.stopMs = 0; });
        ResetIp1();
    }
    void TearDown() override {
        InstallSequenceServices({});
        CycleToolCheckSettings = {};
        Glob = savedGlob_;
        Halted = false;
        MoveLinkTest::TearDown();
    }
    TGlob savedGlob_;
};

// Every second call measures; a worn tool spoils the reference, so the next
// checks report wear until a new reference measurement, after which the
// same tool passes again.
TEST_F(CycleToolCheckTest, WearIsReportedUntilANewReference) {
    // Heights 10.2, 10.0 (worn against 10), 10.0 (reference), 10.01: the
    // contact opens one step above where it closed.
    sim::PlaceIp1ZSensor(link.sim, '0', {10201, 10001, 10001, 10011}, kSensorInput);
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);

    EXPECT_TRUE(CycleToolCheck());  // the first cycle is not checked
    EXPECT_FALSE(Logged("Sys:CycleToolCheck Start"));
    EXPECT_FALSE(CycleToolCheck());
    EXPECT_TRUE(Logged("Err:Cycle tool check FAILED, (tool worn). Dif (0.2000) > 0.0500"));
    EXPECT_EQ(CycleToolCheckSettings.CycleTCheckVal, -99999);
    EXPECT_EQ(op.TextsOf(MsgDialogName).front(),
              Msg(282) + " " + Msg(283) + "\r\n\r\n" + Msg(151) + "0.0500 (mm)\r\n" + Msg(152) + "0.2000 (mm)");

    EXPECT_TRUE(CycleToolCheck());
    EXPECT_FALSE(CycleToolCheck());  // the same good tool: still worn
    EXPECT_EQ(op.TextsOf(MsgDialogName).size(), 2u);

    CycleToolCheckRefMea();
    EXPECT_EQ(CycleToolCheckSettings.CycleTCheckVal, 10);
    EXPECT_TRUE(Logged("Sys:Cycle tool check Refmea OK (10.0000)"));
    EXPECT_EQ(op.TextsOf(MsgDialogName).back(), Msg(285));

    EXPECT_TRUE(CycleToolCheck());
    EXPECT_TRUE(CycleToolCheck());
    EXPECT_TRUE(Logged("Sys:Cycle tool check Ok, (tool OK). Dif (0.0100) < 0.0500"));
    EXPECT_FALSE(Halted);
}

// A count of 0 checks every cycle instead of dividing by it; without the
// check nothing is measured.
TEST_F(CycleToolCheckTest, CountZeroChecksEveryCycle) {
    sim::PlaceIp1ZSensor(link.sim, '0', {10001}, kSensorInput);
    CycleToolCheckSettings.CycleTCheckCount = 0;
    EXPECT_TRUE(CycleToolCheck());
    EXPECT_TRUE(CycleToolCheck());
    EXPECT_EQ(Rstatistic.Sens2Start, 2);

    CycleToolCheckSettings.CycleTCheckUse = 0;
    EXPECT_TRUE(CycleToolCheck());
    EXPECT_EQ(Rstatistic.Sens2Start, 2);
}

// The reference measurement is refused without the fixed sensor.
TEST_F(CycleToolCheckTest, ReferenceNeedsTheFixedSensor) {
    Glob.RSens[SensFixed].Use = 0;
    op.Then(MrOk, {}, MsgDialogName);
    CycleToolCheckRefMea();
    EXPECT_TRUE(Logged("Err:ToolCheck first mea not aviable"));
    EXPECT_EQ(op.TextsOf(MsgDialogName), std::vector<std::string>{Msg(284)});
    EXPECT_EQ(CycleToolCheckSettings.CycleTCheckVal, 10);
}

}  // namespace
}  // namespace tolvex::test
