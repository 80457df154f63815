/*
 * Sets the view's path flags from a line count and swaps the view's old paths for the preview of
 * the program just read.
 */
#include "job/program/LoadedProgramView.h"

#include "config/Glob.h"
#include "job/program/NcPreview.h"
#include "job/view/ViewPaths.h"
#include "job/ViewState.h"

namespace tolvex {

void SetPathFlags(long long lineCount) {
    // A threshold of 0 turns its flag off; at 1000, a program of 1000 lines leaves it false.
    ViewState.GLPathAsPoints = Glob.GLPointPathTreshold > 0 && Glob.GLPointPathTreshold < lineCount;
    ViewState.GLNoPath = Glob.GLNoPathTreshold > 0 && Glob.GLNoPathTreshold < lineCount;
}

void ShowLoadedProgram(NcPreviewFeed* built) {
    if (Glob.UseGL) GlClearPaths();
    if (built) {
        built->Commit();
    } else {
        BuildNcPreview();
    }
    if (Glob.UseGL) GlResetView(0);
}

}  // namespace tolvex
