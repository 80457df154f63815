/*
 * Decides whether the driver's OpenGL is new enough for the job view, and switches the program
 * back to the 2D view when the OpenGL one closes. The check itself changes no view state.
 */
#include "mainwindow/view/GlVersion.h"

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "mainwindow/view/View2D.h"
#include "job/ViewState.h"

namespace tolvex {

namespace {
constexpr int ErrGlVersion = 4007;
}

bool GlCheckVersion(const std::string& version, const std::string& renderer, const std::string& vendor) {
    long double number = 0;
    // "4.6.0" is read as 4.6. Text that does not parse counts as 0 and is refused like an old
    // version.
    if (!ParseNumber(version.substr(0, 3), number, 0, false)) number = 0;
    Log.AddSysLog("Sys:Init OpenGL:v" + FloatToTrimStr(number) + " " + renderer + " " + vendor);
    if (number >= 1.2L - 1e-9L) return true;  // "1.2" read back may fall a hair short
    Log.AddSysLog("Err:Init OpenGL (v<1.2)", ErrGlVersion);
    ShowMsg(Msg(69) + FloatToTrimStr(number) + "\r\n" + Msg(70), MkError, MbOk);
    return false;
}

void GlViewClosed() {
    Glob.UseGL = 0;
    ViewState.GlActive = 0;
    ComZoomLimits();
}

}  // namespace tolvex
