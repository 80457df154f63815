#include "machine/sequences/ToolMeasure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/units/DeviceDetect.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SmallDialogs.h"
#include "base/MsgTable.h"
#include "machine/MoveLink.h"
#include "machine/PlcSeam.h"
#include "machine/sequences/SequenceServices.h"
#include "support/LogLines.h"
#include "unitsim/HwCommands.h"
#include "unitsim/IndepZHead.h"
#include "unitsim/MoveCommands.h"

namespace tolvex {
namespace {

using test::Logged;
using Strings = std::vector<std::string>;

constexpr int kSensorInput = 15;  // the sensor's contact; its button is input 14
constexpr int64_t kZSteps = 1000;  // steps per mm of Z

// The measurement end to end against the simulated Ip1: the sensor is a
// contact under the Z axis, at a depth in the unit's Z counts (1000 per mm,
// counted downwards; the contact opens one step above the depth where it
// closed); the measuring point is X 10, Y 20, Z -5.
class ToolMeasureTest : public test::MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        savedGlob_ = Glob;
        Glob.StepsPerMmIp1 = {100, 100, kZSteps, 10};
        Glob.Limit[0] = {300, 300, -50, 360};
        Glob.Akcelerace[0] = 500;  // the search speed may be √(2 · 500 · 0.4) = 20 mm/s
        Glob.IntrEnableMaskIp1 = 0;
        Glob.InputLevelMaskIp1 = 0;
        for (TRSens& s : Glob.RSens) {
            s = TRSens{};
            s.Use = 1;
            s.Start = {10, 20, -5, 0};
            s.UseAxis = {1, 1, 1, 0};
            s.Vsens = 10;
            s.MeaCnt = 1;
            s.MaxSpread = 0.01L;
            s.NextMeaHeight = 3;
        }
        Glob.RSens[SensMovable].Thick = 18;
        link.sim.Edit([this](sim::UnitSim& s) { memory_ = sim::AddMemoryCommands(s.Main()); });
        InstallPlcEventRunner([this](int e) {
            events.push_back(e);
            return true;
        });
        savedAccessory_ = AccessoryDetectFeature;
        Log.SetSysLogSize(1000);
        ResetIp1();
    }
    void TearDown() override {
        InstallPlcEventRunner(nullptr);
        AccessoryDetectFeature = savedAccessory_;
        CloseMessageWindow();
        Glob = savedGlob_;
        Halted = false;
        MoveLinkTest::TearDown();
    }

    void StopRamp(int ms) {
        link.sim.Edit([ms](sim::UnitSim& s) { s.Main().moves.stopMs = ms; });
    }
    // The Z blocks the unit took, in program steps (down negative).
    std::vector<int64_t> ZBlocks() {
        std::vector<int64_t> z;
        for (const std::string& b : Blocks()) {
            // "L" x "," y "," z "," a, fields left out at the end being 0.
            size_t at = 1;
            for (int field = 0; field < 2 && at != std::string::npos; ++field) {
                at = b.find(',', at);
                if (at != std::string::npos) ++at;
            }
            const int64_t dz = at == std::string::npos ? 0 : std::stoll(b.substr(at));
            if (dz != 0) z.push_back(-dz);
        }
        return z;
    }
    // The axes stand where the measuring point is.
    void ExpectStandingAtMeasurePoint() {
        const sim::MoveState m = sim::MovesOf(link.sim, '0');
        EXPECT_TRUE(m.buffer.empty());
        EXPECT_FALSE(m.stopping);
        const AxisSteps4 at = SimPosition();
        EXPECT_EQ(at.X, 1000);
        EXPECT_EQ(at.Y, 2000);
        EXPECT_EQ(at.Z, -5 * kZSteps);
    }

    std::vector<int> events;
    std::shared_ptr<sim::HwMemory> memory_;

private:
    TGlob savedGlob_;
    bool savedAccessory_ = false;
};

