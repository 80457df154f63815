#include <QApplication>

#include "support/RunTests.h"

// Widget tests run offscreen with one application object for the whole program.
int main(int argc, char** argv) {
    // Test discovery runs the program outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return tolvex::test::RunAllTests(argc, argv);
}
