// Any file text must load or fail with one of the reader's faults: no crash,
// no hang, no table sized beyond the file. What loads must survive a save
// and a second load: names, parameters and flags unchanged, texts as the
// writer keeps them.
// The same input also edits a record, as the editor and the PLC's own lines
// do: one event's name and text and one parameter take pieces of it (cut at
// NUL bytes). The save writes such a record only when it comes back whole,
// and an edit that the editor's checks let pass never stops the save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextDecode.h"
#include "plc/PlcCfgFile.h"
#include "plc/PlcText.h"

#include "FuzzSupport.h"

namespace {

bool SameFlags(const tolvex::TPlcEventProps& a, const tolvex::TPlcEventProps& b) {
    return a.Retry == b.Retry && a.Ignore == b.Ignore && a.Quit == b.Quit && a.CtrlRepeat == b.CtrlRepeat &&
           a.AlwaysRun == b.AlwaysRun;
}

// `again` is `rec` read back: names, parameters and flags as they were,
// texts as the writer keeps them.
void ExpectSame(const tolvex::TRPlc& rec, const tolvex::TRPlc& again) {
    if (again.EventNames != rec.EventNames || again.ParamValues != rec.ParamValues ||
        again.ParamNotes != rec.ParamNotes)
        __builtin_trap();
    for (size_t i = 0; i < rec.EventBodies.size(); ++i) {
        // The writer comments out what never runs; the rest comes back as read.
        if (again.EventBodies[i] != tolvex::RunnableText(rec.EventBodies[i])) __builtin_trap();
        if (!SameFlags(again.EventProps[i], rec.EventProps[i])) __builtin_trap();
    }
}

// A file's lines as the load reads them.
std::vector<std::string> FileLines(const std::string& bytes) {
    return tolvex::fuzz::Lines(tolvex::DecodeTextFile(bytes));
}

tolvex::PlcCfgFault ReadBack(const tolvex::TRPlc& rec, tolvex::TRPlc& again) {
    int failed = 0;
    return tolvex::ParsePlcCfg(FileLines(tolvex::PlcCfgText(rec)), again, failed);
}

// Up to four pieces of the input, cut at NUL bytes.
std::vector<std::string> Pieces(const std::string& input) {
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() < 4) {
        const size_t nul = input.find('\0', start);
        out.push_back(input.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
        if (nul == std::string::npos) break;
        start = nul + 1;
    }
    return out;
}

// A small file's record that the editor starts from when the input is none.
tolvex::TRPlc SmallRecord() {
    tolvex::TRPlc rec;
    rec.EventNames = {"Event0", "If", tolvex::kPlcLastEventName};
    rec.EventCount = static_cast<int32_t>(rec.EventNames.size());
    rec.EventBodies = {"SLEEP=0\r\n", "IF VALUE=P1>1\r\nENDIF\r\n", ""};
    rec.EventProps.assign(rec.EventNames.size(), tolvex::TPlcEventProps{1, 0, 1, 0, 0});
    rec.ParamValues[1] = "2";
    rec.ParamNotes[1] = "note";
    return rec;
}

// The input's pieces as an edit: the text (and, with a third piece, the
// value and note of a parameter; with a fourth, the event's name).
void Edit(const tolvex::TRPlc& base, const std::string& input) {
    const std::vector<std::string> pieces = Pieces(input);
    if (pieces.size() < 2 || base.EventCount <= 0) return;
    const unsigned char pick = pieces[0].empty() ? 0 : static_cast<unsigned char>(pieces[0][0]);
    const size_t event = pick % static_cast<size_t>(base.EventCount);
    const int param = 1 + pick % tolvex::kPlcParams;
    tolvex::TRPlc rec = base;
    rec.EventBodies[event] = pieces[1];
    bool editorWouldTake = tolvex::PlcTextKept(rec.EventNames[event], pieces[1]);
    if (pieces.size() > 2) {
        const size_t semi = pieces[2].find(';');
        rec.ParamValues[param] = pieces[2].substr(0, semi);
        rec.ParamNotes[param] = semi == std::string::npos ? std::string() : pieces[2].substr(semi + 1);
        editorWouldTake = editorWouldTake && tolvex::PlcParamKept(rec.ParamValues[param], rec.ParamNotes[param]);
    }
    // Names come from files only: a name that no file can hold is the save's
    // to refuse.
    if (pieces.size() > 3) {
        rec.EventNames[event] = pieces[3];
        editorWouldTake = false;
    }
    const std::string lost = tolvex::PlcCfgNotKept(rec);
    if (editorWouldTake && !lost.empty()) __builtin_trap();
    if (!lost.empty()) return;
    tolvex::TRPlc again;
    if (ReadBack(rec, again) != tolvex::PlcCfgFault::None) __builtin_trap();
    ExpectSame(rec, again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = FileLines(input);
    tolvex::TRPlc rec;
    int failed = 0;
    if (tolvex::ParsePlcCfg(lines, rec, failed) != tolvex::PlcCfgFault::None) {
        if (rec.EventNames.size() > lines.size()) __builtin_trap();
        Edit(SmallRecord(), input);
        return 0;
    }
    if (rec.EventNames.size() != static_cast<size_t>(rec.EventCount)) __builtin_trap();
    // What a file gave, the save writes back.
    if (!tolvex::PlcCfgNotKept(rec).empty()) __builtin_trap();
    tolvex::TRPlc again;
    if (ReadBack(rec, again) != tolvex::PlcCfgFault::None) __builtin_trap();
    ExpectSame(rec, again);
    Edit(rec, input);
    return 0;
}
