#include "job/geometry/DrawingLists.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "cam/CamOps.h"
#include "job/geometry/Entities.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// A record of the drawing: its layer and an x of its own that tells it apart.
struct Mark {
    int layer;
    long double x;
    bool operator==(const Mark&) const = default;
};

Mark MarkOf(const EntityRecord& r) {
    if (r.Kind == EkPoint) return {r.Layer, static_cast<const PointEntity&>(r).P.x};
    if (r.Kind == EkPline) return {r.Layer, static_cast<const PlineEntity&>(r).Start.x};
    return {r.Layer, -1};
}

std::vector<Mark> Walk(const EntityRecord* head) {
    std::vector<Mark> out;
    for (const EntityRecord* r = head; r; r = r->Next) out.push_back(MarkOf(*r));
    return out;
}

std::vector<Mark> DrawingOrder() {
    std::vector<Mark> out;
    ForEachInDrawingOrder(DrawingList.Head, [&](const EntityRecord& r) { out.push_back(MarkOf(r)); });
    return out;
}

// The two lists of the job, emptied before and after each test; the CAM
// table empty, the explosion's dump in a folder of the test's own.
class DrawingLists : public ::testing::Test {
protected:
    void SetUp() override {
        Free();
        TOpList = CamOpTable{};
    }
    void TearDown() override {
        Free();
        TOpList = CamOpTable{};
    }
    static void Free() { FreeJobLists(); }
    // Points and lines in the drawing as a plot or drill file gives them.
    static void Read(const std::vector<Mark>& marks) {
        for (size_t i = 0; i < marks.size(); ++i) {
            const PointXY at{marks[i].x, 0};
            const auto layer = static_cast<uint8_t>(marks[i].layer);
            if (i % 2 == 0)
                TEnPoint::CreatePoint(at, layer, DrawingList.Head, DrawingList.Tail);
            else
                TEnPline::CreateLine(at, {at.x, 5}, DrawingList.Head, DrawingList.Tail, layer);
        }
    }

    test::TempProgDir dir;
};

// The view goes by layer (1 .. 68, then the rest as read); the drawing is
// walked, and saved, as it was read.
TEST_F(DrawingLists, ThePlainDrawingsViewGoesByLayerAndTheDrawingKeepsItsOrder) {
    const std::vector<Mark> read = {{3, 1}, {1, 2}, {70, 3}, {3, 4}, {3, 5}, {2, 6}, {1, 7}, {0, 8}, {68, 9}};
    Read(read);
    BuildViewList(false);
    EXPECT_EQ(Walk(ViewList.Head),
              (std::vector<Mark>{{1, 2}, {1, 7}, {2, 6}, {3, 1}, {3, 4}, {3, 5}, {68, 9}, {70, 3}, {0, 8}}));
    EXPECT_EQ(DrawingOrder(), read);
    // Any other list is walked as it is linked.
    std::vector<Mark> view;
    ForEachInDrawingOrder(ViewList.Head->Next, [&](const EntityRecord& r) { view.push_back(MarkOf(r)); });
    EXPECT_EQ(view.size(), read.size() - 1);
}

