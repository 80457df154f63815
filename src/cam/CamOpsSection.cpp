/*
 * Writes the operation table as the CAMOPLIST section and reads it back. Both directions walk the
 * same item table, kItems, for the OpPar line, so its order is the file format. The reader fills
 * the entry at index Count line by line, and a complete OpPar line is what counts the operation;
 * the writer therefore puts OpPar last. Parents and children are not part of this section.
 */
#include "cam/CamOpsSection.h"

#include <algorithm>

#include "base/Log.h"
#include "base/TextHelpers.h"
#include "cam/CamOps.h"
#include "cam/files/SectionLines.h"
#include "config/ValueForms.h"

namespace tolvex {
namespace {

constexpr size_t kOpParItems = 25;

std::string B(uint8_t flag) { return flag ? "TRUE" : "FALSE"; }
std::string R(long double v) { return FormatCfgReal(v); }

// The 25 items of "OpPar", in the file's order.
enum class Item { Flag, Real, Byte };
// The kind decides which pointer is used: Flag and Byte both go through flag and differ just in
// their text form, Real goes through real, and the other pointer is null.
struct ParItem {
    Item kind;
    uint8_t TCamOp::*flag;
    long double TCamOp::*real;
};
constexpr ParItem FlagItem(uint8_t TCamOp::*f) { return {Item::Flag, f, nullptr}; }
constexpr ParItem ByteItem(uint8_t TCamOp::*f) { return {Item::Byte, f, nullptr}; }
constexpr ParItem RealItem(long double TCamOp::*r) { return {Item::Real, nullptr, r}; }

// Position is meaning here: moving or inserting an item makes existing files load into the wrong
// fields. The order is not that of the struct; OpByte3, for one, comes last, after OpDepth.
const ParItem kItems[kOpParItems] = {
    FlagItem(&TCamOp::OpFlag1),   FlagItem(&TCamOp::OpFlag2),    FlagItem(&TCamOp::OpFlag3),
    FlagItem(&TCamOp::OpFlag4),   FlagItem(&TCamOp::OpFlag5),    FlagItem(&TCamOp::OpFlag6),
    RealItem(&TCamOp::OpValue1),  RealItem(&TCamOp::OpValue2),   RealItem(&TCamOp::OpValue3),
    FlagItem(&TCamOp::OpFlag7),   FlagItem(&TCamOp::C3D),        RealItem(&TCamOp::C3DAngle),
    ByteItem(&TCamOp::OpByte1),   ByteItem(&TCamOp::OpByte2),    RealItem(&TCamOp::OpValue4),
    RealItem(&TCamOp::OpValue5),  FlagItem(&TCamOp::OpFlag8),    RealItem(&TCamOp::OpValue6),
    RealItem(&TCamOp::OpValue7),  RealItem(&TCamOp::OpValue8),   RealItem(&TCamOp::OpValue9),
    RealItem(&TCamOp::OpValue10), RealItem(&TCamOp::OpValue11),  RealItem(&TCamOp::OpDepth),
    ByteItem(&TCamOp::OpByte3),
};

std::string OpParText(const TCamOp& op) {
    std::string s;
    for (size_t i = 0; i < kOpParItems; ++i) {
        const ParItem& it = kItems[i];
        if (i > 0) s += ';';
        if (it.kind == Item::Flag) s += B(op.*it.flag);
        else if (it.kind == Item::Byte) s += std::to_string(op.*it.flag);
        else s += R(op.*it.real);
    }
    return s;
}

// Needs at least kOpParItems items, which the caller checks before the call; further items are
// ignored.
void TakeOpPar(const std::vector<std::string>& items, TCamOp& op) {
    for (size_t i = 0; i < kOpParItems; ++i) {
        const ParItem& it = kItems[i];
        const std::string item = Trim(items[i]);
        if (it.kind == Item::Flag) op.*it.flag = TrueFlag(item);
        else if (it.kind == Item::Byte) TakeTruncatedByte(item, 0, op.*it.flag);
        else TakeReal(item, 0, op.*it.real);
    }
}

}  // namespace

void WriteCamOpsSection(std::string& out) {
    AddSectionLine(out, "CAMOPLIST");
    const int count = std::clamp<int32_t>(TOpList.Count, 0, MaxCamOps);
    for (int i = 0; i < count; ++i) {
        const TCamOp& op = TOpList.Ops[static_cast<size_t>(i)];
        // OneLineText is applied because the reader works line by line and takes the name from a
        // single one.
        AddSectionLine(out, "  OpName=" + OneLineText(op.OpName));
        AddSectionLine(out, "  OpStatus=" + std::to_string(op.OpStatus));
        AddSectionLine(out, "  OpMID=" + std::to_string(op.OpMID));
        AddSectionLine(out, "  OpType=" + std::to_string(op.OpType));
        AddSectionLine(out, "  OpLa1=" + std::to_string(op.OpLa1));
        AddSectionLine(out, "  OpLa2=" + std::to_string(op.OpLa2));
        AddSectionLine(out, "  OpPar=" + OpParText(op));
    }
    AddSectionLine(out, "ENDCAMOPLIST");
}

void ReadCamOpsSection(const std::vector<std::string>& lines) {
    // Lines of an operation the table has no room for go nowhere.
    TCamOp refused;
    bool full = TOpList.Count >= MaxCamOps;
    for (size_t i = SectionStart(lines, "CAMOPLIST", true); i < lines.size(); ++i) {
        const SectionLine line = SplitSectionLine(lines[i]);
        const std::string key = UpperCaseStr(line.key);
        // The end mark carries no value, so it must be tested before the lines without a value are
        // skipped.
        if (key == "ENDCAMOPLIST") break;
        if (!line.hasValue) continue;
        if (key == "OPNAME") {
            // Decided anew at each name, before the entry is chosen. With Count at 100 the log
            // names operation 101 and its lines go to refused.
            full = TOpList.Count < 0 || TOpList.Count >= MaxCamOps;
            if (full)
                Log.AddSysLog("Err:Load Ops, operation " + std::to_string(TOpList.Count + 1) + " (" +
                              CutShort(line.value) + ") over " + std::to_string(MaxCamOps) + ", ignored");
        }
        TCamOp& op = full ? refused : TOpList.Ops[static_cast<size_t>(TOpList.Count)];
        const std::string value = Trim(line.value);
        if (key == "OPNAME") {
            // Takes the value without Trim, unlike the number fields, so that blanks belonging to
            // a name are kept.
            op.OpName = line.value;
        } else if (key == "OPSTATUS") {
            TakeTruncatedByte(value, 1, op.OpStatus);
        } else if (key == "OPMID") {
            TakeTruncated(value, 0, op.OpMID);
        } else if (key == "OPTYPE") {
            TakeTruncated(value, 0, op.OpType);
        } else if (key == "OPLA1") {
            TakeTruncated(value, 1, op.OpLa1);
        } else if (key == "OPLA2") {
            TakeTruncated(value, 1, op.OpLa2);
        } else if (key == "OPPAR") {
            const std::vector<std::string> items = SplitFields(line.value, ';');
            // Tested before anything is stored, as TakeOpPar indexes 25 items without a check.
            // With 24 items reading stops here and Count stays.
            if (items.size() < kOpParItems) break;
            TakeOpPar(items, op);
            // A refused operation is not counted, but reading goes on, so later ones are logged as
            // well.
            if (full) continue;
            ++TOpList.Count;
            // When Count goes from 99 to 100, stray lines before the next name must go to refused,
            // since index 100 is past the array.
            full = TOpList.Count >= MaxCamOps;
        }
    }
}

}  // namespace tolvex
