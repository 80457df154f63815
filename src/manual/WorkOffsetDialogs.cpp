/*
 * Turns the work offsets in Glob.RefBodG into grid rows of text, takes the edited rows back, and
 * runs the menu command that asks for the table. Both directions find their entry through
 * WorkOffsetEntry, so rows must be taken back under the mode they were made for, or they land in
 * other entries. The command saves UiMode before the dialog and restores it afterwards, since
 * WorkOffsetsOpen overwrites it. The homing question's routines only log and turn keys into
 * results.
 */
#include "manual/WorkOffsetDialogs.h"

#include <cmath>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "dialogs/EntryDialogs.h"

namespace tolvex {

std::string WorkOffsetCode(int entry) {
    // Tens choose the group and units the suffix: entry 23 gives 4 + 2, so G56, then .3.
    const std::string group = "G5" + std::to_string(4 + entry / 10);
    return entry % 10 == 0 ? group : group + "." + std::to_string(entry % 10);
}

int WorkOffsetEntry(int mode, int row) {
    // Mode 1 steps by whole groups, so row 3 is entry 20 (G56); in mode 2 it is entry 2 (G54.2).
    const int entry = mode == 1 ? 10 * (row - 1) : row - 1;
    return entry >= 0 && entry < WorkOffsetCount ? entry : -1;
}

std::vector<OffsetRow> WorkOffsetRows(int mode) {
    std::vector<OffsetRow> rows;
    const int count = mode == 1 ? 6 : mode == 2 ? WorkOffsetCount : 0;
    for (int r = 1; r <= count; ++r) {
        const int k = WorkOffsetEntry(mode, r);
        const TRWorkOffset& w = Glob.RefBodG[static_cast<size_t>(k)];
        rows.push_back({WorkOffsetCode(k), Trim(FormatFixed4(w.Pos.X)), Trim(FormatFixed4(w.Pos.Y)), Trim(FormatFixed4(w.Pos.Z)),
                        Trim(FormatFixed4(w.Pos.A)), w.Note});
    }
    return rows;
}

void TakeWorkOffsetRows(int mode, const std::vector<OffsetRow>& rows) {
    Log.AddSysLog("Usr:Ok");
    for (size_t r = 0; r < rows.size(); ++r) {
        const int k = WorkOffsetEntry(mode, static_cast<int>(r) + 1);
        if (k < 0) continue;
        TRWorkOffset& w = Glob.RefBodG[static_cast<size_t>(k)];
        long double* fields[4] = {&w.Pos.X, &w.Pos.Y, &w.Pos.Z, &w.Pos.A};
        for (size_t c = 0; c < 4; ++c) {
            long double v = 0;
            // A cell that does not parse, or is not finite, leaves the old coordinate standing.
            // Column 0, the code, is never read back.
            if (ParseNumber(Trim(rows[r][c + 1]), v, 0, false) == 1 && std::isfinite(v)) *fields[c] = v;
        }
        w.Note = rows[r][5];
    }
}

void WorkOffsetsOpen() {
    Log.AddSysLog("Sys:RefOffsetsDg Open");
    UiMode = UiWorkOffsets;
}

void WorkOffsetsCancel() { Log.AddSysLog("Usr:Cancel"); }

void WorkOffsetsClose() { Log.AddSysLog("Sys:RefOffsetsDg Close"); }

void RefOffsetsCommand(bool (*serviceKey)()) {
    Log.AddSysLog("Usr:RefOffsets Start");
    // A null serviceKey counts as passed.
    if (serviceKey && !serviceKey()) {
        Log.AddSysLog("Usr:RefOffsets End");
        return;
    }
    if (Glob.RefoffsetsUse != 0) {
        const int mode = UiMode;
        Question q{RefOffsetsDialogName, ""};
        q.safeResult = MrCancel;
        Op().Ask(q);
        UiMode = mode;
    } else {
        Log.AddSysLog("Err:RefOffsets prohibit", 6064);
    }
    Log.AddSysLog("Usr:RefOffsets End");
}

int RefQuestKey(char key) {
    if (key == '\r') {
        Log.AddSysLog("Usr:Yes");
        return MrYes;
    }
    if (key == 27) {
        Log.AddSysLog("Usr:No");
        return MrNo;
    }
    return 0;
}

void RefQuestOpen() { Log.AddSysLog("Sys:RefQuest Open"); }

void RefQuestClose() { Log.AddSysLog("Sys:RefQuest Close"); }

}  // namespace tolvex
