#include "job/geometry/Entities.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

#include "base/Log.h"
#include "cam/CamOpDump.h"
#include "cam/CamOps.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "platform/BigBlocks.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {

EntityList DrawingList;
EntityList ViewList;
TextExplodeFn ExplodeTextHandler = nullptr;

namespace {

// Bytes a record occupies in memory, from its kind and logical size.
size_t RecordBytes(const EntityRecord* r) {
    switch (r->Kind) {
        case EkPoint: return sizeof(PointEntity);
        case EkPline:
            return sizeof(PlineEntity) + sizeof(PlineSegment) * static_cast<const PlineEntity*>(r)->SegmentCount();
        case EkGroup: return sizeof(GroupEntity);
        case EkText: return sizeof(TextEntity);
        case EkPline3D:
            return sizeof(Pline3DEntity) +
                   sizeof(Pline3DSegment) * static_cast<const Pline3DEntity*>(r)->SegmentCount();
        case EkPath3D:
            return sizeof(Path3DEntity) +
                   sizeof(PathSegment3D) * static_cast<const Path3DEntity*>(r)->SegmentCount();
        default: return sizeof(EntityRecord);
    }
}

// A program's preview is made of 3D polylines: tens of megabytes of them at
// once for a long program, freed together when the next one is loaded. They
// are packed into shared big blocks (platform/BigBlocks.h), which are far
// quicker to fill than heap pages touched one by one. A block counts the
// records it holds and goes back to the system with its last one.
class PolylineChunks {
public:
    void* Take(size_t bytes) {
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (current_ == nullptr || HeaderOf(current_).used + bytes > HeaderOf(current_).size) {
            // A record larger than a chunk gets one of its own; it still
            // starts in the chunk's first huge page, where Release finds it.
            const size_t size = kHeader + bytes > kChunk ? kHeader + bytes : kChunk;
            current_ = static_cast<char*>(AllocBigBlock(size));
            HeaderOf(current_) = Header{size, kHeader, 0};
        }
        Header& h = HeaderOf(current_);
        void* record = current_ + h.used;
        h.used += bytes;
        ++h.live;
        return record;
    }

    void Release(void* record) {
        char* chunk = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(record) & ~(kChunk - 1));
        Header& h = HeaderOf(chunk);
        if (--h.live > 0) return;
        if (chunk == current_) current_ = nullptr;
        FreeBigBlock(chunk, h.size);
    }

private:
    // A chunk starts on a boundary of its own size, so a record finds its
    // chunk's header from its address.
    static constexpr size_t kChunk = kBigBlockAlign;
    static constexpr size_t kAlign = alignof(std::max_align_t);
    struct Header {
        size_t size;  // as allocated
        size_t used;  // bytes from the chunk's start, header included
        size_t live;  // records not yet released
    };
    static constexpr size_t kHeader = (sizeof(Header) + kAlign - 1) & ~(kAlign - 1);
    static Header& HeaderOf(char* chunk) { return *reinterpret_cast<Header*>(chunk); }

    char* current_ = nullptr;
};
PolylineChunks polylineChunks;

// Points too: a drill file's hit is some fifteen bytes, and the heap's own
// header on each point record would add a quarter to it.
bool InChunks(uint8_t kind) { return kind == EkPline3D || kind == EkPath3D || kind == EkPoint; }

void* RecordMemory(uint8_t kind, size_t bytes) {
    return InChunks(kind) ? polylineChunks.Take(bytes) : ::operator new(bytes);
}

void ReleaseRecordMemory(EntityRecord* record) {
    if (InChunks(record->Kind)) {
        polylineChunks.Release(record);
    } else {
        ::operator delete(record);
    }
}

template <class T, class Segment = char>
T* NewRecord(uint8_t kind, int32_t size, uint8_t layer, int segments = 0, const Segment* from = nullptr) {
    void* mem = RecordMemory(kind, sizeof(T) + sizeof(Segment) * segments);
    T* r = new (mem) T();
    // Segments are plain values whose zero is all-zero bytes: clearing or
    // copying them as bytes is what keeps a preview of a million vertices quick.
    static_assert(std::is_trivially_copyable_v<Segment>);
    const size_t bytes = sizeof(Segment) * static_cast<size_t>(segments > 0 ? segments : 0);
    if (bytes > 0 && from) {
        std::memcpy(static_cast<void*>(r + 1), from, bytes);
    } else if (bytes > 0) {
        std::memset(static_cast<void*>(r + 1), 0, bytes);
    }
    r->Size = size;
    r->Layer = layer;
    r->Status = 1;
    r->Reserved = 0;
    r->Kind = kind;
    return r;
}

