#include <charconv>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

#include "base/Cp1250Text.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "base/Utf8Text.h"
#include "cam/CamOps.h"
#include "config/Glob.h"
#include "job/text/FontSlots.h"
#include "job/geometry/Geometry4.h"
#include "job/text/InternalFont.h"
#include "job/geometry/PlineBuilder.h"
#include "job/geometry/PlineGeometry.h"
#include "job/text/TextEntities.h"
#include "job/text/TextLayout.h"
#include "job/readers/YdfReader.h"

#include "job/program/NcNumbers.h"

namespace tolvex {
namespace {

// A polyline's box grows the file's extents. A drawing lies in XY whatever
// plane the last NC program left active, so its arcs are measured there.
template <class Pline>
void GrowByBounds(YdfReadState& st, const Pline& pline, uint8_t layer) {
    AxisPos4 min, max;
    {
        XYPlaneScope xy;
        if constexpr (std::is_same_v<Pline, PlineEntity>) {
            TEnPline::GetPlineBounds(pline, min, max);
        } else {
            TEnSpace::GetSpaceBounds(pline, min, max);
        }
    }
    GrowYdfExtents(st, min.X, min.Y, layer);
    GrowYdfExtents(st, max.X, max.Y, layer);
}

constexpr long double kRadPerDeg = std::numbers::pi_v<long double> / 180;
constexpr uint8_t kDefaultLayer = 68;
constexpr uint8_t kGroupLayer = 16;
// Membership lines of one kind kept per block: the operation table's size.
constexpr size_t kMaxMemberships = MaxCamOps;
// Groups nest by recursion; a file nesting deeper is not read further down.
constexpr int kMaxGroupDepth = 64;
// A text entity holds 255 characters (one byte each).
constexpr size_t kMaxText = 255;

// The block being read: its layer and the operations it takes part in.
struct BlockState {
    uint8_t layer = kDefaultLayer;
    std::vector<int> parents, children;
};

bool Contains(const std::string& line, const char* what) { return line.find(what) != std::string::npos; }

// The last layer whose name equals `name` (upper case), or `current`.
uint8_t LayerByName(const std::string& name, uint8_t current) {
    for (int n = 1; n <= LayerCount; ++n) {
        if (UpperUtf8(Glob.Layer[n].Name) == name) current = static_cast<uint8_t>(n);
    }
    return current;
}

// Up to `count` characters of the line after position `from`.
std::string CharsAfter(const std::string& line, size_t from, size_t count) {
    std::u32string chars = Utf8ToChars(line.substr(from));
    if (chars.size() > count) chars.resize(count);
    return CharsToUtf8(chars);
}

// The line number (from 1) of the line read last.
size_t LastLineNumber(const YdfReadState& st) { return st.next; }

// The first line that does not read stops the objects pass (ReadYdfLine
// reads no further) and refuses the load with its line and cause.
void Refuse(YdfReadState& st, YdfLineFault fault, const std::string& line) {
    if (st.badLine != 0) return;
    st.badLine = LastLineNumber(st);
    st.badFault = fault;
    st.badText = line;
}

// An operation index of a membership line: kept when it names an operation
// of the table and the block has room for it (a negative one names none).
// One that does not read as a number refuses the file: dropped, the entity
// would leave its operation.
void TakeMembership(YdfReadState& st, const std::string& line, size_t at, std::vector<int>& list) {
    long double v = 0;
    if (ParseNumber(CharsAfter(line, at, 10), v, 0, false) != 1) return Refuse(st, YdfLineFault::Number, line);
    v = std::nearbyint(v);
    if (!(v >= 0 && v < TOpList.Count && v < MaxCamOps) || list.size() >= kMaxMemberships) return;
    list.push_back(static_cast<int>(v));
}

// Layer and membership lines shared by the point and polyline blocks; true
// when the line was one of them.
bool BlockLine(YdfReadState& st, const std::string& line, BlockState& b) {
    if (size_t at = line.find("LAYER="); at != std::string::npos) {
        b.layer = LayerByName(TrimRight(CharsAfter(line, at + 6, 10)), b.layer);
        return true;
    }
    if (size_t at = line.find("OPPARRENT="); at != std::string::npos) {
        TakeMembership(st, line, at + 10, b.parents);
        return true;
    }
    if (size_t at = line.find("OPCHILD="); at != std::string::npos) {
        TakeMembership(st, line, at + 8, b.children);
        return true;
    }
    return false;
}

void Register(EntityRecord* e, const BlockState& b) {
    for (int op : b.parents) AddOpParent(e, op);
    for (int op : b.children) AddOpChild(e, op);
}

// An entity dropped after it was registered must not stay in the table.
void Unregister(EntityRecord* e) {
    for (int op = 0; op < MaxCamOps; ++op) {
        DeleteOpParent(e, op);
        DeleteOpChild(e, op);
    }
    if (e->Kind == EkGroup) {
        for (EntityRecord* m = static_cast<GroupEntity*>(e)->ChildHead; m; m = m->Next) Unregister(m);
    }
}

// The first record appended to a list whose tail was `before`.
EntityRecord* FirstAfter(EntityRecord* before, EntityRecord* head) { return before ? before->Next : head; }

void LogContinued(const char* block, size_t line, int parts) {
    Log.AddSysLog(std::string("Sys:YDF ") + block + " (line " + std::to_string(line) +
                  ") longer than one polyline holds, read as " + std::to_string(parts) + " polylines");
}

void LogCutOff(const YdfReadState& st, const char* block) {
    // A line that did not read ended the block early and is told instead.
    if (st.badLine != 0) return;
    Log.AddSysLog(std::string("Err:YDF ") + block + " cut off by the end of the file, not read", 5003);
}

// A coordinate or angle of a point or segment line. One that is written but
// does not convert stops the objects pass at its line: read as 0 it would
// put the point at the origin. So does one that is missing (a letter
// mistyped): the writer writes every one.
long double Coordinate(YdfReadState& st, const std::string& line, char letter) {
    long double v = 0;
    if (line.find(std::string{letter, '='}) == std::string::npos) {
        Refuse(st, YdfLineFault::Unknown, st.raw);
    } else if (!YdfLetterNumber(line, letter, v)) {
        Refuse(st, YdfLineFault::Number, st.raw);
    }
    return v;
}

// The next line in upper case; st.raw keeps it as the file has it.
bool NextUpper(YdfReadState& st, std::string& line) {
    if (!ReadYdfLine(st, st.raw)) return false;
    line = UpperUtf8(st.raw);
    return true;
}

// A line that no block knows: an empty one (an editor's) reads as nothing,
// any other refuses the file, since skipped it could change the drawing.
void OtherLine(YdfReadState& st, const std::string& line) {
    if (!line.empty()) Refuse(st, YdfLineFault::Unknown, line);
}

// False when the line opens no block.
bool ReadMember(const std::string& line, YdfReadState& st, EntityRecord*& head, EntityRecord*& tail, int& count) {
    EntityRecord* const before = tail;
    if (line == "POINT") {
        ReadYdfPoint(st, head, tail);
    } else if (line == "PLINE") {
        ReadYdfPline(st, head, tail);
    } else if (line == "PLINE3D") {
        ReadYdfPline3D(st, head, tail);
    } else if (line == "TEXT") {
        ReadYdfText(st, head, tail);
    } else if (line == "GROUP") {
        ReadYdfGroup(st, head, tail);
    } else {
        return false;
    }
    // A polyline longer than the builder's area came as several.
    if (tail != before)
        for (EntityRecord* r = FirstAfter(before, head); r; r = r->Next) ++count;
    return true;
}

// A number of a text block: one that does not read refuses the file; one
// that reads but breaks its sign rule is left, as the block's rules say.
bool TextNumber(YdfReadState& st, const std::string& line, const std::string& value, int signRule, long double& v) {
    if (ParseNumber(value, v, 0, false) != 1) {
        Refuse(st, YdfLineFault::Number, line);
        return false;
    }
    return signRule == 0 || (signRule > 0 ? v >= 0 : v <= 0);
}

// Skips a group too deep to read, up to its own end line; the objects in it
// (the group itself, its members and theirs).
int SkipGroup(YdfReadState& st) {
    int depth = 1;
    int objects = 1;
    std::string line;
    while (depth > 0 && NextUpper(st, line)) {
        if (line == "GROUP") ++depth;
        if (line == "ENDGROUP") --depth;
        if (line == "GROUP" || line == "POINT" || line == "PLINE" || line == "PLINE3D" || line == "TEXT") ++objects;
    }
    return objects;
}

}  // namespace

bool ReadYdfLine(YdfReadState& st, std::string& line) {
    bool text = true;
    if (st.badLine != 0 || !st.lines || !NextYdfFileLine(*st.lines, line, &text)) return false;
    ++st.next;
    if (!text) {
        Refuse(st, YdfLineFault::NoText, line);
        return false;
    }
    size_t from = 0;
    while (from < line.size() && static_cast<unsigned char>(line[from]) <= ' ') ++from;
    line.erase(0, from);
    return true;
}

bool YdfLetterNumber(const std::string& line, char letter, long double& value) {
    value = 0;
    const char key[3] = {letter, '=', 0};
    const size_t at = line.find(key);
    if (at == std::string::npos) return true;
    const size_t from = at + 2;
    size_t to = line.find(' ', from);
    if (to == std::string::npos) to = line.size();
    long double v = 0;
    const auto [end, ec] = std::from_chars(line.data() + from, line.data() + to, v, std::chars_format::fixed);
    if (ec != std::errc() || end != line.data() + to || !std::isfinite(v) ||
        !NumberRunInRange(std::string_view(line).substr(from, to - from)))
        return false;
    value = v;
    return true;
}

long double YdfLetterValue(const std::string& line, char letter) {
    long double v = 0;
    YdfLetterNumber(line, letter, v);
    return v;
}

bool SplitYdfTextLine(const std::string& line, std::string& key, std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        key.clear();
        value.clear();
        return false;
    }
    key = UpperCaseStr(line.substr(0, eq));
    value = line.substr(eq + 1);
    return true;
}

