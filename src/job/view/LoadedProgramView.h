#pragma once

namespace tolvex {

// The view's two flags for a program of `lineCount` lines: draw its paths
// as points, or draw no paths at all, beyond the configured thresholds.
void SetPathFlags(long long lineCount);

// The last phase of every program reader: the view's old paths go, the
// preview is built from NcLineList, and the view is reset to it.
void ShowLoadedProgram();

}  // namespace tolvex
