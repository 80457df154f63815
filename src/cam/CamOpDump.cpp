/*
 * Turns the CAM operation table into readable key=value text and writes it to a log file.
 * DumpCamOps takes the text from CamOpDumpText, which only reads TOpList, so a dump leaves the
 * operations as they were.
 */
#include "cam/CamOpDump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/Log.h"
#include "base/Numbers.h"
#include "cam/CamOps.h"
#include "config/Glob.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr const char* kCrLf = "\r\n";

void Line(std::string& out, const std::string& key, const std::string& value) { out += key + "=" + value + kCrLf; }

// Entities have no numbers of their own; their addresses show which
// operations share one and which still point at a record that was replaced.
std::string EntityList(const std::vector<EntityRecord*>& list) {
    // The pointers are printed and not followed, so an entry can be listed even when its record is
    // gone.
    std::string text;
    for (const EntityRecord* e : list) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(e));
        text += buf;
        text += ",";
    }
    return text;
}

}  // namespace

std::string CamOpDumpText() {
    std::string out;
    const int count = std::clamp<int32_t>(TOpList.Count, 0, MaxCamOps);
    // Writes the raw Count, while the loop uses the clamped one: a Count of 120 shows as
    // OpCount=120 followed by 100 operations, and -1 by none.
    Line(out, "OpCount", std::to_string(TOpList.Count));
    for (int i = 0; i < count; ++i) {
        const TCamOp& op = TOpList.Ops[static_cast<size_t>(i)];
        Line(out, "OpName", op.OpName);
        Line(out, "OpNum", std::to_string(i));
        Line(out, "OpMaster", std::to_string(op.OpMID));
        Line(out, "OpStatus", std::to_string(op.OpStatus));
        Line(out, "OpDepth", FloatToTrimStr(op.OpDepth));
        Line(out, "OpType", std::to_string(op.OpType));
        Line(out, "OpLa1", std::to_string(op.OpLa1));
        Line(out, "OpLa2", std::to_string(op.OpLa2));
        Line(out, "C3D", op.C3D ? "TRUE" : "FALSE");
        Line(out, "C3DAngle", FloatToTrimStr(op.C3DAngle));
        Line(out, "OpPars", EntityList(op.Parents));
        Line(out, "OpChils", EntityList(op.Children));
        out += std::string("--") + kCrLf;
    }
    return out;
}

void DumpCamOps() {
    // ProgDir is joined as it stands, so it must already end with a path separator.
    const std::string path = Glob.ProgDir + "Logs/CamOpDump.txt";
    const int err = ReplaceFileContent(path, CamOpDumpText(), false);
    if (err != 0) Log.AddSysLog("Err:CamOpDump " + path + " " + SystemErrorText(err));
}

}  // namespace tolvex
