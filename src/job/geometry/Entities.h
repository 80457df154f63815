#pragma once
#include <functional>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "job/geometry/DrawingTypes.h"

namespace tolvex {

// The drawing's entities are variable-size records in doubly linked lists.
// Every record starts with the same header; `Size` holds the record's
// logical size (the packed size of its fields: 37 for a point, 37 + 30 n for
// a polyline of n segments ...), from which the segment count of a polyline
// follows. The records in memory are plain structs with natural alignment,
// allocated to fit what `Size` describes.

enum EntityKind : uint8_t {
    EkPoint = 1,
    EkPline = 2,
    EkGroup = 3,
    EkText = 4,
    EkPline3D = 5,
    EkPath3D = 6,  // a loaded program's preview, only ever in the view list
};

constexpr int32_t PointRecordSize = 37;
constexpr int32_t PlineRecordBase = 37;
constexpr int32_t PlineSegmentSize = 30;
constexpr int32_t GroupRecordSize = 28;
constexpr int32_t TextRecordSize = 512;
constexpr int32_t Pline3DRecordBase = 47;
constexpr int32_t Pline3DSegmentSize = 40;
constexpr int32_t Path3DRecordBase = 25;
constexpr int32_t Path3DSegmentSize = 32;

// Bits of a polyline's flags byte.
constexpr uint8_t PlineClosed = 0x01;
constexpr uint8_t PlineClockwise = 0x02;

struct EntityRecord {
    EntityRecord* Next = nullptr;
    EntityRecord* Prev = nullptr;
    int32_t Size = 0;
    uint8_t Layer = 0;  // 1 .. 64 tool layers, 65 .. 68 others
    uint8_t Status = 0;
    uint8_t Reserved = 0;
    uint8_t Kind = 0;  // EntityKind
};

struct PointEntity : EntityRecord {
    uint8_t Flags = 0;
    PackedPointXY P;
};

// A 2D polyline; its segments follow the struct in the same allocation.
struct PlineEntity : EntityRecord {
    uint8_t Flags = 0;
    PackedPointXY Start;

    int SegmentCount() const { return (Size - PlineRecordBase) / PlineSegmentSize; }
    PlineSegment* Segments() { return reinterpret_cast<PlineSegment*>(this + 1); }
    const PlineSegment* Segments() const { return reinterpret_cast<const PlineSegment*>(this + 1); }
};

struct GroupEntity : EntityRecord {
    EntityRecord* ChildHead = nullptr;
    EntityRecord* ChildTail = nullptr;
    int32_t MemberCount = 0;  // as read; nothing relies on it later
};

// A length-prefixed text of at most N − 1 bytes, kept inside a record so
// that records stay plain bytes to copy.
template <int N>
struct ShortText {
    uint8_t Len = 0;
    char Data[N - 1] = {};

    std::string_view View() const { return {Data, Len}; }
    void Set(std::string_view s) {
        Len = static_cast<uint8_t>(s.size() < N - 1 ? s.size() : N - 1);
        std::memcpy(Data, s.data(), Len);
    }
};

// A text entity: its parameters and laid-out box; the stroke font layout
// turns it into polylines.
struct TextEntity : EntityRecord {
    long double X0 = 0, Y0 = 0;
    long double Height = 0;
    long double WidthFactor = 0;
    long double Rotation = 0;
    long double Slant = 0;
    uint8_t Mirror = 0;  // 255 mirrored
    uint8_t Justify = 0;
    long double OriginX = 0, OriginY = 0;
    PointXY InkMin, InkMax;
    PointXY Box[4];
    ShortText<38> FontName;
    ShortText<256> Text;
};

// A 3D polyline; its segments follow the struct in the same allocation.
struct Pline3DEntity : EntityRecord {
    uint8_t Flags = 0;
    long double StartX = 0, StartY = 0, StartZ = 0;

