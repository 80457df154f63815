#include <QApplication>
#include <gtest/gtest.h>

#include "app/Operator.h"
#include "config/Glob.h"
#include "support/ScriptedOperator.h"

// Widget tests run offscreen (QT_QPA_PLATFORM=offscreen, set by CTest) with
// one application object for the whole program.
int main(int argc, char** argv) {
    // Test discovery runs the program outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