void GrowYdfExtents(YdfReadState& st, long double x, long double y, int layer) {
    const bool shown = layer >= 1 && layer <= LayerCount && Glob.Layer[layer].Show;
    if (Glob.MinMaxVisible && !shown) return;
    st.max.X = std::fmax(st.max.X, x);
    st.max.Y = std::fmax(st.max.Y, y);
    st.min.X = std::fmin(st.min.X, x);
    st.min.Y = std::fmin(st.min.Y, y);
}

void ReadYdfPoint(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail) {
    BlockState b;
    // Layer and memberships count as they stood at the Start line.
    BlockState atStart;
    bool started = false;
    PointXY p;
    std::string line;
    while (NextUpper(st, line)) {
        if (line == "ENDPOINT") {
            if (!started || st.badLine != 0) return;
            TEnPoint::CreatePoint(p, atStart.layer, head, tail);
            Register(tail, atStart);
            GrowYdfExtents(st, p.x, p.y, atStart.layer);
            return;
        }
        // Layer and membership lines after the Start line are read but
        // change nothing: the point was placed with those before it.
        if (BlockLine(st, line, b)) continue;
        if (!Contains(line, "START")) {
            OtherLine(st, st.raw);
        } else if (!started) {
            p = {Coordinate(st, line, 'X'), Coordinate(st, line, 'Y')};
            atStart = b;
            started = true;
        }
    }
    if (started) LogCutOff(st, "POINT");
}

