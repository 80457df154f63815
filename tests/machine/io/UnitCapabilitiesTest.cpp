/*
 * Checks how ApplyUnitVersion turns a unit's version reply into speed limits, global feature flags
 * and the control states it returns. The reply is passed in as plain text, while the simulated
 * unit behind the fixture answers the read of EEPROM byte 0C made for the main unit. In these
 * cases a call for address '0' may change the features, whereas a call for '1', the second
 * interpolator set up here, adjusts the limits and leaves the features alone. Because results land
 * in globals, SetUp gives them known starting values and some loops set them again before the next
 * call.
 */
#include "machine/io/UnitCapabilities.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "comm/units/DeviceDetect.h"
#include "comm/HwLink.h"
#include "machine/MonitorHooks.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

class UnitCapabilities : public test::HwLinkTest {
protected:
    void SetUp() override {
        HwLinkTest::SetUp();
        // The tests and the calls they make can alter these two globals, which outlive the
        // fixture, so TearDown puts them back.
        savedVmon_ = VmonActive;
        savedAccessory_ = AccessoryDetectFeature;
        Glob.Ip2Adr = '1';
        Glob.AxisAType = 0;
        AxisARun.Slaved = 0;
        UnitFeatures.JerkAvailable = 0;
        UnitFeatures.NewGlobZAvailable = 0;
        Glob.UseJerk[0] = 0;
        // The hand wheel starts switched on with a multiplier of 4, so a model that forces the
        // wheel off or the multiplier to 1 leaves a visible change.
        Glob.UseMpg = 1;
        Glob.MpgStepMul = 4;
    }
    void TearDown() override {
        VmonActive = savedVmon_;
        AccessoryDetectFeature = savedAccessory_;
    }
    // Sets the byte that the main unit returns for the command 0ER0C; its first hex digit takes
    // part in deciding whether axis A counts as slaved.
    void SetAxisAByte(uint8_t value) {
        EditMemory([value](sim::HwMemory& m) { m.eeprom[0x0C] = value; });
    }
    // From now on the unit refuses to read byte 0C.
    void RefuseByte0C() {
        // Wraps the handler already registered: address 0C gets error 5, other addresses still go
        // to the old handler. That handler is copied first because the new one is registered under
        // the same key. The refusal lasts for the following calls too, whatever SetAxisAByte
        // writes later.
        link.sim.Edit([](sim::UnitSim& s) {
            size_t key = 0;
            const sim::Command read = *s.Main().Find("ER", key);
            s.Main().On("ER", [read](sim::Unit& u, const std::string& args) {
                return args == "0C" ? sim::Reply::Error(5) : read(u, args);
            });
        });
    }
    // Counts exact matches, so the command must be given in full with its address digit, as in
    // 0ER0C.
    int Ran(const std::string& command) {
        const auto e = link.sim.Executed();
        return static_cast<int>(std::count(e.begin(), e.end(), command));
    }

private:
    bool savedVmon_ = false;
    bool savedAccessory_ = false;
};