// A copy equal to the source in everything but its links.
void AppendCopy(const EntityRecord* source, EntityRecord*& head, EntityRecord*& tail) {
    const size_t bytes = RecordBytes(source);
    auto* copy = static_cast<EntityRecord*>(RecordMemory(source->Kind, bytes));
    std::memcpy(static_cast<void*>(copy), source, bytes);
    copy->Next = copy->Prev = nullptr;
    ListAppend(copy, head, tail);
}

const char* ListName(int kind) {
    static const char* const names[] = {"2D objects list", "View list",            "Offsets list",  "Groups list",
                                        "Exploded list",   "Restricted area list", "Teporary list", "Legth list"};
    return kind >= 0 && kind < 8 ? names[kind] : "";
}

// Re-adds a record to every operation it belongs to, so that it moves to the
// end of that operation's array.
void Reregister(EntityRecord* record) { MoveOpMemberships(record, record); }

// Moves a group's memberships to the members of its own child list.
void MoveGroupMemberships(GroupEntity* group) {
    EntityOpTable ops;
    GetEntityOps(group, ops);
    for (int i = 0; i < TOpList.Count && i < MaxCamOps; ++i) {
        if (ops[i] == 1) {
            DeleteOpParent(group, i);
            for (EntityRecord* m = group->ChildHead; m; m = m->Next) AddOpParent(m, i);
        } else if (ops[i] == 2) {
            DeleteOpChild(group, i);
            for (EntityRecord* m = group->ChildHead; m; m = m->Next) AddOpChild(m, i);
        }
    }
}

}  // namespace

PointEntity* NewPointEntity(uint8_t layer) { return NewRecord<PointEntity>(EkPoint, PointRecordSize, layer); }

PlineEntity* NewPlineEntity(int segments, uint8_t layer) {
    return NewRecord<PlineEntity, PlineSegment>(EkPline, PlineRecordBase + PlineSegmentSize * segments, layer,
                                                segments);
}

GroupEntity* NewGroupEntity(uint8_t layer) { return NewRecord<GroupEntity>(EkGroup, GroupRecordSize, layer); }

TextEntity* NewTextEntity(uint8_t layer) { return NewRecord<TextEntity>(EkText, TextRecordSize, layer); }

Pline3DEntity* NewPline3DEntity(int segments, uint8_t layer, const Pline3DSegment* from) {
    return NewRecord<Pline3DEntity, Pline3DSegment>(EkPline3D, Pline3DRecordBase + Pline3DSegmentSize * segments,
                                                    layer, segments, from);
}

Path3DEntity* NewPath3DEntity(int segments, uint8_t layer, const PathSegment3D* from) {
    return NewRecord<Path3DEntity, PathSegment3D>(EkPath3D, Path3DRecordBase + Path3DSegmentSize * segments, layer,
                                                  segments, from);
}

// Every record type and its segments are trivially destructible.
void FreeEntity(EntityRecord* record) { ReleaseRecordMemory(record); }

void ListAppend(EntityRecord* record, EntityRecord*& head, EntityRecord*& tail) {
    record->Next = nullptr;
    if (!head) {
        head = record;
        record->Prev = nullptr;
    } else {
        record->Prev = tail;
        tail->Next = record;
    }
    tail = record;
}

void Unlink(EntityRecord* record, EntityRecord*& head, EntityRecord*& tail) {
    EntityRecord* p = record->Prev;
    EntityRecord* n = record->Next;
    if (p && n) {
        p->Next = n;
        n->Prev = p;
    } else if (p) {
        p->Next = nullptr;
        tail = p;
    } else if (n) {
        head = n;
        n->Prev = nullptr;
    } else {
        head = nullptr;
        tail = nullptr;
    }
    record->Next = nullptr;
    record->Prev = nullptr;
}

void ListDelete(EntityRecord* record, EntityRecord*& head, EntityRecord*& tail) {
    Unlink(record, head, tail);
    FreeEntity(record);
}

void SortListByLayer(EntityRecord*& head, EntityRecord*& tail, bool reregister) {
    EntityRecord* newHead = nullptr;
    EntityRecord* newTail = nullptr;
    auto take = [&](EntityRecord* r) {
        Unlink(r, head, tail);
        ListAppend(r, newHead, newTail);
        if (reregister) Reregister(r);
    };
    for (int layer = 1; layer <= 68; ++layer) {
        for (EntityRecord* r = head; r;) {
            EntityRecord* next = r->Next;
            if (r->Layer == layer) take(r);
            r = next;
        }
    }
    // A record on no drawing layer would otherwise drop out of both lists and
    // be lost; such records follow the last layer in their old order.
    while (head) take(head);
    head = newHead;
    tail = newTail;
}