namespace {

// What a line of a polyline block (2D or 3D) does: its start, a straight or
// an arc segment, or none of them (a line the block must still judge).
enum class PlineStep { Start, LineTo, ArcTo, Other };

PlineStep PlineStepOf(const std::string& line) {
    if (Contains(line, "START")) return PlineStep::Start;
    if (Contains(line, "LINETO")) return PlineStep::LineTo;
    if (Contains(line, "ARCTO")) return PlineStep::ArcTo;
    return PlineStep::Other;
}

}  // namespace

void ReadYdfPline(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail) {
    BlockState b;
    bool started = false;
    const size_t blockLine = LastLineNumber(st);
    std::string line;
    while (NextUpper(st, line)) {
        if (line == "ENDPLINE") {
            if (!started) return;
            if (st.badLine != 0) return ResetPline();
            EntityRecord* const before = tail;
            EndPline(b.layer, head, tail);
            // Each part of a polyline longer than the builder's area takes
            // the block's memberships and grows the extents.
            int parts = 0;
            for (EntityRecord* r = FirstAfter(before, head); r; r = r->Next, ++parts) {
                Register(r, b);
                if (r->Kind == EkPline) {
                    GrowByBounds(st, *static_cast<PlineEntity*>(r), b.layer);
                } else {
                    const PointXY p = static_cast<PointEntity*>(r)->P;
                    GrowYdfExtents(st, p.x, p.y, b.layer);
                }
            }
            if (parts > 1) LogContinued("PLINE", blockLine, parts);
            return;
        }
        if (BlockLine(st, line, b)) continue;
        const PlineStep step = PlineStepOf(line);
        if (step == PlineStep::Other) {
            OtherLine(st, st.raw);
            continue;
        }
        const bool start = step == PlineStep::Start;
        const bool lineTo = step == PlineStep::LineTo;
        if (!start && !started) continue;
        const AxisPos4 end{Coordinate(st, line, 'X'), Coordinate(st, line, 'Y'), 0, 0};
        if (start) {
            BeginPline({end.X, end.Y});
            started = PlineBuilder.Kind == EkPline;
        } else if (lineTo) {
            AddPlineSegment(end, 0, 1e-6L);
        } else {
            AddPlineSegment(end, Coordinate(st, line, 'A') * kRadPerDeg, 1e-6L);
        }
    }
    ResetPline();
    if (started) LogCutOff(st, "PLINE");
}