// Three touches whose spread is too large: the first pair beyond the limit
// is named, Z goes back to the measuring point, and the fixed sensor's
// failure events run.
TEST_F(ToolMeasureTest, SpreadBeyondTheLimitFailsAndReturns) {
    StopRamp(0);
    sim::PlaceIp1ZSensor(link.sim, '0', {10013, 10005, 10001}, kSensorInput);
    Glob.RSens[SensFixed].MeaCnt = 3;
    op.Then(MrOk).Then(MrOk);
    AxisPos4 result;

    EXPECT_FALSE(ToolLengthMeasurement(Glob.RSens[SensFixed], result, true));

    for (const char* line : {"Sys:Mea2 start w/btn", "Sys:Mea2 OK 1/3 (-10.0120)", "Sys:Mea2 OK 2/3 (-10.0040)",
                             "Sys:Mea2 OK 3/3 (-10.0000)",
                             "Err:Mea2 value spread (-0.0120) > max spread (0.0100)", "Err:Mea2 fail"})
        EXPECT_TRUE(Logged(line)) << line;
    const Strings shown = op.TextsOf("TTolvMsgDialog");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], Msg(207) + "\r\nPovolený rozptyl:0.0100 (mm)\r\nZjištěný rozptyl:-0.0120 (mm)");
    EXPECT_EQ(shown[1], Msg(50));
    EXPECT_EQ(events, (std::vector<int>{106, 108, 109}));
    ExpectStandingAtMeasurePoint();
    EXPECT_EQ(Rstatistic.Sens2Start, 1);
    EXPECT_FALSE(Halted);
    // The operator's feed override is back.
    EXPECT_EQ(sim::IoOf(link.sim, '0').feedOverride, 100);
}

// Within the spread the result is the mean; the unit's counter of the
// sensor goes up by one.
TEST_F(ToolMeasureTest, TouchesWithinTheSpreadGiveTheirMean) {
    StopRamp(0);
    AccessoryDetectFeature = true;
    Glob.RSens[SensFixed].SensMeaCount = 41;
    sim::PlaceIp1ZSensor(link.sim, '0', {10007, 10001, 10004}, kSensorInput);
    Glob.RSens[SensFixed].MeaCnt = 3;
    AxisPos4 result;

    EXPECT_TRUE(ToolLengthMeasurement(Glob.RSens[SensFixed], result, false));

    EXPECT_NEAR(static_cast<double>(result.Z), -10.003, 1e-9);
    EXPECT_EQ(result.X, 10);
    EXPECT_EQ(events, (std::vector<int>{106, 107, 109}));
    EXPECT_EQ(Glob.RSens[SensFixed].SensMeaCount, 42);
    // Register 25: the fixed sensor's count, lowest byte first.
    EXPECT_EQ(memory_->registers[25], 42);
    EXPECT_TRUE(Logged("Sys:Mea2 done"));
    ExpectStandingAtMeasurePoint();
}

// A unit that holds 16 blocks takes the search and its closing block at
// once: the measurement waits for the axes to reach the sensor (or the
// search's end) before it asks for the cause, on the shipped machine as on
// a unit of one block, and the touches, the mean and the return are the same.
TEST_F(ToolMeasureTest, AUnitHoldingSeveralBlocksMeasuresTheSame) {
    StopRamp(0);
    sim::SetBufferCapacity(link.sim, '0', 16);
    sim::PlaceIp1ZSensor(link.sim, '0', {10007, 10001, 10004}, kSensorInput);
    Glob.RSens[SensFixed].MeaCnt = 3;
    AxisPos4 result;

    EXPECT_TRUE(ToolLengthMeasurement(Glob.RSens[SensFixed], result, false));

    EXPECT_NEAR(static_cast<double>(result.Z), -10.003, 1e-9);
    EXPECT_EQ(events, (std::vector<int>{106, 107, 109}));
    EXPECT_TRUE(Logged("Sys:Mea2 OK 3/3 (-10.0030)"));
    ExpectStandingAtMeasurePoint();

    // The correction measurement ends with Z lifted to the machine's top.
    events.clear();
    InstallSequenceServices({.measureToolLength = ToolLengthMeasurement});
    AxisPos4 corrected;
    EXPECT_TRUE(MeasureToolCorrection(corrected));
    InstallSequenceServices({});
    EXPECT_NEAR(static_cast<double>(corrected.Z), -10.003, 1e-9);
    EXPECT_EQ(SimPosition().Z, 0);
    EXPECT_TRUE(sim::MovesOf(link.sim, '0').buffer.empty());
}

