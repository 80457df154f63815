#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/MainBlock.h"
#include "app/ProgramServices.h"
#include "gui/app/FormCreation.h"
#include "gui/app/ProgramHooks.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/SplashScreen.h"
#include "gui/kit/ToolkitLanguage.h"
#include "platform/SystemInfo.h"
#include "gui/mainwindow/CfgManDialog.h"

using namespace tolvex;

int main(int argc, char** argv) {
    // Qt's own event loop (QT_NO_GLIB) would make the pass at every send to
    // the units a little cheaper, but the GTK platform theme's native dialogs
    // run only inside glib's loop: under it a file dialog freezes, and the
    // program's timers with it. The loop stays glib's.
    QApplication app(argc, argv);
    // Until the start-up has read the language file, Qt's own dialogs speak
    // the program's built-in Czech.
    InstallToolkitLanguage("cs");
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