// Whatever the view holds (the drawing's own records, copies of a drawing
// with a group or with an operation's member, a program's preview with no
// drawing), freeing the job frees each record once (the sanitizers tell a
// second free or a leak), leaves both lists empty, and the next drawing's
// view is its own.
TEST_F(DrawingLists, FreeingTheJobFreesEachRecordOnceWhateverTheViewHolds) {
    struct Case {
        const char* name;
        std::function<void()> load;
        bool shared;
    };
    const Case cases[] = {
        {"plain drawing", [] { Read({{2, 1}, {1, 2}}); }, true},
        {"drawing with a group",
         [] {
             Read({{2, 1}});
             auto* group = NewGroupEntity(16);
             TEnPoint::CreatePoint({7, 0}, 1, group->ChildHead, group->ChildTail);
             ListAppend(group, DrawingList.Head, DrawingList.Tail);
         },
         false},
        {"drawing with an operation's member",
         [] {
             Read({{2, 1}, {1, 2}});
             TOpList.Count = 1;
             AddOpParent(DrawingList.Tail, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.load();
        BuildViewList(true);
        ASSERT_EQ(ViewSharesDrawing(), c.shared);
        const EntityRecord* drawn = DrawingList.Tail;
        FreeJobLists();
        EXPECT_EQ(DrawingList.Head, nullptr);
        EXPECT_EQ(DrawingList.Tail, nullptr);
        EXPECT_EQ(ViewList.Head, nullptr);
        EXPECT_EQ(ViewList.Tail, nullptr);
        EXPECT_FALSE(ViewSharesDrawing());
        EXPECT_EQ(MembershipsOf(drawn), drawn);
        TOpList = CamOpTable{};
        // The next drawing's view is its own.
        Read({{4, 3}});
        BuildViewList(false);
        EXPECT_EQ(Walk(ViewList.Head), (std::vector<Mark>{{4, 3}}));
        Free();
    }
    // A program's preview stands in the view alone.
    TEnPoint::CreatePoint({1, 1}, 1, ViewList.Head, ViewList.Tail);
    FreeJobLists();
    EXPECT_EQ(ViewList.Head, nullptr);
    EXPECT_EQ(ViewList.Tail, nullptr);
}

// A member of a CAM operation moves to the view's copy, as it always has, and
// the drawing keeps its own records: its save finds the membership there.
TEST_F(DrawingLists, AnOperationsMemberIsCopiedIntoTheView) {
    Read({{2, 1}, {1, 2}});
    EntityRecord* member = DrawingList.Tail;
    TOpList.Count = 1;
    AddOpParent(member, 0);
    BuildViewList(true);
    EXPECT_FALSE(ViewSharesDrawing());
    EXPECT_EQ(Walk(ViewList.Head), (std::vector<Mark>{{1, 2}, {2, 1}}));
    EXPECT_EQ(Walk(DrawingList.Head), (std::vector<Mark>{{2, 1}, {1, 2}}));
    EXPECT_EQ(TOpList.Ops[0].Parents, std::vector<EntityRecord*>{ViewList.Head});
    EXPECT_NE(ViewList.Head, member);
    EXPECT_EQ(MembershipsOf(member), ViewList.Head);
}

// The memberships a record has where the drawing's save looks for them.
EntityOpTable SavedOps(const EntityRecord* r) {
    EntityOpTable ops{};
    if (const EntityRecord* at = MembershipsOf(r)) GetEntityOps(at, ops);
    return ops;
}

// Groups within groups, members of operations or not, with members of their
// own that are: once the view has its copies, each record of the drawing
// still tells the memberships it was read with, and none once the view is
// freed.
TEST_F(DrawingLists, EveryDrawingRecordKeepsItsOwnMembershipsForTheSave) {
    TOpList.Count = 3;
    auto point = [](long double x, uint8_t layer, EntityRecord*& head, EntityRecord*& tail) {
        TEnPoint::CreatePoint({x, 0}, layer, head, tail);
        return tail;
    };
    auto* outer = NewGroupEntity(16);
    auto* inner = NewGroupEntity(16);
    auto* plain = NewGroupEntity(16);
    EntityRecord* a = point(1, 1, outer->ChildHead, outer->ChildTail);
    ListAppend(inner, outer->ChildHead, outer->ChildTail);
    TEnPline::CreateLine({2, 0}, {2, 5}, inner->ChildHead, inner->ChildTail, 2);
    EntityRecord* b = inner->ChildTail;
    EntityRecord* c = point(3, 1, inner->ChildHead, inner->ChildTail);
    EntityRecord* d = point(4, 2, plain->ChildHead, plain->ChildTail);
    EntityRecord* e = point(5, 3, plain->ChildHead, plain->ChildTail);
    ListAppend(outer, DrawingList.Head, DrawingList.Tail);
    ListAppend(plain, DrawingList.Head, DrawingList.Tail);
    EntityRecord* f = point(6, 1, DrawingList.Head, DrawingList.Tail);
    AddOpParent(outer, 0);
    AddOpChild(a, 1);
    AddOpParent(inner, 2);
    AddOpChild(c, 0);
    AddOpParent(e, 1);
    AddOpChild(f, 2);
    const std::vector<const EntityRecord*> records = {outer, a, inner, b, c, plain, d, e, f};
    std::vector<EntityOpTable> read;
    for (const EntityRecord* r : records) read.push_back(SavedOps(r));

    BuildViewList(true);
    ASSERT_FALSE(ViewSharesDrawing());
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(SavedOps(records[i]), read[i]) << i;

    FreeJobLists();
    for (const EntityRecord* r : records) EXPECT_EQ(MembershipsOf(r), r);
}

// What the generator machines each record of the view with: its own
// memberships and those of every group it stood in in the drawing (a
// parent anywhere counts as parent); a record outside groups only its own.
TEST_F(DrawingLists, EachCopyIsMachinedWithItsOwnAndItsGroupsMemberships) {
    TOpList.Count = 3;
    auto* outer = NewGroupEntity(16);
    auto* inner = NewGroupEntity(16);
    TEnPoint::CreatePoint({1, 0}, 1, outer->ChildHead, outer->ChildTail);
    EntityRecord* a = outer->ChildTail;
    ListAppend(inner, outer->ChildHead, outer->ChildTail);
    TEnPoint::CreatePoint({2, 0}, 1, inner->ChildHead, inner->ChildTail);
    ListAppend(outer, DrawingList.Head, DrawingList.Tail);
    TEnPoint::CreatePoint({3, 0}, 1, DrawingList.Head, DrawingList.Tail);
    EntityRecord* f = DrawingList.Tail;
    AddOpParent(outer, 0);
    AddOpChild(a, 1);
    AddOpChild(inner, 0);
    AddOpChild(inner, 2);
    AddOpChild(f, 2);
    BuildViewList(true);
    std::vector<std::array<uint8_t, 3>> machined;
    for (const EntityRecord* r = ViewList.Head; r; r = r->Next) {
        EntityOpTable ops{};
        GetMachiningOps(r, ops);
        machined.push_back({ops[0], ops[1], ops[2]});
    }
    const std::vector<std::array<uint8_t, 3>> expected = {{1, 2, 0}, {1, 0, 2}, {0, 0, 2}};
    EXPECT_EQ(Walk(ViewList.Head), (std::vector<Mark>{{1, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(machined, expected);
}

// A group is dissolved into copies of its members; the drawing keeps it.
TEST_F(DrawingLists, ADrawingWithAGroupIsCopiedIntoTheView) {
    Read({{2, 1}});
    auto* group = NewGroupEntity(16);
    TEnPoint::CreatePoint({7, 0}, 1, group->ChildHead, group->ChildTail);
    ListAppend(group, DrawingList.Head, DrawingList.Tail);
    BuildViewList(false);
    EXPECT_EQ(Walk(ViewList.Head), (std::vector<Mark>{{1, 7}, {2, 1}}));
    DeleteObjectList(ViewList.Head, ViewList.Tail, 1);
    EXPECT_EQ(Walk(DrawingList.Head), (std::vector<Mark>{{2, 1}, {16, -1}}));
}

}  // namespace
}  // namespace tolvex
