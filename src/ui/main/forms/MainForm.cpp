#include "ui/main/forms/MainForm.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/forms/SplashScreen.h"
#include "config/Glob.h"
#include "ui/main/MainFormInit.h"
#include "ui/main/StartupSequence.h"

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

void TMainForm::FirstShow() {
    RunStartupSequence();
    TSplashScreen::Release();
}

}  // namespace tolvex
