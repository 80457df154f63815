#include "job/readers/YdfReader.h"

#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/CamFileSections.h"
#include "config/Glob.h"
#include "config/KeySplit.h"
#include "job/readers/DrawingFormats.h"
#include "job/geometry/DrawingLists.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "job/readers/DrawingFileState.h"

namespace tolvex {
namespace {

void ReportReadFailure(const std::string& fileName, int error) {
    Log.AddSysLog("Err:read YDF file (" + fileName + ") FAILED ErCode:" + SystemErrorText(error), 5003);
    ShowMsg(Msg(306) + fileName, MkError, MbOk);
}

// The line that stopped the objects pass, with its cause; a line no block
// knows is quoted (cut short: it may be any length).
void ReportBadLine(const std::string& fileName, const YdfReadState& st) {
    const std::string n = std::to_string(st.badLine);
    std::string why, cause;
    switch (st.badFault) {
        case YdfLineFault::NoText:
            why = "bytes of no text";
            cause = " - " + Msg(484) + " " + n + ")";
            break;
        case YdfLineFault::Unknown:
            why = "line not read";
            cause = " - " + Msg(527) + " " + n + ": " + QuotedShort(st.badText);
            break;
        default:
            why = "bad number";
            cause = Msg(480) + " " + n;
    }
    Log.AddSysLog("Err:read YDF file (" + fileName + ") " + why + " at line " + n, 5003);
    ShowMsg(Msg(306) + fileName + cause, MkError, MbOk);
}

// A reference-point value of the MACHINE block; one that does not parse or
// breaks its sign rule leaves the stored value.
void TakeRefValue(const std::string& value, int signRule, long double& field) {
    long double v = 0;
    if (ParseNumber(value, v, signRule, false) == 1 && !Glob.YdfNoRefPoint) field = v;
}

void MachineLine(const std::string& key, const std::string& value) {
    struct Row {
        const char* key;
        int signRule;
        long double AxisPos4::*axis;
        bool global;
    };
    static const Row rows[] = {
        {"REFBODGLOBX", 1, &AxisPos4::X, true},  {"REFBODGLOBY", 1, &AxisPos4::Y, true},
        {"REFBODGLOBZ", -1, &AxisPos4::Z, true}, {"REFBODGLOBA", -1, &AxisPos4::A, true},
        {"REFBODLOCX", 0, &AxisPos4::X, false},  {"REFBODLOCY", 0, &AxisPos4::Y, false},
        {"REFBODLOCZ", 0, &AxisPos4::Z, false},  {"REFBODLOCA", 0, &AxisPos4::A, false},
    };
    for (const Row& r : rows) {
        if (key != r.key) continue;
        AxisPos4& point = r.global ? Glob.RefBodGlob : Glob.RefBodLoc;
        TakeRefValue(value, r.signRule, point.*r.axis);
    }
    if (key == "ALLONETOOL") AllOneToolMnuChecked = value == "TRUE";
}

// No line of a drawing file means anything beyond its first few hundred
// characters (a text's 255 at up to three bytes each, its key before them):
// a longer one is cut as it is read.
constexpr size_t kMaxYdfLine = 4096;
void CutLongLine(std::string& line) {
    if (line.size() <= kMaxYdfLine) return;
    size_t cut = kMaxYdfLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
    // The room the whole line took goes back: kept, it would stand beside the
    // next long line the file reads.
    line.shrink_to_fit();
}

void LoadCamSections(const std::string& fileName) {
    CamFileSections& cam = CamSections();
    cam.InitOps();
    if (Glob.YdfAskMillSet && AskConfirm(fileName + "\r\n\r\n" + Msg(179))) return;
    cam.LoadMillSet(fileName);
    cam.LoadCamOps(fileName);
    cam.LoadToolTech(fileName);
    cam.LoadToolPlunges(fileName);
    cam.LoadToolOuts(fileName);
}

}  // namespace

bool NextYdfFileLine(TextFileLines& lines, std::string& line, bool* isText) {
    if (!lines.Next(line)) return false;
    if (isText) *isText = IsTextLine(line);
    CutLongLine(line);
    return true;
}

void ReadYdfSetup(TextFileLines& lines) {
    bool inside = false;
    for (std::string line; NextYdfFileLine(lines, line);) {
        if (!inside && line.compare(0, 5, "SETUP") != 0) continue;
        inside = true;
        MemoSaveYDFsetup.push_back(line);
        if (line.compare(0, 8, "ENDSETUP") == 0) return;
    }
}

void ReadYdfMachine(TextFileLines& lines) {
    bool inside = false;
    for (std::string line; NextYdfFileLine(lines, line);) {
        std::string key, value;
        SplitKeyValue(UpperCaseStr(line), key, value);
        if (!inside) {
            inside = key == "MACHINE";
            continue;
        }
        if (key == "ENDMACHINE") return;
        MachineLine(key, value);
        ByOneTool(AllOneToolMnuChecked);
    }
}

bool LoadYDF(const std::string& fileName, AxisPos4& min, AxisPos4& max) {
    Log.AddSysLog("Sys:Load YDF Start (" + fileName + ")");
    YdfReadState st;
    st.min = {1000000, 1000000, 0, 0};
    st.max = {-1000000, -1000000, 0, 0};
    min = st.min;
    max = st.max;
    MemoSaveYDFsetup.clear();

    // Line ends may be CR LF or LF alone: every pass reads both. The file is
    // read a line at a time by each pass, never held: a large drawing would
    // take several times its size as lines.
    TextFileLines lines;
    int error = lines.Open(fileName);
    if (error == 0) {
        ReadYdfSetup(lines);
        error = lines.Error();
    }
    if (error == 0) error = lines.Rewind();
    if (error == 0) {
        ReadYdfMachine(lines);
        error = lines.Error();
    }
    if (error != 0) {
        ReportReadFailure(fileName, error);
        return false;
    }
    LoadCamSections(fileName);

    if (!FileExists(fileName)) {
        Log.AddSysLog("Err:FileYDF", 5003);
        ShowMsg(Msg(18), MkError, MbOk);
        return false;
    }
    if (error = lines.Open(fileName); error != 0) {
        ReportReadFailure(fileName, error);
        return false;
    }
    st.lines = &lines;
    ReadYdfObjects(st, DrawingList.Head, DrawingList.Tail);
    if (lines.Error() != 0) {
        ReportReadFailure(fileName, lines.Error());
        return false;
    }
    min = st.min;
    max = st.max;
    if (st.missingFont) {
        Log.AddSysLog("Err:Missing font, internal used", 5004);
        ShowMsg(Msg(19) + "\r\n" + Msg(20), MkWarning, MbOk);
    }
    ReportDrawingObjectsLost(st.objectsLost);
    // A line that did not read before the OBJECTS line (bytes of no text)
    // is told before the line's absence, which it caused.
    if (st.badLine != 0) {
        ReportBadLine(fileName, st);
        return false;
    }
    if (!st.objectsSeen) {
        Log.AddSysLog("Err:read YDF file (" + fileName + ") no OBJECTS section", 5003);
        ShowMsg(Msg(306) + fileName + " - " + Msg(422), MkError, MbOk);
        return false;
    }
    return true;
}

}  // namespace tolvex
