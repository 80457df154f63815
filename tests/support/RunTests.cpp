#include "support/RunTests.h"

#include <gtest/gtest.h>

#include "app/CoreLinks.h"
#include "base/Operator.h"
#include "config/ConfigRecords.h"
#include "config/Glob.h"
#include "machine/session/RunState.h"
#include "support/ScriptedOperator.h"
#include "mainwindow/MainPanelReset.h"
#include "manual/RefPointDialog.h"
#include "settings/style/StyleEdit.h"

namespace tolvex::test {
namespace {

void QuietLogPolicies() {
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
}

// Every test starts from the program's state at start-up, whatever ran
// before it, so that test programs pass in any order.
class FreshStatePerTest final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetToProgramStart(); }
};

}  // namespace

void ResetToProgramStart() {
    ResetConfigRecords();
    ResetRunState();
    ResetMainPanelState();
    ResetManualPanels();
    // The configuration dialog's style in hand, which its opening takes.
    ForgetStyleEdit();
    ForgetUnansweredDialogs();
    QuietLogPolicies();
}

int RunAllTests(int& argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
    InstallCoreLinks();
    QuietLogPolicies();
    ScriptedOperator strict;
    InstallOperator(&strict);
    int rc = RUN_ALL_TESTS();
    InstallOperator(nullptr);
    return rc;
}

}  // namespace tolvex::test
