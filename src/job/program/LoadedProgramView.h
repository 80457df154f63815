#pragma once

namespace tolvex {

// The view's two flags for a program of `lineCount` lines: draw its paths
// as points, or draw no paths at all, beyond the configured thresholds.
void SetPathFlags(long long lineCount);

class NcPreviewFeed;

// The last phase of every program reader: the view's old paths go, the
// preview is built from NcLineList (or, when given, handed over from the
// feed that built it while the program was read), and the view is reset
// to it.
void ShowLoadedProgram(NcPreviewFeed* built = nullptr);

}  // namespace tolvex