void ReadYdfPline3D(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail) {
    BlockState b;
    bool started = false;
    const size_t blockLine = LastLineNumber(st);
    std::string line;
    while (NextUpper(st, line)) {
        if (line == "ENDPLINE3D") {
            if (!started) return;
            if (st.badLine != 0) return ResetPline();
            EntityRecord* const before = tail;
            EndPline3D(b.layer, head, tail);
            int parts = 0;
            for (EntityRecord* r = FirstAfter(before, head); r; r = r->Next, ++parts) {
                Register(r, b);
                GrowByBounds(st, *static_cast<Pline3DEntity*>(r), b.layer);
            }
            if (parts > 1) LogContinued("PLINE3D", blockLine, parts);
            return;
        }
        if (BlockLine(st, line, b)) continue;
        const PlineStep step = PlineStepOf(line);
        if (step == PlineStep::Other) {
            OtherLine(st, st.raw);
            continue;
        }
        const bool start = step == PlineStep::Start;
        const bool lineTo = step == PlineStep::LineTo;
        if (!start && !started) continue;
        const AxisPos4 end{Coordinate(st, line, 'X'), Coordinate(st, line, 'Y'), Coordinate(st, line, 'Z'), 0};
        if (start) {
            BeginPline3D(end.X, end.Y, end.Z);
            started = PlineBuilder.Kind == EkPline3D;
        } else if (lineTo) {
            AddPline3DSegment(end, 0, 1e-6L);
        } else {
            AddPline3DSegment(end, Coordinate(st, line, 'A') * kRadPerDeg, 1e-6L);
        }
    }
    ResetPline();
    if (started) LogCutOff(st, "PLINE3D");
}

