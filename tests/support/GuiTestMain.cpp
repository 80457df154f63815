#include <QApplication>
#include <gtest/gtest.h>

#include "app/Operator.h"
#include "support/ScriptedOperator.h"

// Widget tests run offscreen (QT_QPA_PLATFORM=offscreen, set by CTest) with
// one application object for the whole program.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    tolvex::test::ScriptedOperator strict;
    tolvex::InstallOperator(&strict);
    int rc = RUN_ALL_TESTS();
    tolvex::InstallOperator(nullptr);
    return rc;
}
