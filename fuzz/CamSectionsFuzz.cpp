// Any text read as the tool and CAM sections of a drawing or set file, and
// as the tool-type file, must stay inside the tables (64 layers, 255 passes,
// object classes 0..5, 100 operations, the catalogue's entries); what was
// read must write and read back to the same records. The reading rules
// settle some values only on the first read back (a depth at rapid feed that
// a later pass line clears, a negative value a full line refuses), so the
// records are written, read and written once before the round trip is
// checked. Numbers are compared to their 18th digit: the sections' twelve
// decimals cut to 20 characters may move the last of 19 digits.
// Input: the file's text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cam/CamOps.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "cam/ToolTypes.h"
#include "cam/CamOpsSection.h"
#include "cam/files/ToolDataSections.h"
#include "cam/files/ToolGeoFile.h"
#include "cam/ToolTypeFile.h"
#include "cam/ToolsSection.h"
#include "config/Glob.h"
#include "platform/TextDecode.h"

#include "FuzzSupport.h"

namespace {

using namespace tolvex;

void ReadAll(const std::vector<std::string>& lines) {
    ReadToolsSection(lines);
    ReadCamOpsSection(lines);
    ReadTechSection(lines);
    ReadPlungesSection(lines);
    ReadOutsSection(lines);
    ReadToolGeo(lines, Glob.RTool[1]);
}

std::string WriteAll() {
    std::string out;
    WriteToolsSection(out);
    WriteCamOpsSection(out);
    WriteTechSection(out);
    WritePlungesSection(out);
    WriteOutsSection(out);
    out += ToolGeoText(Glob.RTool[1]);
    return out;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens(1);
    for (char c : line) {
        if (c == ',' || c == ';' || c == '=') tokens.emplace_back();
        else tokens.back() += c;
    }
    return tokens;
}

bool SameToken(const std::string& a, const std::string& b) {
    if (a == b) return true;
    char* endA = nullptr;
    char* endB = nullptr;
    const long double x = std::strtold(a.c_str(), &endA);
    const long double y = std::strtold(b.c_str(), &endB);
    if (a.empty() || b.empty() || *endA != 0 || *endB != 0) return false;
    return std::fabs(x - y) <= 1e-17L * std::fmax(std::fabs(x), std::fabs(y)) * 10;
}

void ExpectSame(const char* what, const std::string& first, const std::string& second) {
    const std::vector<std::string> a = fuzz::Lines(first);
    const std::vector<std::string> b = fuzz::Lines(second);
    bool same = a.size() == b.size();
    for (size_t i = 0; same && i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const std::vector<std::string> ta = Tokens(a[i]);
        const std::vector<std::string> tb = Tokens(b[i]);
        same = ta.size() == tb.size();
        for (size_t k = 0; same && k < ta.size(); ++k) same = SameToken(ta[k], tb[k]);
    }
    if (!same) fuzz::FailDiff(what, first, second);
}

void CheckTables() {
    if (TOpList.Count < 0 || TOpList.Count > MaxCamOps) fuzz::Fail("operation count outside the table");
    if (MillTypesCount < -1 || static_cast<size_t>(MillTypesCount + 1) > ToolTypes.size())
        fuzz::Fail("tool-type count outside the catalogue");
    if (ToolTypes.size() > static_cast<size_t>(MaxToolTypes)) fuzz::Fail("catalogue beyond its limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::ResetConfig(), true);
    (void)ready;
    const std::string text = DecodeTextFile(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> lines = fuzz::Lines(text);

    // The section readers over a fresh start-up's records.
    InitTool();
    SetValues = TJobSetValues{};
    TOpList = CamOpTable{};
    ToolTypes.clear();
    InitToolType();
    ReadToolTypeLines(lines);
    CheckTables();
    ReadAll(lines);
    CheckTables();

    // Sections: what was written, read over the same records, writes again.
    std::string written = WriteAll();
    for (int round = 0; round < 2; ++round) {
        TOpList = CamOpTable{};
        ReadAll(fuzz::Lines(written));
        CheckTables();
        const std::string again = WriteAll();
        if (round == 1) ExpectSame("sections read back differently", written, again);
        written = again;
    }

    // The catalogue: written, read over the built-in one, written again.
    const std::string types = ToolTypeFileText();
    ToolTypes.clear();
    InitToolType();
    ReadToolTypeLines(fuzz::Lines(types));
    CheckTables();
    ExpectSame("tool types read back differently", types, ToolTypeFileText());
    return 0;
}
