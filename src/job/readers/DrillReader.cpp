#include "job/readers/DrillReader.h"

#include <algorithm>
#include <cerrno>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "config/ValueForms.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeWords.h"
#include "lang/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/LineReader.h"

namespace tolvex {
namespace {

constexpr size_t kMaxLine = 255;
constexpr uint8_t kOtherToolLayer = 16;
constexpr int kCodeReadFailed = 5138;
// Coordinates are whole counts: hundredths of a millimetre in metric files,
// ten-thousandths of an inch (the inch format's usual 2.4 digits) otherwise.
// Each is converted once, as it is read, so a carried-over value keeps its
// millimetres.
long double CountToMm(long double count, bool metric) { return metric ? count / 100 : count * 25.4L / 10000; }

uint8_t ToolLayer(const std::string& rest) {
    int32_t n = 0;
    if (!ParseCfgInt(rest, n)) return kOtherToolLayer;
    const int layer = (n % 256 + 256) % 256;
    return layer >= 1 && layer <= 12 ? static_cast<uint8_t>(layer) : kOtherToolLayer;
}

void ReportReadFailure(const std::string& fileName, int error) {
    Log.AddSysLog("Err:DRL file read FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), kCodeReadFailed);
    if (error == ENOENT)
        ShowMsg(Msg(11) + ": " + fileName + " " + Msg(10), MkError, MbOk);
    else
        ShowMsg(Msg(344) + fileName, MkError, MbOk);
}

}  // namespace

void ReadDrillLine(std::string_view raw, DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head,
                   EntityRecord*& tail) {
    const std::string line = UpperCaseStr(Trim(std::string(raw.substr(0, kMaxLine))));
    if (!st.body) {
        st.body = line == "%";
        return;
    }
    if (!line.empty() && line[0] == 'T') st.layer = ToolLayer(line.substr(1));
    if (line.find("M72") != std::string::npos) st.metric = false;
    if (line.find("M71") != std::string::npos) st.metric = true;
    long double v = 0;
    const bool hasX = GetWordValue('X', line, v);
    if (hasX) st.x = CountToMm(v, st.metric);
    const bool hasY = GetWordValue('Y', line, v);
    if (hasY) st.y = CountToMm(v, st.metric);
    if (!hasX && !hasY) return;
    min.X = std::min(min.X, st.x);
    min.Y = std::min(min.Y, st.y);
    max.X = std::max(max.X, st.x);
    max.Y = std::max(max.Y, st.y);
    TEnPoint::CreatePoint({st.x, st.y}, st.layer, head, tail);
}

bool LoadDRL(const std::string& fileName, AxisPos4& min, AxisPos4& max) {
    min.X = min.Y = 9999;
    max.X = max.Y = -9999;
    LineReader reader;
    if (int error = reader.Open(fileName); error != 0) {
        ReportReadFailure(fileName, error);
        return false;
    }
    DrillReadState st;
    std::string_view line;
    while (reader.Next(line)) ReadDrillLine(line, st, min, max, DrawingList.Head, DrawingList.Tail);
    if (reader.Error() != 0) {
        ReportReadFailure(fileName, reader.Error());
        return false;
    }
    return true;
}

}  // namespace tolvex
