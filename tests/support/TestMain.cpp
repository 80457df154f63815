#include <gtest/gtest.h>

#include "app/Operator.h"
#include "support/ScriptedOperator.h"

// Every test starts with a scripted operator that has no answers: a test that
// expects a question installs its own (OperatorScope) with the answers queued.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tolvex::test::ScriptedOperator strict;
    tolvex::InstallOperator(&strict);
    int rc = RUN_ALL_TESTS();
    tolvex::InstallOperator(nullptr);
    return rc;
}
