/*
 * Feeds driver version strings to GlCheckVersion and checks its verdict, the log and the question
 * put to a scripted operator. After a refusal GlViewClosed is called, which must leave GL switched
 * off and the 2D view with a usable scale.
 */
#include "mainwindow/view/GlVersion.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

using test::Logged;

class GlVersion : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        InitMsgTable();
    }
    test::ScriptedOperator op;
    // Declared after op, which it refers to: members are destroyed in reverse order, so the scope
    // ends while op still exists.
    OperatorScope scope{op};
};

TEST_F(GlVersion, ModernDriversPass) {
    for (const char* v : {"1.2 Mesa", "2.1 Mesa 22.3.6", "4.5 (Compatibility Profile) Mesa 22.3.6"})
        EXPECT_TRUE(GlCheckVersion(v, "llvmpipe", "Mesa")) << v;
    EXPECT_TRUE(Logged("Sys:Init OpenGL:v4.5 llvmpipe Mesa"));
    EXPECT_TRUE(op.questions.empty());
}

TEST_F(GlVersion, AnOldDriverIsRefusedAndTheViewFallsBackTo2D) {
    // Queued beforehand, because the question comes up while the check runs.
    op.Then(MrOk);
    Glob.UseGL = 1;
    ViewState.GlActive = 1;
    Glob.Limit[0] = {400, 300, -100, 0};
    ASSERT_FALSE(GlCheckVersion("1.1.0", "soft", "old"));
    GlViewClosed();
    EXPECT_TRUE(Logged("Err:Init OpenGL (v<1.2)"));
    ASSERT_EQ(op.questions.size(), 1u);
    // Only the first two numbers of "1.1.0" are shown.
    EXPECT_EQ(op.questions[0].text, Msg(69) + "1.1\r\n" + Msg(70));
    EXPECT_EQ(Glob.UseGL, 0);
    EXPECT_EQ(ViewState.GlActive, 0);
    EXPECT_GT(ViewState.View2DScale, 0) << "the 2D view is fitted to the limits";
}

}  // namespace
}  // namespace tolvex
