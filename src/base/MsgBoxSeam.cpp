#include "base/MsgBoxSeam.h"

namespace tolvex {
namespace {

// Constant-initialised, so that the box's installation before main finds it
// in place whatever order the files' initialisers run in.
MsgBoxCall installed = nullptr;

}  // namespace

int ShowMsg(const std::string& text, int kind, int buttons, int subtype) {
    return installed ? installed(text, kind, buttons, subtype) : 0;
}

void InstallMsgBox(MsgBoxCall call) { installed = call; }

}  // namespace tolvex
