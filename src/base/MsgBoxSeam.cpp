#include "base/MsgBoxSeam.h"

namespace tolvex {
namespace {

// Constant-initialised, so that the box's installation before main finds it
// in place whatever order the files' initialisers run in.
MsgBoxCall installed = nullptr;
uint32_t shown = 0;

}  // namespace

int ShowMsg(const std::string& text, int kind, int buttons, int subtype) {
    ++shown;
    return installed ? installed(text, kind, buttons, subtype) : 0;
}

void InstallMsgBox(MsgBoxCall call) { installed = call; }

uint32_t MsgBoxesShown() { return shown; }

}  // namespace tolvex
