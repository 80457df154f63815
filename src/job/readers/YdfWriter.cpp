/*
 * Turns the drawing in memory back into the text that LoadYDF reads. SaveYDF collects the whole
 * file in one string (head and machine values, CAM sections, objects) and only then makes the
 * backup and replaces the file. WriteEntity picks the block writer by the entity's kind, and
 * WriteYdfGroup calls back into it for the members, so nested groups recurse. Besides the entity
 * list, the output depends on shared state: reference points and layer names in Glob, the kept
 * setup lines, the one-tool setting and the CAM area.
 */
#include "job/readers/YdfWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "base/Cp1250Text.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/Version.h"
#include "cam/CamFileSections.h"
#include "cam/CamOps.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/WallClock.h"
#include "job/geometry/DrawingLists.h"
#include "job/readers/DrawingFileState.h"

namespace tolvex {
namespace {

constexpr const char* kEol = "\r\n";
// Angles are held in radians and written in degrees: pi/2 comes out as 90.
constexpr long double kDegPerRad = 180 / std::numbers::pi_v<long double>;

void Line(std::string& out, const std::string& text) {
    out += text;
    out += kEol;
}

std::string F(long double v) { return FloatToTrimStr(v); }

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The reference point's values: up to 15 significant digits as a plain
// decimal, which the reader takes (an exponent it would refuse).
std::string General(long double v) { return FormatCfgReal(v); }

// Layers go into the file by name. A number outside 1 to LayerCount, such as 0, gives an empty
// name, so the block still gets its Layer line, with nothing after the equals sign.
std::string LayerName(uint8_t layer) {
    return layer >= 1 && layer <= LayerCount ? Glob.Layer[layer].Name : std::string();
}

void WriteMemberships(const EntityRecord* e, const std::string& indent, std::string& out) {
    // A loaded drawing's memberships moved to the view's copies.
    const EntityRecord* holder = MembershipsOf(e);
    if (holder == nullptr) return;
    EntityOpTable ops;
    GetEntityOps(holder, ops);
    // Entry i of the table belongs to operation i: 1 writes OpParrent, 2 writes OpChild, other
    // values nothing. With ops[0] = 1 and ops[3] = 2 the block gets OpParrent=0 and OpChild=3. The
    // second bound keeps i below MaxCamOps should the list hold more operations.
    for (int i = 0; i < TOpList.Count && i < MaxCamOps; ++i) {
        if (ops[i] == 1) Line(out, indent + "OpParrent=" + std::to_string(i));
        if (ops[i] == 2) Line(out, indent + "OpChild=" + std::to_string(i));
    }
}

void WriteEntity(const EntityRecord* e, const std::string& indent, std::string& out) {
    // Kind decides the cast, so it must match the record's real type. A kind without a case here
    // adds nothing to the file.
    switch (e->Kind) {
        case EkPoint: WriteYdfPoint(static_cast<const PointEntity*>(e), indent, out); break;
        case EkPline: WriteYdfPline(static_cast<const PlineEntity*>(e), indent, out); break;
        case EkGroup: WriteYdfGroup(static_cast<const GroupEntity*>(e), indent, out); break;
        case EkText: WriteYdfText(static_cast<const TextEntity*>(e), indent, out); break;
        case EkPline3D: WriteYdfPline3D(static_cast<const Pline3DEntity*>(e), indent, out); break;
        case EkPath3D: WriteYdfPline3D(static_cast<const Path3DEntity*>(e), indent, out); break;
        default: break;
    }
}

void WriteHeadAndMachine(std::string& out) {
    const LocalDateTime now = LocalNow();
    Line(out, std::string("Ver=") + kProgVersion);
    Line(out, "Date=" + std::to_string(now.day) + "." + std::to_string(now.month) + "." + std::to_string(now.year));
    Line(out, "Time=" + std::to_string(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second));
    // ReadYdfSetup stored these from the SETUP line through ENDSETUP, so both marks are already
    // among them. It looks for them at the first character of a line, so they must go out without
    // added indentation.
    for (const std::string& line : MemoSaveYDFsetup) Line(out, line);
    Line(out, "MACHINE");
    const AxisPos4& g = Glob.RefBodGlob;
    const AxisPos4& l = Glob.RefBodLoc;
    // ReadYdfMachine upper-cases each line before comparing keys, so this mixed case matches its
    // REFBODGLOBX.
    Line(out, "  RefBodGlobX=" + General(g.X));
    Line(out, "  RefBodGlobY=" + General(g.Y));
    Line(out, "  RefBodGlobZ=" + General(g.Z));
    Line(out, "  RefBodGlobA=" + General(g.A));
    Line(out, "  RefBodLocX=" + General(l.X));
    Line(out, "  RefBodLocY=" + General(l.Y));
    Line(out, "  RefBodLocZ=" + General(l.Z));
    Line(out, "  RefBodLocA=" + General(l.A));
    Line(out, std::string("  AllOneTool=") + (AllOneToolMnuChecked ? "TRUE" : "FALSE"));
    Line(out, "ENDMACHINE");
}

bool WriteCamSections(const std::string& fileName, std::string& out) {
    CamFileSections& cam = CamSections();
    cam.SaveMillSet(fileName, out);
    // The chain stops at the first section that fails; SaveYDF then drops the partly filled text.
    return cam.SaveCamOps(fileName, out) && cam.SaveToolTech(fileName, out) && cam.SaveToolPlunges(fileName, out) &&
           cam.SaveToolOuts(fileName, out);
}

void ReportSaveFailure(const std::string& fileName, const std::string& cause) {
    Log.AddSysLog("Err:save YDF (" + fileName + ") FAILED ErCode:" + cause, 5101);
    ShowMsg(Msg(305) + fileName, MkError, MbOk);
}

}  // namespace

void WriteYdfPoint(const PointEntity* point, const std::string& indent, std::string& out) {
    Line(out, indent + "POINT");
    WriteMemberships(point, indent, out);
    Line(out, indent + "  Layer=" + LayerName(point->Layer));
    Line(out, indent + "  Start x=" + F(point->P.x) + " y=" + F(point->P.y));
    Line(out, indent + "ENDPOINT");
}

void WriteYdfPline(const PlineEntity* pline, const std::string& indent, std::string& out) {
    Line(out, indent + "PLINE");
    WriteMemberships(pline, indent, out);
    Line(out, indent + "  Layer=" + LayerName(pline->Layer));
    Line(out, indent + "  Start x=" + F(pline->Start.x) + " y=" + F(pline->Start.y));
    const PlineSegment* s = pline->Segments();
    for (int i = 0; i < pline->SegmentCount(); ++i) {
        // An angle within 1e-6 radian of zero counts as straight and is written without a value
        // for it. An angle of -pi gives ArcTo with a=-180, the sign kept.
        if (std::fabs(s[i].angle) < 1e-6L) {
            Line(out, indent + "  LineTo x=" + F(s[i].x) + " y=" + F(s[i].y));
        } else {
            Line(out, indent + "  ArcTo  x=" + F(s[i].x) + " y=" + F(s[i].y) + "  a=" + F(s[i].angle * kDegPerRad));
        }
    }
    Line(out, indent + "ENDPLINE");
}

namespace {

// One body serves both space polyline types, so a member used here must exist under the same name
// in both.
template <class Space>
void WriteSpace(const Space* pline, const std::string& indent, std::string& out) {
    Line(out, indent + "PLINE3D");
    WriteMemberships(pline, indent, out);
    Line(out, indent + "  Layer=" + LayerName(pline->Layer));
    Line(out, indent + "  Start x=" + F(pline->StartX) + " y=" + F(pline->StartY) + " z=" + F(pline->StartZ));
    const auto* s = pline->Segments();
    for (int i = 0; i < pline->SegmentCount(); ++i) {
        const std::string end = "x=" + F(s[i].x) + " y=" + F(s[i].y) + " z=" + F(s[i].z);
        if (std::fabs(s[i].angle) < 1e-6L) {
            Line(out, indent + "  LineTo " + end);
        } else {
            Line(out, indent + "  ArcTo  " + end + "  a=" + F(s[i].angle * kDegPerRad));
        }
    }
    Line(out, indent + "ENDPLINE3D");
}

}  // namespace

void WriteYdfPline3D(const Pline3DEntity* pline, const std::string& indent, std::string& out) {
    WriteSpace(pline, indent, out);
}
void WriteYdfPline3D(const Path3DEntity* pline, const std::string& indent, std::string& out) {
    WriteSpace(pline, indent, out);
}

void WriteYdfText(const TextEntity* text, const std::string& indent, std::string& out) {
    Line(out, indent + "TEXT");
    Line(out, indent + "  Layer=" + LayerName(text->Layer));
    Line(out, indent + "  Text=" + Cp1250ToUtf8(text->Text.View()));
    Line(out, indent + "  Font=" + std::string(text->FontName.View()));
    Line(out, indent + "  Heigth=" + F(text->Height));
    Line(out, indent + "  WidthFactor=" + F(text->WidthFactor));
    Line(out, indent + "  Rotate=" + F(text->Rotation * kDegPerRad));
    // Bit 0x80 of Justify tells what Slant holds: when set, a value written unchanged as
    // Interleave; when clear, an angle in radians, written in degrees. Justify is written whole
    // further down, this bit included.
    if (text->Justify & 0x80) {
        Line(out, indent + "  Interleave=" + F(text->Slant));
    } else {
        Line(out, indent + "  Angle=" + F(text->Slant * kDegPerRad));
    }
    Line(out, indent + "  MirrorY=" + std::string(text->Mirror ? "TRUE" : "FALSE"));
    Line(out, indent + "  OriginX=" + F(text->OriginX));
    Line(out, indent + "  OriginY=" + F(text->OriginY));
    Line(out, indent + "  Justify=" + std::to_string(text->Justify));
    Line(out, indent + "ENDTEXT");
}

void WriteYdfGroup(const GroupEntity* group, const std::string& indent, std::string& out) {
    Line(out, indent + "GROUP");
    WriteMemberships(group, indent, out);
    // Each level adds two blanks: a group directly under OBJECTS stands at two, its members at
    // four, those of a group inside it at six.
    for (const EntityRecord* m = group->ChildHead; m; m = m->Next) WriteEntity(m, indent + "  ", out);
    Line(out, indent + "ENDGROUP");
}

bool SaveYDF(const std::string& fileName, const EntityRecord* first) {
    std::string out;
    WriteHeadAndMachine(out);
    if (!WriteCamSections(fileName, out)) {
        ReportSaveFailure(fileName, "CAM section");
        return false;
    }
    // Needed even for an empty drawing: LoadYDF refuses a file without an OBJECTS line.
    Line(out, "OBJECTS");
    ForEachInDrawingOrder(first, [&](const EntityRecord& e) { WriteEntity(&e, "  ", out); });
    Line(out, "ENDOBJECTS");
    Line(out, "EOF");

    // Named after the whole file name: part.ydf and part.nc in one folder
    // each keep their own last copy.
    const std::string backup = fileName + ".bak";
    // The backup comes first, and an error there skips the replacement, so the old content is not
    // overwritten when its copy could not be kept.
    int error = KeepBackup(fileName, backup);
    if (error == 0) error = ReplaceFileContent(fileName, out, true);
    if (error != 0) {
        ReportSaveFailure(fileName, SystemErrorText(error));
        return false;
    }
    return true;
}

}  // namespace tolvex
