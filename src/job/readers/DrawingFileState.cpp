/*
 * Holds the drawing-file state and one handler slot: a later InstallByOneTool replaces the earlier
 * handler, nullptr removes it.
 */
#include "job/readers/DrawingFileState.h"

namespace tolvex {

std::vector<std::string> MemoSaveYDFsetup;
bool AllOneToolMnuChecked = false;

namespace {
ByOneToolFn byOneTool = nullptr;
}  // namespace

void InstallByOneTool(ByOneToolFn handler) { byOneTool = handler; }

void ByOneTool(bool on) {
    if (byOneTool) byOneTool(on);
}

}  // namespace tolvex
