#include <gtest/gtest.h>

#include "app/Operator.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"

// Every test starts with a scripted operator that has no answers: a test that
// expects a question installs its own (OperatorScope) with the answers queued.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Like the program before its configuration is read: the log writes no
    // files on its own; a test that wants its policies sets them.
    tolvex::Glob.ImedSysLogSave = tolvex::Glob.ImedSysLogFlush = 0;
    tolvex::Glob.ImedPlcLogSave = tolvex::Glob.ImedPlcLogFlush = 0;
    tolvex::test::ScriptedOperator strict;
    tolvex::InstallOperator(&strict);
    int rc = RUN_ALL_TESTS();
    tolvex::InstallOperator(nullptr);
    return rc;
}