    int SegmentCount() const { return (Size - Pline3DRecordBase) / Pline3DSegmentSize; }
    Pline3DSegment* Segments() { return reinterpret_cast<Pline3DSegment*>(this + 1); }
    const Pline3DSegment* Segments() const { return reinterpret_cast<const Pline3DSegment*>(this + 1); }
};

// A program's preview polyline: a Pline3DEntity in doubles (PathSegment3D).
struct Path3DEntity : EntityRecord {
    uint8_t Flags = 0;
    double StartX = 0, StartY = 0, StartZ = 0;

    int SegmentCount() const { return (Size - Path3DRecordBase) / Path3DSegmentSize; }
    PathSegment3D* Segments() { return reinterpret_cast<PathSegment3D*>(this + 1); }
    const PathSegment3D* Segments() const { return reinterpret_cast<const PathSegment3D*>(this + 1); }
};

// Allocation of records of a given logical size, header set (Status 1) and
// links empty; FreeEntity releases any record.
PointEntity* NewPointEntity(uint8_t layer);
PlineEntity* NewPlineEntity(int segments, uint8_t layer);
GroupEntity* NewGroupEntity(uint8_t layer);
TextEntity* NewTextEntity(uint8_t layer);
// With `from`, the segments are copied from there instead of cleared.
Pline3DEntity* NewPline3DEntity(int segments, uint8_t layer, const Pline3DSegment* from = nullptr);
Path3DEntity* NewPath3DEntity(int segments, uint8_t layer, const PathSegment3D* from = nullptr);
void FreeEntity(EntityRecord* record);

// List operations. A list is a head and a tail, both null when empty; a
// record is in at most one list and owned by it.
void ListAppend(EntityRecord* record, EntityRecord*& head, EntityRecord*& tail);
// Takes the record out without freeing it; its links become null.
void Unlink(EntityRecord* record, EntityRecord*& head, EntityRecord*& tail);
void ListDelete(EntityRecord* record, EntityRecord*& head, EntityRecord*& tail);
// Relinks the list in layer order, stable within a layer; with `reregister`
// the CAM operations' member arrays follow the new order.
void SortListByLayer(EntityRecord*& head, EntityRecord*& tail, bool reregister);
// Hands every CAM operation membership of `source` to `destination`.
void MoveOpMemberships(EntityRecord* source, EntityRecord* destination);
// Appends a flat copy of the source list (groups dissolved, texts as their
// strokes) to the destination list; the source list is not changed. Moving
// the memberships also writes the CAM operation dump (cam/CamOpDump.h).
// `copied`, when given, is told each point and polyline with its copy.
using CopiedEntityFn = std::function<void(const EntityRecord& source, const EntityRecord& copy)>;
void ExplodeEntities(EntityRecord* sourceHead, EntityRecord*& destHead, EntityRecord*& destTail,
                     bool moveMemberships, const CopiedEntityFn& copied = {});
// Each record that ExplodeEntities would copy, in the same order, without a
// copy of the whole list: a text's strokes are made (and freed) one text at
// a time. For what is only measured of a drawing, which may be large.
void ForEachExploded(EntityRecord* sourceHead, const std::function<void(const EntityRecord&)>& visit);

// Frees every record of a list (a group's members first) and empties it.
// `listKind` 0 .. 7 only names the list in the debug lines. The job's
// drawing and view may share records: they go together, by FreeJobLists.
void DeleteObjectList(EntityRecord*& head, EntityRecord*& tail, int listKind);
// A record of the view list that is not a group lies on the layer (1 .. 64).
bool LayerInUse(int layer);

// The stroke font layout appends a text's strokes to a list; it registers
// itself here so the entity lists do not depend on the fonts. Without it a
// text explodes to nothing.
using TextExplodeFn = void (*)(const TextEntity* text, EntityRecord*& head, EntityRecord*& tail);
extern TextExplodeFn ExplodeTextHandler;

namespace TEnPoint {
void CreatePoint(const PointXY& point, uint8_t layer, EntityRecord*& head, EntityRecord*& tail);
}  // namespace TEnPoint

namespace TEnPline {
// Nothing when the points coincide within 1e-6 in x and y.
void CreateLine(const PointXY& from, const PointXY& to, EntityRecord*& head, EntityRecord*& tail, uint8_t layer);
}  // namespace TEnPline

}  // namespace tolvex