void ReadYdfText(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail) {
    TextParams& t = TextPar;
    t = TextParams{};
    t.FontName = InternalFontName;
    t.Height = 10;
    uint8_t layer = kDefaultLayer;
    std::string line, key, value;
    while (ReadYdfLine(st, line)) {
        if (line == "ENDTEXT") {
            if (FindFontSlot(t.FontName) < 0) {
                t.FontName = InternalFontName;
                st.missingFont = true;
                t.Justify &= 0x0F;
            }
            TEnText::CreateText(layer, head, tail);
            if (layer >= 1 && layer <= ToolLayerCount) {
                PointXY min, max;
                TEnText::GetTextBounds(static_cast<TextEntity*>(tail), min, max);
                GrowYdfExtents(st, min.x, min.y, layer);
                GrowYdfExtents(st, max.x, max.y, layer);
            }
            return;
        }
        if (!SplitYdfTextLine(line, key, value)) {
            OtherLine(st, line);
            continue;
        }
        if (key == "LAYER") {
            layer = LayerByName(UpperUtf8(TrimRight(value)), layer);
            continue;
        }
        if (key == "TEXT") {
            t.Text = Utf8ToCp1250(value);
            if (t.Text.size() > kMaxText) {
                t.Text.resize(kMaxText);
                Log.AddSysLog("Err:YDF TEXT (line " + std::to_string(LastLineNumber(st)) + ") longer than " +
                                  std::to_string(kMaxText) + " characters, cut",
                              5003);
                ++st.objectsLost;
            }
            continue;
        }
        value = UpperCaseStr(value);
        long double v = 0;
        if (key == "FONT") {
            t.FontName = value.substr(0, FontNameMax);
        } else if (key == "HEIGTH" || key == "WIDTHFACTOR") {
            if (TextNumber(st, line, value, 1, v)) (key == "HEIGTH" ? t.Height : t.WidthFactor) = v;
        } else if (key == "ROTATE" || key == "ANGLE") {
            if (TextNumber(st, line, value, 0, v)) (key == "ROTATE" ? t.Rotation : t.Slant) = v * kRadPerDeg;
        } else if (key == "INTERLEAVE") {
            if (TextNumber(st, line, value, 0, v)) t.Slant = v;
        } else if (key == "MIRRORY") {
            const std::string flag = Trim(value);
            if (flag != "TRUE" && flag != "FALSE") OtherLine(st, line);
            t.Mirror = flag == "TRUE";
        } else if (key == "ORIGINX" || key == "ORIGINY") {
            if (TextNumber(st, line, value, 0, v)) (key == "ORIGINX" ? t.OriginX : t.OriginY) = v;
        } else if (key == "JUSTIFY") {
            long n = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec == std::errc() && end == value.data() + value.size()) {
                t.Justify = static_cast<uint8_t>(n & 0xFF);
            } else {
                Refuse(st, YdfLineFault::Number, line);
            }
        } else {
            OtherLine(st, line);
        }
    }
    LogCutOff(st, "TEXT");
}

void ReadYdfGroup(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail) {
    if (st.groupDepth >= kMaxGroupDepth) {
        const size_t blockLine = LastLineNumber(st);
        const int lost = SkipGroup(st);
        Log.AddSysLog("Err:YDF GROUP (line " + std::to_string(blockLine) + ") nested deeper than " +
                          std::to_string(kMaxGroupDepth) + " levels, not read: " + std::to_string(lost) + " objects",
                      5003);
        st.objectsLost += lost;
        return;
    }
    ++st.groupDepth;
    BlockState b;
    EntityRecord* memberHead = nullptr;
    EntityRecord* memberTail = nullptr;
    int count = 0;
    std::string line;
    bool ended = false;
    while (NextUpper(st, line)) {
        if (line == "ENDGROUP") {
            ended = true;
            break;
        }
        if (Contains(line, "OPPARRENT=") || Contains(line, "OPCHILD=")) {
            BlockLine(st, line, b);
            continue;
        }
        if (!ReadMember(line, st, memberHead, memberTail, count)) OtherLine(st, st.raw);
        if (st.badLine != 0) break;
    }
    --st.groupDepth;
    if (!ended) {
        for (EntityRecord* m = memberHead; m; m = m->Next) Unregister(m);
        DeleteObjectList(memberHead, memberTail, 3);
        LogCutOff(st, "GROUP");
        return;
    }
    GroupEntity* group = NewGroupEntity(kGroupLayer);
    group->ChildHead = memberHead;
    group->ChildTail = memberTail;
    group->MemberCount = count;
    ListAppend(group, head, tail);
    Register(group, b);
}

void ReadYdfObjects(YdfReadState& st, EntityRecord*& head, EntityRecord*& tail) {
    std::string line;
    while (NextUpper(st, line)) {
        if (line == "OBJECTS") {
            st.objectsSeen = true;
            break;
        }
    }
    int count = 0;
    while (NextUpper(st, line)) {
        if (line == "ENDOBJECTS") break;
        if (!ReadMember(line, st, head, tail, count)) OtherLine(st, st.raw);
    }
    // What follows is read for bytes of no text only (a file garbled at its
    // end): its other lines belong to no block.
    while (ReadYdfLine(st, line)) {
    }
}

}  // namespace tolvex