void MoveOpMemberships(EntityRecord* source, EntityRecord* destination) {
    EntityOpTable ops;
    GetEntityOps(source, ops);
    for (int i = 0; i < TOpList.Count && i < MaxCamOps; ++i) {
        if (ops[i] == 1) {
            DeleteOpParent(source, i);
            AddOpParent(destination, i);
        } else if (ops[i] == 2) {
            DeleteOpChild(source, i);
            AddOpChild(destination, i);
        }
    }
}

namespace {

void ExplodeInto(EntityRecord* sourceHead, EntityRecord*& destHead, EntityRecord*& destTail, bool moveMemberships,
                 const CopiedEntityFn& copied) {
    for (EntityRecord* r = sourceHead; r; r = r->Next) {
        switch (r->Kind) {
            case EkPoint:
            case EkPline:
            case EkPline3D:
            case EkPath3D:
                AppendCopy(r, destHead, destTail);
                if (moveMemberships) MoveOpMemberships(r, destTail);
                if (copied) copied(*r, *destTail);
                break;
            case EkGroup: {
                auto* group = static_cast<GroupEntity*>(r);
                ExplodeInto(group->ChildHead, destHead, destTail, moveMemberships, copied);
                if (moveMemberships) MoveGroupMemberships(group);
                break;
            }
            case EkText:
                if (ExplodeTextHandler) ExplodeTextHandler(static_cast<const TextEntity*>(r), destHead, destTail);
                break;
            default: break;
        }
    }
}

}  // namespace

void ExplodeEntities(EntityRecord* sourceHead, EntityRecord*& destHead, EntityRecord*& destTail,
                     bool moveMemberships, const CopiedEntityFn& copied) {
    ExplodeInto(sourceHead, destHead, destTail, moveMemberships, copied);
    // Once the memberships have moved to the copies, the table is worth a look
    // when a drawing's operations come out wrong.
    if (moveMemberships) DumpCamOps();
}

void ForEachExploded(EntityRecord* sourceHead, const std::function<void(const EntityRecord&)>& visit) {
    for (EntityRecord* r = sourceHead; r; r = r->Next) {
        switch (r->Kind) {
            case EkPoint:
            case EkPline:
            case EkPline3D:
            case EkPath3D: visit(*r); break;
            case EkGroup: ForEachExploded(static_cast<GroupEntity*>(r)->ChildHead, visit); break;
            case EkText: {
                if (!ExplodeTextHandler) break;
                EntityRecord *head = nullptr, *tail = nullptr;
                ExplodeTextHandler(static_cast<const TextEntity*>(r), head, tail);
                for (const EntityRecord* s = head; s; s = s->Next) visit(*s);
                DeleteObjectList(head, tail, 2);
                break;
            }
            default: break;
        }
    }
}

void DeleteObjectList(EntityRecord*& head, EntityRecord*& tail, int listKind) {
    if (!head) return;
    if (DebugMode) Log.AddSysLog(std::string("Dbg:Del List Start (") + ListName(listKind) + ")");
    while (head) {
        EntityRecord* r = head;
        if (r->Kind == EkGroup) {
            auto* group = static_cast<GroupEntity*>(r);
            DeleteObjectList(group->ChildHead, group->ChildTail, 3);
        }
        ListDelete(r, head, tail);
    }
    tail = nullptr;
    if (DebugMode) Log.AddSysLog(std::string("Dbg:Del List End (") + ListName(listKind) + ")");
}

bool LayerInUse(int layer) {
    if (layer < 1 || layer > 64) return false;
    for (const EntityRecord* r = ViewList.Head; r; r = r->Next) {
        if (r->Kind != EkGroup && r->Layer == layer) return true;
    }
    return false;
}

namespace TEnPoint {

void CreatePoint(const PointXY& point, uint8_t layer, EntityRecord*& head, EntityRecord*& tail) {
    PointEntity* p = NewPointEntity(layer);
    p->P = point;
    ListAppend(p, head, tail);
}

}  // namespace TEnPoint

namespace TEnPline {

void CreateLine(const PointXY& from, const PointXY& to, EntityRecord*& head, EntityRecord*& tail, uint8_t layer) {
    if (std::fabs(from.x - to.x) <= 1e-6L && std::fabs(from.y - to.y) <= 1e-6L) return;
    PlineEntity* line = NewPlineEntity(1, layer);
    line->Start = from;
    line->Segments()[0] = PlineSegment{0, to.x, to.y};
    ListAppend(line, head, tail);
}

}  // namespace TEnPline

}  // namespace tolvex
