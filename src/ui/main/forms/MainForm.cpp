#include "ui/main/forms/MainForm.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/AppState.h"
#include "app/StartVars.h"
#include "comm/LinkStart.h"
#include "machine/PositionReadback.h"
#include "config/ConfigFile.h"
#include "config/GlobDefaults.h"
#include "platform/Folders.h"
#include "platform/FileOps.h"
#include "plc/PlcRuntime.h"
#include "app/forms/SplashScreen.h"
#include "config/Glob.h"
#include "ui/main/MainFormInit.h"

namespace tolvex {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    FormCreate();
}

void TMainForm::FormCreate() {
    MainFormCreateState();
    setWindowTitle(QString::fromStdString(MainCaption()));
    QScreen* screen = QGuiApplication::primaryScreen();
    const MainGeometry g = InitialMainGeometry(screen ? screen->geometry().height() : 768);
    setGeometry(g.left, g.top, g.width, g.height);
}

void TMainForm::ApplyWindowOptions() {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, Glob.MainOnTop != 0);
    flags.setFlag(Qt::FramelessWindowHint, Glob.MainFullScreen != 0);
    setWindowFlags(flags);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FirstShow();
    }
}

// The full start-up sequence runs here once it exists; until then the first
// showing reads the configuration, connects the link and ends the start-up
// state, so that the program is usable against the units.
void TMainForm::FirstShow() {
    const std::string cfg = StartVars.CfgPath + StartVars.CfgName;
    if (FileExists(cfg)) {
        // The configuration switches the logs to saving at once: their folders must exist.
        CreateFolder(Glob.ProgDir + "Logs");
        CreateFolder(Glob.ProgDir + "Int");
        InitGlobalCfg();
        InitParam();
        FileToParam(cfg);
        InstallMachinePositionPolls();
        StartLink();
        PlcInit();
    }
    UiMode = 0;
    TSplashScreen::Release();
}

}  // namespace tolvex
