#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/MainBlock.h"
#include "app/ProgramServices.h"
#include "app/forms/FormCreation.h"
#include "app/forms/ProgramHooks.h"
#include "app/forms/QtOperator.h"
#include "app/forms/SplashScreen.h"
#include "platform/SystemInfo.h"
#include "ui/main/forms/CfgManDialog.h"

using namespace tolvex;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallProgramServices(GuiOperator());
    TCfgManDialog::Register();

    const std::string progDir = ResolveProgDir(std::getenv("TOLVEX_PROGDIR"), ProgramFolder());
    const MainBlockHooks hooks = ProgramMainBlockHooks(progDir);

    const std::vector<std::string> args(argv + 1, argv + argc);
    const int rc = RunMainBlock(args, progDir, hooks);

    DestroyForms();
    TSplashScreen::Release();
    ResetProgramServices();
    return rc;
}
