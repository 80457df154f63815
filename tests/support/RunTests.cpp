#include "support/RunTests.h"

#include <gtest/gtest.h>

#include "app/Operator.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"

namespace tolvex::test {

int RunAllTests(int& argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Glob.ImedPlcLogSave = Glob.ImedPlcLogFlush = 0;
    ScriptedOperator strict;
    InstallOperator(&strict);
    int rc = RUN_ALL_TESTS();
    InstallOperator(nullptr);
    return rc;
}

}  // namespace tolvex::test
