#include <QApplication>

#include "support/RunTests.h"

// Widget tests run offscreen with one application object for the whole program.
// A program whose widgets need GL names a platform with a display in
// TOLVEX_QPA_WITH_DISPLAY (the offscreen one cannot create a GL context); it
// is taken while a display is there (under xvfb-run), else offscreen.
int main(int argc, char** argv) {
    // Test discovery runs the program outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
        const QByteArray withDisplay = qgetenv("TOLVEX_QPA_WITH_DISPLAY");
        qputenv("QT_QPA_PLATFORM", display && !withDisplay.isEmpty() ? withDisplay : QByteArray("offscreen"));
    }
    QApplication app(argc, argv);
    return tolvex::test::RunAllTests(argc, argv);
}
