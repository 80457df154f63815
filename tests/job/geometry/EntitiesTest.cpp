/*
 * Checks the records of a drawing and the doubly linked lists that hold them: creating, linking,
 * sorting by layer, exploding groups into a flat view, and freeing. A List frees what is still
 * linked to it when it goes out of scope, so a test that hands its records to a group has to clear
 * the list's head and tail. Operations refer to records by pointer through the global TOpList,
 * which is why sorting and exploding are also checked for what they do to that table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Log.h"
#include "cam/CamOpDump.h"
#include "cam/CamOps.h"
#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "platform/BigBlocks.h"
#include "job/TextTestSupport.h"
#include "support/TempProgDir.h"
#include "base/runstate/Diagnostics.h"

namespace tolvex {
namespace {

// A list owned by a test; freed at the end of the test.
struct List : test::OwnedList {
    EntityRecord* Point(uint8_t layer, long double x = 0) {
        TEnPoint::CreatePoint({x, 0}, layer, head, tail);
        return tail;
    }
    std::vector<int> Layers() const {
        std::vector<int> out;
        for (EntityRecord* r = head; r; r = r->Next) out.push_back(r->Layer);
        return out;
    }
    // Both directions of the links agree and the ends are closed.
    bool Consistent() const {
        // An empty list needs both ends null. Otherwise each Prev must name the record visited
        // just before, and the walk must end on tail, so a tail left on a removed record shows
        // too.
        if (!head) return !tail;
        if (head->Prev || tail->Next) return false;
        EntityRecord* last = nullptr;
        for (EntityRecord* r = head; r; r = r->Next) {
            if (r->Prev != last) return false;
            last = r;
        }
        return last == tail;
    }
};

class Entities : public ::testing::Test {
protected:
    // The table is global and holds pointers to records that a test frees, so it is emptied on
    // both sides of each test.
    void SetUp() override { TOpList = CamOpTable{}; }
    void TearDown() override { TOpList = CamOpTable{}; }
};

TEST_F(Entities, RecordsCarryTheirLogicalSizes) {
    List l;
    TEnPoint::CreatePoint({1, 2}, 7, l.head, l.tail);
    TEnPline::CreateLine({0, 0}, {3, 4}, l.head, l.tail, 9);
    EntityRecord* group = NewGroupEntity(16);
    ListAppend(group, l.head, l.tail);
    ListAppend(NewTextEntity(3), l.head, l.tail);
    ListAppend(NewPline3DEntity(2, 5), l.head, l.tail);

    struct Expect {
        int kind, size, layer;
    };
    // The sizes fit 17 bytes plus 10 for each coordinate or angle: 37 is 17 + 2 * 10 for a point,
    // 67 is 17 + 5 * 10 for a line with its start and one segment, 127 is 17 + 11 * 10 for a 3D
    // polyline with its start and two segments of four values.
    const std::vector<Expect> expected = {{EkPoint, 37, 7}, {EkPline, 67, 9}, {EkGroup, 28, 16}, {EkText, 512, 3}, {EkPline3D, 127, 5}};
    const auto records = l.Records();
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->Kind, expected[i].kind) << i;
        EXPECT_EQ(records[i]->Size, expected[i].size) << i;
        EXPECT_EQ(records[i]->Layer, expected[i].layer) << i;
        EXPECT_EQ(records[i]->Status, 1) << i;
        EXPECT_EQ(records[i]->Reserved, 0) << i;
    }
    const auto* line = static_cast<PlineEntity*>(records[1]);
    EXPECT_EQ(line->SegmentCount(), 1);
    EXPECT_EQ(line->Flags, 0);
    EXPECT_EQ(line->Segments()[0].angle, 0);
    EXPECT_EQ(line->Segments()[0].x, 3);
    EXPECT_EQ(line->Segments()[0].y, 4);
    EXPECT_EQ(static_cast<PointEntity*>(records[0])->P.y, 2);
}

TEST_F(Entities, CreateLineBetweenCoincidentPointsCreatesNothing) {
    List l;
    // Ends that differ by 1e-7 in both coordinates count as the same point and a difference of
    // 1e-5 does not, so the tolerance lies between the two.
    TEnPline::CreateLine({1, 1}, {1 + 1e-7L, 1 - 1e-7L}, l.head, l.tail, 1);
    EXPECT_EQ(l.head, nullptr);
    TEnPline::CreateLine({1, 1}, {1, 1.00001L}, l.head, l.tail, 1);
    EXPECT_NE(l.head, nullptr);
}

TEST_F(Entities, AppendUnlinkAndDeleteKeepTheLinksConsistent) {
    struct Case {
        const char* name;
        int remove;  // index of the record removed from a list of `count`
        int count;
    };
    const std::vector<Case> cases = {{"only", 0, 1}, {"head", 0, 3}, {"middle", 1, 3}, {"tail", 2, 3}};
    for (const auto& c : cases) {
        List l;
        for (int i = 0; i < c.count; ++i) l.Point(static_cast<uint8_t>(i + 1));
        auto before = l.Records();
        EXPECT_TRUE(l.Consistent()) << c.name;
        ListDelete(before[c.remove], l.head, l.tail);
        before.erase(before.begin() + c.remove);
        EXPECT_EQ(l.Records(), before) << c.name;
        EXPECT_TRUE(l.Consistent()) << c.name;
    }

    List l;
    EntityRecord* only = l.Point(1);
    EXPECT_EQ(l.head, only);
    EXPECT_EQ(l.tail, only);
    EXPECT_EQ(only->Prev, nullptr);
    EXPECT_EQ(only->Next, nullptr);
    // Unlink takes the record out of the list but leaves it allocated, so the test has to free it.
    Unlink(only, l.head, l.tail);
    EXPECT_EQ(l.head, nullptr);
    EXPECT_EQ(l.tail, nullptr);
    FreeEntity(only);
}

TEST_F(Entities, SortByLayerIsStable) {
    List l;
    EntityRecord* a = l.Point(5, 1);
    EntityRecord* b = l.Point(2);
    EntityRecord* c = l.Point(5, 2);
    EntityRecord* d = l.Point(1);
    // The two records on layer 5 keep their order, a before c. The pointers compared below show
    // that the sort relinks the records rather than copying them.
    SortListByLayer(l.head, l.tail, false);
    EXPECT_EQ(l.Layers(), (std::vector<int>{1, 2, 5, 5}));
    EXPECT_EQ(l.Records(), (std::vector<EntityRecord*>{d, b, a, c}));
    EXPECT_TRUE(l.Consistent());
}

// Layer 0 is the lowest number and still goes behind layer 2: records outside the sorted range are
// left at the end in the order they had, here 0 before 200.
TEST_F(Entities, SortKeepsRecordsOutsideTheLayersAtTheEnd) {
    List l;
    EntityRecord* stray = l.Point(0);
    EntityRecord* two = l.Point(2);
    EntityRecord* high = l.Point(200);
    SortListByLayer(l.head, l.tail, false);
    EXPECT_EQ(l.Records(), (std::vector<EntityRecord*>{two, stray, high}));
    EXPECT_TRUE(l.Consistent());
}

TEST_F(Entities, SortWithReregisterPutsOperationMembersInListOrder) {
    List l;
    EntityRecord* a = l.Point(5);
    EntityRecord* b = l.Point(2);
    EntityRecord* c = l.Point(1);
    EntityRecord* outside = NewPointEntity(1);
    TOpList.Count = 2;
    AddOpParent(a, 0);
    AddOpParent(outside, 0);
    AddOpParent(c, 0);
    AddOpChild(b, 1);
    AddOpChild(a, 1);

    SortListByLayer(l.head, l.tail, true);

    // The list now runs c, b, a. Operation 0 was filled as a, outside, c: the record that is not
    // in the list stays in front, and the list's own members follow in list order.
    EXPECT_EQ(TOpList.Ops[0].Parents, (std::vector<EntityRecord*>{outside, c, a}));
    EXPECT_EQ(TOpList.Ops[1].Children, (std::vector<EntityRecord*>{b, a}));
    FreeEntity(outside);
}

// The drawing is a group holding a text and an inner group with a line, followed by a point.
// Exploding puts the leaves into the view in the order met: the text's stroke, a copy of the line,
// a copy of the point.
TEST_F(Entities, ExplodeFlattensGroupsAndMovesMemberships) {
    // Stands in for the stroke layout: a text becomes one point on its layer.
    ExplodeTextHandler = [](const TextEntity* text, EntityRecord*& head, EntityRecord*& tail) {
        TEnPoint::CreatePoint({text->X0, 0}, text->Layer, head, tail);
    };
    List inner;
    TEnPline::CreateLine({0, 0}, {1, 1}, inner.head, inner.tail, 4);
    EntityRecord* innerLine = inner.tail;
    auto* innerGroup = NewGroupEntity(16);
    innerGroup->ChildHead = inner.head;
    innerGroup->ChildTail = inner.tail;
    // The group now owns the line, and clearing the list's ends keeps it from being freed a second
    // time.
    inner.head = inner.tail = nullptr;

    List outer;
    auto* text = NewTextEntity(7);
    text->X0 = 42;
    ListAppend(text, outer.head, outer.tail);
    ListAppend(innerGroup, outer.head, outer.tail);
    auto* group = NewGroupEntity(16);
    group->ChildHead = outer.head;
    group->ChildTail = outer.tail;
    outer.head = outer.tail = nullptr;

    List drawing;
    ListAppend(group, drawing.head, drawing.tail);
    EntityRecord* point = drawing.Point(3);

    TOpList.Count = 3;
    AddOpParent(point, 0);
    AddOpChild(innerLine, 1);
    AddOpParent(group, 2);

    test::TempProgDir dir;
    dir.Write("Logs/CamOpDump.txt", "an older dump");
    List view;
    ExplodeEntities(drawing.head, view.head, view.tail, true);
    ExplodeTextHandler = nullptr;

    const auto flat = view.Records();
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[0]->Kind, EkPoint);  // the text's stroke
    EXPECT_EQ(static_cast<PointEntity*>(flat[0])->P.x, 42);
    EXPECT_EQ(flat[1]->Kind, EkPline);
    EXPECT_NE(flat[1], innerLine);
    EXPECT_EQ(static_cast<PlineEntity*>(flat[1])->Segments()[0].x, 1);
    EXPECT_EQ(flat[2]->Kind, EkPoint);
    EXPECT_EQ(flat[2]->Layer, 3);

    // The entries now name the copies, so these operations work on the view's records and no
    // longer on the drawing's.
    EXPECT_EQ(TOpList.Ops[0].Parents, std::vector<EntityRecord*>{flat[2]});
    EXPECT_EQ(TOpList.Ops[1].Children, std::vector<EntityRecord*>{flat[1]});
    // A group's own membership goes to its members in the drawing, not to copies.
    EXPECT_EQ(TOpList.Ops[2].Parents, (std::vector<EntityRecord*>{text, innerGroup}));
    EXPECT_EQ(drawing.Records(), (std::vector<EntityRecord*>{group, point}));
    // The dump that moving the memberships writes shows the table as it ends.
    EXPECT_EQ(dir.Read("Logs/CamOpDump.txt"), CamOpDumpText());
    // Two empty texts would also compare equal; this makes sure the dump has the table in it.
    EXPECT_NE(CamOpDumpText().find("OpCount=3\r\n"), std::string::npos);
}

TEST_F(Entities, ExplodeWithoutMembershipsLeavesTheTableAlone) {
    List drawing;
    EntityRecord* p = drawing.Point(3);
    TOpList.Count = 1;
    AddOpParent(p, 0);
    List view;
    // With the last argument false the copies get no memberships, and the operation goes on
    // pointing at the drawing's own record.
    ExplodeEntities(drawing.head, view.head, view.tail, false);
    ASSERT_EQ(view.Records().size(), 1u);
    EXPECT_EQ(TOpList.Ops[0].Parents, std::vector<EntityRecord*>{p});
}

// The explosion copies every record it keeps: the copy differs only in its links.
TEST_F(Entities, CopiesDifferOnlyInTheirLinks) {
    List src;
    auto* pl = NewPline3DEntity(2, 9);
    pl->Flags = 3;
    pl->StartZ = -1;
    pl->Segments()[1] = {0.5L, 1, 2, 3};
    ListAppend(pl, src.head, src.tail);
    List dst;
    ExplodeEntities(src.head, dst.head, dst.tail, false);
    ASSERT_EQ(dst.Records().size(), 1u);
    auto* copy = static_cast<Pline3DEntity*>(dst.head);
    EXPECT_NE(copy, pl);
    EXPECT_EQ(copy->Size, pl->Size);
    EXPECT_EQ(copy->Layer, 9);
    EXPECT_EQ(copy->Flags, 3);
    EXPECT_EQ(copy->StartZ, -1);
    EXPECT_EQ(copy->Segments()[1].z, 3);
    EXPECT_EQ(copy->Next, nullptr);
    EXPECT_EQ(copy->Prev, nullptr);
}

// 3D polylines share big blocks: records of every size up to one larger than
// a block keep their contents while others come and go, and the blocks go
// back with the last record, in whatever order the records are freed.
TEST_F(Entities, PolylinesInSharedBlocksKeepTheirSegmentsAndGiveTheBlocksBack) {
    const size_t before = BigBlockBytesInUse();
    const int counts[] = {0, 1, 200, 24975, 3, 40000, 7, 24975, 24975, 1000};
    std::vector<Pline3DEntity*> records;
    for (int i = 0; i < 10; ++i) {
        auto* pl = NewPline3DEntity(counts[i], static_cast<uint8_t>(i + 1));
        // The start and every segment's x carry the record's index, and y the segment's, so a
        // record that overlaps another in a block is found by the checks that run once all ten
        // exist.
        pl->StartX = i;
        for (int s = 0; s < counts[i]; ++s)
            pl->Segments()[s] = {0, static_cast<long double>(i), static_cast<long double>(s), -1};
        records.push_back(pl);
    }
    EXPECT_GT(BigBlockBytesInUse(), before);
    for (int i = 0; i < 10; ++i) {
        const Pline3DEntity* pl = records[static_cast<size_t>(i)];
        ASSERT_EQ(pl->SegmentCount(), counts[i]);
        EXPECT_EQ(pl->Layer, i + 1);
        EXPECT_EQ(pl->StartX, i);
        for (int s = 0; s < counts[i]; ++s) {
            ASSERT_EQ(pl->Segments()[s].x, i) << i << " " << s;
            ASSERT_EQ(pl->Segments()[s].y, s) << i << " " << s;
        }
    }
    // Nine records go in mixed order and number 6, with just 7 segments, remains: its block has to
    // stay in use until that last record is freed.
    for (int i : {5, 0, 9, 3, 1, 8, 2, 7, 4}) FreeEntity(records[static_cast<size_t>(i)]);
    EXPECT_GT(BigBlockBytesInUse(), before);
    FreeEntity(records[6]);
    EXPECT_EQ(BigBlockBytesInUse(), before);
}

TEST_F(Entities, DeleteObjectListFreesGroupsWithTheirMembers) {
    List members;
    members.Point(1);
    auto* group = NewGroupEntity(16);
    group->ChildHead = members.head;
    group->ChildTail = members.tail;
    members.head = members.tail = nullptr;
    EntityRecord* head = nullptr;
    EntityRecord* tail = nullptr;
    ListAppend(group, head, tail);
    TEnPoint::CreatePoint({0, 0}, 2, head, tail);
    DeleteObjectList(head, tail, 0);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(tail, nullptr);
}

TEST_F(Entities, DebugLinesNameEachListReleased) {
    DebugMode = 1;
    Log.SetSysLogSize(50);
    Log.SysRing().Clear();
    EntityRecord* head = nullptr;
    EntityRecord* tail = nullptr;
    DeleteObjectList(head, tail, 1);  // an empty list writes nothing
    auto* group = NewGroupEntity(16);
    TEnPoint::CreatePoint({0, 0}, 1, group->ChildHead, group->ChildTail);
    ListAppend(group, head, tail);
    DeleteObjectList(head, tail, 1);
    DebugMode = 0;

    std::vector<std::string> texts;
    for (const std::string& line : Log.SysRing().InOrder()) texts.push_back(line.substr(line.find("] ") + 2));
    // The last argument 1 has the outer list logged as the view list. A group's members are
    // released as a list of their own while the outer one is still being deleted, so their pair of
    // lines stands inside the outer pair.
    EXPECT_EQ(texts, (std::vector<std::string>{"Dbg:Del List Start (View list)", "Dbg:Del List Start (Groups list)",
                                               "Dbg:Del List End (Groups list)", "Dbg:Del List End (View list)"}));
}

TEST_F(Entities, LayerInUseLooksAtNonGroupRecordsOfTheViewList) {
    List view;
    view.Point(3);
    view.Point(64);
    view.Point(65);
    ListAppend(NewGroupEntity(5), view.head, view.tail);
    // ViewList only borrows the records here. It is reset at the end of the test, before the List
    // frees them, so that it does not keep pointers to freed records.
    ViewList = {view.head, view.tail};
    struct Case {
        int layer;
        bool used;
    };
    // Layer 5 holds only a group, which does not count. Layer 65 does hold a point and still gives
    // false, while 64 gives true.
    for (const auto& c : std::vector<Case>{{3, true}, {64, true}, {5, false}, {4, false}, {0, false}, {65, false}}) {
        EXPECT_EQ(LayerInUse(c.layer), c.used) << c.layer;
    }
    ViewList = {};
}

}  // namespace
}  // namespace tolvex
