#pragma once
#include <cstdint>

namespace tolvex {

// The tool in the spindle and the tools before it: changed by the tool
// changes, the tool manager, the reference dialog and the start-up's spindle
// check; kept in the magazine's state files (tools/ToolMagFile.h) under the
// keys "AktTool", "LastTool", "RefTool". AktTool 0 is no tool; a negative
// number is a tool whose length was not measured yet.
struct TSpindleTool {
    int32_t AktTool = 0;
    // Length correction of the tool in the spindle: the sum of its static
    // correction's two values, set wherever AktTool changes.
    long double ToolLengthCorr = 0;
    int32_t LastTool = 0;
    int32_t RefTool = 0;
    // The link gave up on a change's action and nothing told what the
    // spindle holds: AktTool names no tool (it may be empty), and the
    // magazine stays locked (MagStatusOk 0) until the tool manager's OK
    // confirms it. Kept in the state files ("SpindleUnknown=1", written only
    // while set), so that a restart, whose files and unit copy agree on the
    // empty spindle, does not unlock it.
    uint8_t Unknown = 0;
};

extern TSpindleTool SpindleTool;

}  // namespace tolvex