// The movable sensor: its thickness comes off, its own events and statistics
// count, and with the unit's default stop ramp the height is taken once the
// axes stand.
TEST_F(ToolMeasureTest, MovableSensorWithTheDefaultRamp) {
    sim::PlaceIp1ZSensor(link.sim, '0', {12001}, kSensorInput);
    AxisPos4 result;

    EXPECT_TRUE(ToolLengthMeasurement(Glob.RSens[SensMovable], result, false));

    // The release at 1 mm/s coasts on for half the 200 ms ramp: 0.1 mm.
    EXPECT_NEAR(static_cast<double>(result.Z), -12.0 + 0.1 - 18, 0.002);
    EXPECT_EQ(events, (std::vector<int>{102, 103, 105}));
    EXPECT_EQ(Rstatistic.Sens1Start, 1);
    EXPECT_TRUE(Logged("Sys:Mea1 done"));
    ExpectStandingAtMeasurePoint();
}

// The sensor never triggers: the search ends at the Z travel limit plus the
// margin, never beyond the travel, and Z goes back.
TEST_F(ToolMeasureTest, SensorThatNeverTriggers) {
    const struct {
        long double meaLim;
        int64_t deepest;  // program steps
    } cases[] = {{0, -50000}, {2, -48000}, {-5, -50000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.meaLim));
        ResetIp1();
        events.clear();
        Glob.RSens[SensFixed].MeaLim = c.meaLim;
        AxisPos4 result;

        EXPECT_FALSE(ToolLengthMeasurement(Glob.RSens[SensFixed], result, false));

        EXPECT_TRUE(Logged("Err:Mea2 fail"));
        EXPECT_TRUE(Logged("Sys:Mea2 return"));
        // Measuring point, search to the deepest point, back.
        EXPECT_EQ(ZBlocks(), (std::vector<int64_t>{-5000, c.deepest + 5000, -c.deepest - 5000}));
        EXPECT_EQ(events, (std::vector<int>{106, 108, 109}));
        ExpectStandingAtMeasurePoint();
        EXPECT_EQ(sim::IoOf(link.sim, '0').outputs, 0xFF);  // nothing switched on
        EXPECT_FALSE(Halted);
    }
}

// A contact closed before the search: message 46 even without messages,
// and no move towards the sensor.
TEST_F(ToolMeasureTest, ContactClosedBeforeTheSearch) {
    sim::SetInputs(link.sim, '0', 1u << kSensorInput);
    op.Then(MrOk);
    AxisPos4 result;

    EXPECT_FALSE(ToolLengthMeasurement(Glob.RSens[SensFixed], result, false));

    EXPECT_TRUE(Logged("Err:Sens2 stuck or not connected"));
    EXPECT_EQ(op.TextsOf("TTolvMsgDialog"), Strings{Msg(46)});
    EXPECT_EQ(ZBlocks(), (std::vector<int64_t>{-5000}));
    EXPECT_EQ(events, (std::vector<int>{106, 108, 109}));
}

// With the sensor's button the operator is asked to press it first; Cancel
// of that wait returns Z and fails.
TEST_F(ToolMeasureTest, CancelledButtonWaitReturns) {
    Glob.RSens[SensFixed].Tlac = 1;
    sim::SetInputs(link.sim, '0', 1u << 14);  // the button reads 1 until the operator is done
    op.onProcessMessages = [] {
        if (MessageDialogOpen) MessageDialogOk();
    };
    AxisPos4 result;

    EXPECT_FALSE(ToolLengthMeasurement(Glob.RSens[SensFixed], result, false));

    EXPECT_TRUE(Logged("Sys:Mea2 start wbtn"));
    EXPECT_TRUE(Logged("Usr:Cancel"));
    EXPECT_TRUE(Logged("Sys:Mea2 return"));
    ASSERT_FALSE(ShownOn("TMessageDialog").empty());
    EXPECT_NE(ShownOn("TMessageDialog").front().find("memo=" + Msg(48)), std::string::npos);
    ExpectStandingAtMeasurePoint();
}

// A unit that stops answering the cause of the search's end ends the
// measurement at once: no further move, the axes standing at the search's end.
TEST_F(ToolMeasureTest, SilentUnitEndsTheMeasurement) {
    link.sim.Edit([](sim::UnitSim& s) {
        s.Main().On("SR5", [](sim::Unit&, const std::string&) { return sim::Reply::None(); });
    });
    AxisPos4 result;
    EXPECT_FALSE(ToolLengthMeasurement(Glob.RSens[SensFixed], result, false));
    EXPECT_TRUE(Logged("Err:Mea2 fail"));
    EXPECT_TRUE(sim::MovesOf(link.sim, '0').buffer.empty());
    EXPECT_FALSE(Logged("Sys:Mea2 return"));
    EXPECT_EQ(ZBlocks().size(), 2u);  // the measuring point and the search only
}

}  // namespace
}  // namespace tolvex
