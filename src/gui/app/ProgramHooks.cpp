/*
 * Packs the start-up steps that need Qt into a set of callbacks, which the main block can then run
 * as plain functions.
 */
#include "gui/app/ProgramHooks.h"

#include <QApplication>
#include <QScreen>

#include "gui/app/FormCreation.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/SplashScreen.h"
#include "base/Version.h"
#include "gui/mainwindow/MainForm.h"

namespace tolvex {

MainBlockHooks ProgramMainBlockHooks(const std::string& progDir) {
    MainBlockHooks hooks;
    // progDir is copied, since the hook outlives this call.
    hooks.showSplash = [progDir] {
        TSplashScreen::Open(progDir);
        QApplication::setApplicationName(kProgTitle);
    };
    hooks.createForms = CreateForms;
    hooks.screenSize = [](int64_t& w, int64_t& h) {
        // Without a primary screen w and h keep the caller's values, so the caller must set them
        // beforehand.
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
    return hooks;
}

}  // namespace tolvex
