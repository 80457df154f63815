#pragma once

namespace tolvex {

// The program time of each tool (ToolWorkTime) and its reports, appended at
// the end of every job run to files in the program folder.

// Adds the time since ToolStartTime to the current tool (ProgTool) and
// starts its time again; on the YLP screen with `show` the tool's layer row
// shows its minutes.
void BookToolTime(bool show);

// "WorkTime.txt": the job, the date and time, each tool's minutes and their sum.
void WriteWorkTimeByTool();
// "WORKTIME.TXT" (the YLP screen): each layer that was run with its
// machining parameters and minutes, and the total.
void WriteWorkTimeByLayer();

}  // namespace tolvex
