/*
 * Checks the general parameters as texts: GenParamShow fills them from SetValues and Glob, the
 * test edits them, and GenParamOk stores them back. Each text is judged on its own, so a refused
 * number does not keep the others from being stored.
 */
#include "cam/GenParams.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

GenParamTexts Shown() { return GenParamShow(); }

// A rapid feed above the planar speed of X and Y is held to it; a negative
// or unreadable number leaves its value; the texts are cut to 255.
TEST(GenParams, OkStoresNumbersThatReadAndHoldsTheRapidFeed) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(20);
    // X and Y at 100 each give a planar speed of sqrt(100² + 100²) = 141.42, the limit expected
    // below; the slower axes do not lower it.
    Glob.AxisMaxSpeedIp1 = {100, 100, 20, 10};
    SetValues.Rychloposuv = 50;
    SetValues.PrejezdNadMat = 2;
    Glob.DefaultRPM = 12000;
    GenParamTexts t = Shown();
    EXPECT_EQ(t[GpRapidFeed], "50");
    EXPECT_EQ(t[GpDefaultSpeed], "12000");
    t[GpRapidFeed] = "200";
    t[GpHeightOverMaterial] = "-3";
    t[GpDefaultSpeed] = "abc";
    // A decimal comma reads like the point in the next text.
    t[GpSpindleDelay] = "2,5";
    t[GpApproachDistance] = "1.5";
    t[GpDefaultFeed] = "8";
    t[GpHeightOverClamps] = "12";
    t[GpNote] = std::string(300, 'x');
    t[GpOriginNote] = "střed";
    GenParamOk(t);
    EXPECT_NEAR(static_cast<double>(SetValues.Rychloposuv), 141.42, 0.005);
    EXPECT_EQ(SetValues.PrejezdNadMat, 2);
    EXPECT_EQ(Glob.DefaultRPM, 12000);
    EXPECT_EQ(Glob.DefaultProdlevaVretene, 2.5L);
    EXPECT_EQ(SetValues.VyskaZapichRez, 1.5L);
    EXPECT_EQ(Glob.DefaultPosuv, 8);
    EXPECT_EQ(SetValues.PrejezdNadUpin, 12);
    EXPECT_EQ(SetValues.Poznamka.size(), 255u);
    EXPECT_EQ(SetValues.PocatekXY, "střed");
    EXPECT_TRUE(test::Logged("Sys:GenParDg Open"));
    EXPECT_TRUE(test::Logged("Usr:OK"));

    t = Shown();
    // A negative feed is refused, so the 141.42 held earlier stays; 90 is below the limit and is
    // stored unchanged.
    t[GpRapidFeed] = "-20";
    GenParamOk(t);
    EXPECT_NEAR(static_cast<double>(SetValues.Rychloposuv), 141.42, 0.005);
    t[GpRapidFeed] = "90";
    GenParamOk(t);
    EXPECT_EQ(SetValues.Rychloposuv, 90);
}

}  // namespace
}  // namespace tolvex
