#include "job/readers/PositionsFile.h"

#include <string_view>
#include <utility>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/KeySplit.h"
#include "config/ValueForms.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {

TPositionsBlock PositionsBlock;

namespace {

constexpr const char* kAxes = "XYZA";
constexpr long double AxisPos4::* kAxisFields[4] = {&AxisPos4::X, &AxisPos4::Y, &AxisPos4::Z, &AxisPos4::A};

// The key of an entry without its axis letter, as the file writes it.
std::string EntryName(int entry) {
    switch (entry) {
        case TPositionsBlock::Sens1: return "Sens1";
        case TPositionsBlock::Sens2: return "Sens2";
        case TPositionsBlock::RefBodGlob: return "RefBodGlob";
        case TPositionsBlock::Park: return "Park";
        default: return "PosTool" + std::to_string(entry - TPositionsBlock::FirstTool + 1);
    }
}

// X and Y are never below the machine's zero, Z never above it; A may turn
// either way for the sensors and the park position.
int SignRule(int entry, int axis) {
    if (axis == 2) return -1;
    if (axis == 3 && (entry <= TPositionsBlock::Sens2 || entry == TPositionsBlock::Park)) return 0;
    return 1;
}

// Entry and axis of an upper-cased key; false for any other key. Tool
// numbers are written without leading zeros.
bool FindKey(const std::string& key, int& entry, int& axis) {
    if (key.size() < 2) return false;
    const size_t letter = std::string_view(kAxes).find(key.back());
    if (letter == std::string_view::npos) return false;
    axis = static_cast<int>(letter);
    const std::string_view name(key.data(), key.size() - 1);
    static constexpr std::pair<const char*, int> kFixed[] = {{"SENS1", TPositionsBlock::Sens1},
                                                            {"SENS2", TPositionsBlock::Sens2},
                                                            {"REFBODGLOB", TPositionsBlock::RefBodGlob},
                                                            {"PARK", TPositionsBlock::Park}};
    for (const auto& [fixed, index] : kFixed) {
        if (name != fixed) continue;
        entry = index;
        return true;
    }
    constexpr std::string_view kTool = "POSTOOL";
    if (name.substr(0, kTool.size()) != kTool) return false;
    const std::string_view digits = name.substr(kTool.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return false;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n > MagazineSize) return false;
    entry = TPositionsBlock::FirstTool + n - 1;
    return true;
}

std::array<AxisPos4*, TPositionsBlock::Count> CfgFields(TGlob& g) {
    std::array<AxisPos4*, TPositionsBlock::Count> f{};
    f[TPositionsBlock::Sens1] = &g.RSens[SensMovable].Start;
    f[TPositionsBlock::Sens2] = &g.RSens[SensFixed].Start;
    f[TPositionsBlock::RefBodGlob] = &g.RefBodGlob;
    f[TPositionsBlock::Park] = &g.RVymenaNastroje.Park;
    for (int n = 1; n <= MagazineSize; ++n) f[TPositionsBlock::FirstTool + n - 1] = &g.RVymenaNastroje.PosTool[n];
    return f;
}

}  // namespace

void ReadPositionsLines(const std::vector<std::string>& lines, TPositionsBlock& block) {
    for (const std::string& line : lines) {
        std::string key, value;
        if (!SplitKeyValue(UpperCaseStr(line), key, value)) continue;
        int entry, axis;
        if (!FindKey(key, entry, axis)) continue;
        long double v = 0;
        if (ParseNumber(value, v, SignRule(entry, axis), false) == 1) block.Pos[entry].*kAxisFields[axis] = v;
    }
}

std::string PositionsText(const TPositionsBlock& block) {
    std::string out;
    for (int entry = 0; entry < TPositionsBlock::Count; ++entry) {
        const std::string name = EntryName(entry);
        // The plain decimal form: an exponent would not read back.
        for (int axis = 0; axis < 4; ++axis)
            out += name + kAxes[axis] + "=" + FormatCfgReal(block.Pos[entry].*kAxisFields[axis]) + "\r\n";
    }
    return out;
}

namespace {

bool ReadPositionsFile(const std::string& fileName, std::vector<std::string>& lines) {
    if (int error = ReadTextLines(fileName, lines); error != 0) {
        Log.AddSysLog("Err:Pos read FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), 5135);
        ShowMsg(Msg(341) + fileName, MkError, MbOk);
        return false;
    }
    return true;
}

}  // namespace

bool LoadPositions(const std::string& fileName) {
    std::vector<std::string> lines;
    if (!ReadPositionsFile(fileName, lines)) return false;
    ReadPositionsLines(lines, PositionsBlock);
    return true;
}

bool SavePositions(const std::string& fileName) {
    if (int error = ReplaceFileContent(fileName, PositionsText(PositionsBlock), true); error != 0) {
        Log.AddSysLog("Err:Pos write FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), 5163);
        ShowMsg(Msg(370) + fileName, MkError, MbOk);
        return false;
    }
    return true;
}

void PositionsToCfg(TGlob& g) {
    const auto fields = CfgFields(g);
    for (int i = 0; i < TPositionsBlock::Count; ++i) *fields[i] = PositionsBlock.Pos[i];
}

void CfgToPositions(const TGlob& g) {
    const auto fields = CfgFields(const_cast<TGlob&>(g));
    for (int i = 0; i < TPositionsBlock::Count; ++i) PositionsBlock.Pos[i] = *fields[i];
}

bool LoadPositionsToCfg(const std::string& fileName, TGlob& g) {
    std::vector<std::string> lines;
    if (!ReadPositionsFile(fileName, lines)) return false;
    // The block is copied whole: a position the file does not name must come
    // back as the configuration holds it, not as zeros of the program's start
    // or the leftovers of an earlier file (a sensor, the reference point or a
    // tool's place at 0,0,0 would send the machine there).
    CfgToPositions(g);
    ReadPositionsLines(lines, PositionsBlock);
    PositionsToCfg(g);
    return true;
}

bool SaveCfgPositions(const std::string& fileName, const TGlob& g) {
    CfgToPositions(g);
    return SavePositions(fileName);
}

}  // namespace tolvex