// Ip2's reply limits only the speed values, so these cases talk to no unit.
TEST_F(UnitCapabilities, SpeedLimitsByModelAndRateSuffix) {
    struct Case {
        const char* name;
        const char* reply;
        int32_t minIn, maxIn, minOut, maxOut;
    };
    // A suffix counts in thousands: /25 gives 25000. Limits only narrow the range: IP52 leaves
    // 300000 alone, while IP171 raises a minimum of 5 to 10. With two suffixes the order in the
    // reply does not matter: IP171 with /50 /200 gives 200000, IP41 with /100 /25 gives 25000. An
    // unknown model leaves both values as they came in, even a minimum of 5.
    const Case cases[] = {
        {"IP171 /200 lowers a larger value", "0,IP171 v3 /200", 5, 400000, 10, 200000},
        {"IP171 without suffix keeps a value under its cap", "0,IP171 v3", 20, 400000, 20, 400000},
        {"IP171 takes the first suffix of its list", "0,IP171 /50 /200", 10, 500000, 10, 200000},
        {"IP171B is its own row and has no suffixes", "0,IP171B v2 /50", 10, 400000, 10, 100000},
        {"IP41 /50", "0,IP41 v7 /50", 10, 400000, 10, 50000},
        {"IP41 /25 and /100: the lower", "0,IP41 /100 /25", 10, 400000, 10, 25000},
        {"IP41 /150 is not /15", "0,IP41 /150", 10, 400000, 10, 150000},
        {"IP41 /15", "0,IP41 /15", 10, 400000, 10, 15000},
        {"IP41 /15 followed by a letter", "0,IP41 /15k", 10, 400000, 10, 15000},
        {"IP21 plain", "0,IP21 v26", 10, 400000, 10, 125000},
        {"IP21 /50", "0,IP21 /50", 10, 400000, 10, 50000},
        {"IP21 Spectre ignores /50", "0,IP21 Spectre /50", 10, 400000, 10, 200000},
        {"IP23 /75", "0,IP23 /75", 10, 400000, 10, 75000},
        {"IP33 /100", "0,IP33B /100", 10, 400000, 10, 100000},
        {"IP52 under its cap", "0,IP52 v10", 10, 300000, 10, 300000},
        {"IP161", "0,IP161", 0, 400000, 10, 100000},
        {"IP181 /250 is not /25", "0,IP181 /250", 10, 400000, 10, 250000},
        {"IP191 /125", "0,IP191 /125", 10, 400000, 10, 125000},
        {"unknown model", "0,IP999 /15", 5, 600000, 5, 600000},
        {"model not at the third character", "0, IP171", 5, 600000, 5, 600000},
        {"short reply", "0,", 5, 600000, 5, 600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call narrows lo and hi in place, so each case needs fresh copies.
        int32_t lo = c.minIn, hi = c.maxIn;
        const TUnitVersionControls controls = ApplyUnitVersion('1', c.reply, lo, hi);
        EXPECT_EQ(lo, c.minOut);
        EXPECT_EQ(hi, c.maxOut);
        EXPECT_EQ(controls.driverPageVisible, false);
    }
    // For the main unit, IP171B would switch jerk on and IP181 would switch the hand wheel off;
    // under address '1' the same replies do neither and send no command.
    EXPECT_TRUE(link.sim.Executed().empty());
    EXPECT_EQ(UnitFeatures.JerkAvailable, 0);
    EXPECT_EQ(Glob.UseMpg, 1);
}

TEST_F(UnitCapabilities, Ip171BTakesItsOwnRowNotIp171s) {
    // The first digit 0 is what makes A slaved below, since SetUp leaves AxisAType at 0.
    SetAxisAByte(0x01);
    int32_t lo = 10, hi = 500000;
    const TUnitVersionControls c = ApplyUnitVersion('0', "0,IP171B v2 x19", lo, hi);
    // IP171 is a prefix of IP171B, so a match on the shorter name would pick the wrong row; the
    // cap of 100000 and the jerk support tell the two apart.
    EXPECT_EQ(hi, 100000);
    EXPECT_EQ(UnitFeatures.JerkAvailable, 1);
    EXPECT_EQ(Glob.UseJerk[0], 1);
    EXPECT_EQ(c.jerkEditEnabled, true);
    EXPECT_EQ(c.useJerkEnabled, false);
    EXPECT_FALSE(AccessoryDetectFeature);  // an IP171 with "x19" would detect accessories
    EXPECT_TRUE(VmonActive);
    EXPECT_EQ(UnitFeatures.NewGlobZAvailable, 1);
    EXPECT_EQ(c.useMpgEnabled, true);
    EXPECT_EQ(c.mpgMulEnabled, true);
    EXPECT_EQ(Ran("0ER0C"), 1);
    EXPECT_EQ(AxisARun.Slaved, 1);  // byte 0C does not start with F
}

TEST_F(UnitCapabilities, Ip171HasNoJerkAndDetectsAccessoriesWithX19) {
    // These start at the opposite of the expected values, so the checks pass only if the call
    // itself writes them.
    UnitFeatures.JerkAvailable = 1;
    Glob.UseJerk[0] = 1;
    AccessoryDetectFeature = false;
    int32_t lo = 10, hi = 500000;
    const TUnitVersionControls c = ApplyUnitVersion('0', "0,IP171 v3 x19", lo, hi);
    EXPECT_EQ(UnitFeatures.JerkAvailable, 0);
    EXPECT_EQ(Glob.UseJerk[0], 0);
    EXPECT_EQ(c.jerkEditEnabled, false);
    EXPECT_TRUE(AccessoryDetectFeature);
    EXPECT_EQ(AxisARun.Slaved, 0);  // an erased byte 0C reads FF
}

TEST_F(UnitCapabilities, DriverUnitsShowTheDriverPage) {
    struct Case {
        const char* reply;
        bool axisAGroup;
    };
    // The last reply also contains IP33B, but the model is read from the third character on, which
    // gives IP43, so the axis A group stays disabled.
    for (const Case& c : {Case{"0,IP33 v1", false}, Case{"0,IP33B v1", true}, Case{"0,IP43B v1", true},
                          Case{"0,IP43 v1 IP33B", false}}) {
        SCOPED_TRACE(c.reply);
        // The previous pass left UseMpg at 0; without setting it again the check below would prove
        // nothing.
        Glob.UseMpg = 1;
        int32_t lo = 10, hi = 500000;
        const TUnitVersionControls controls = ApplyUnitVersion('0', c.reply, lo, hi);
        EXPECT_EQ(controls.driverPageVisible, true);
        EXPECT_EQ(controls.driverAxisAEnabled, c.axisAGroup);
        EXPECT_EQ(controls.useMpgEnabled, false);
        EXPECT_EQ(Glob.UseMpg, 0);
        EXPECT_EQ(UnitFeatures.NewGlobZAvailable, 1);
        // A second interpolator shown after the main unit hides the page again.
        EXPECT_EQ(ApplyUnitVersion('1', "0,IP33B v1", lo, hi).driverPageVisible, false);
    }
}

TEST_F(UnitCapabilities, AnotherInterpolatorChangesNoFeature) {
    int32_t lo = 10, hi = 500000;
    // The IP52 cap still applies to the second interpolator, 500000 becoming 450000.
    ApplyUnitVersion('1', "0,IP52 v10", lo, hi);
    EXPECT_EQ(hi, 450000);
    EXPECT_EQ(UnitFeatures.JerkAvailable, 0);
    EXPECT_EQ(Glob.MpgStepMul, 4);
    EXPECT_EQ(Ran("0ER0C"), 0);
}

TEST_F(UnitCapabilities, AxisATestFallsBackToTheConfigurationWhenRefused) {
    struct Case {
        const char* name;
        bool refused;
        uint8_t byte0C;
        uint8_t axisAType;
        uint8_t slaved;
    };
    // A byte 0C whose first digit is not F decides alone: 00 gives slaved even with type 0. With
    // F, or when the read is refused, AxisAType decides, 0 being an axis of its own. The last row
    // would give 1 if its 00 were read. Refused rows must stay last, because the refusal is not
    // undone between cases.
    const Case cases[] = {
        {"byte 0C 00: slaved", false, 0x00, 0, 1},
        {"byte 0C F0: not slaved, A its own axis", false, 0xF0, 0, 0},
        {"byte 0C F0: A follows Y", false, 0xF0, 2, 1},
        {"refused, A follows Z", true, 0x00, 3, 1},
        {"refused, A its own axis", true, 0x00, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAxisAByte(c.byte0C);
        Glob.AxisAType = c.axisAType;
        if (c.refused) RefuseByte0C();
        int32_t lo = 10, hi = 500000;
        ApplyUnitVersion('0', "0,IP23 v7", lo, hi);
        EXPECT_EQ(AxisARun.Slaved, c.slaved);
    }
}

TEST_F(UnitCapabilities, NewZItemOnlyWithTheFirmwareMarkers) {
    struct Case {
        const char* reply;
        uint8_t newZ;
    };
    const Case cases[] = {
        {"0,IP21 v26", 1}, {"0,IP21 v24", 0}, {"0,IP23 v8", 1}, {"0,IP31 v4", 1},
        {"0,IP31 v3", 0},  {"0,IP41 v7", 1},  {"0,IP52 v9", 0}, {"0,IP161 v10", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Cleared so that a 1 left by an earlier reply cannot pass for the result of this one.
        UnitFeatures.NewGlobZAvailable = 0;
        int32_t lo = 10, hi = 500000;
        ApplyUnitVersion('0', c.reply, lo, hi);
        EXPECT_EQ(UnitFeatures.NewGlobZAvailable, c.newZ);
    }
}

TEST_F(UnitCapabilities, HandWheelByModel) {
    int32_t lo = 10, hi = 500000;
    // An IP21 v1 keeps the wheel but fixes its multiplier: 4 drops to 1 and the field is disabled.
    TUnitVersionControls c = ApplyUnitVersion('0', "0,IP21 v1", lo, hi);
    EXPECT_EQ(c.useMpgEnabled, true);
    EXPECT_EQ(c.mpgMulEnabled, false);
    EXPECT_EQ(c.mpgMulText, "1");
    EXPECT_EQ(Glob.MpgStepMul, 1);
    EXPECT_EQ(Glob.UseMpg, 1);
    c = ApplyUnitVersion('0', "0,IP181 v1", lo, hi);
    EXPECT_EQ(c.useMpgEnabled, false);
    EXPECT_EQ(c.useMpgChecked, false);
    EXPECT_EQ(Glob.UseMpg, 0);
    // Slaved ends at 1 although AxisAType is 0 and this test never writes byte 0C.
    EXPECT_EQ(AxisARun.Slaved, 1);
}

}  // namespace
}  // namespace tolvex
