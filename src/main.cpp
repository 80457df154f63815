#include <QApplication>
#include <QScreen>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/MainBlock.h"
#include "app/ProgramServices.h"
#include "base/Version.h"
#include "app/forms/FormCreation.h"
#include "app/forms/QtOperator.h"
#include "app/forms/SplashScreen.h"
#include "platform/SystemInfo.h"
#include "ui/main/forms/CfgManDialog.h"
#include "ui/main/forms/MainForm.h"

using namespace tolvex;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallProgramServices(GuiOperator());
    TCfgManDialog::Register();

    const std::string progDir = ResolveProgDir(std::getenv("TOLVEX_PROGDIR"), ProgramFolder());
    MainBlockHooks hooks;
    hooks.showSplash = [&progDir] {
        TSplashScreen::Open(progDir);
        QApplication::setApplicationName(kProgTitle);
    };
    hooks.createForms = CreateForms;
    hooks.screenSize = [](int64_t& w, int64_t& h) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            w = s->geometry().width();
            h = s->geometry().height();
        }
    };
    hooks.applyWindowOptions = [] {
        if (auto* main = qobject_cast<TMainForm*>(FormByName("TMainForm"))) main->ApplyWindowOptions();
    };
    hooks.runLoop = [] {
        if (QWidget* main = FormByName("TMainForm")) main->show();
        return QApplication::exec();
    };

    const std::vector<std::string> args(argv + 1, argv + argc);
    const int rc = RunMainBlock(args, progDir, hooks);

    DestroyForms();
    TSplashScreen::Release();
    ResetProgramServices();
    return rc;
}
