#include "config/RefPoints.h"

#include <gtest/gtest.h>

#include <string>

#include "config/ConfigFile.h"
#include "config/DefaultRecord.h"
#include "config/Glob.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(WorkOffsetLabel, EveryGroupAndSubCode) {
    const struct {
        int entry;
        const char* label;
    } cases[] = {
        {0, "G54"},    {1, "G54.1"},  {9, "G54.9"},  {10, "G55"},   {11, "G55.1"}, {25, "G56.5"},
        {30, "G57"},   {40, "G58"},   {50, "G59"},   {59, "G59.9"}, {-1, ""},      {60, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WorkOffsetLabel(c.entry), c.label) << c.entry;
}

// The reference point's X as the configuration file written to `file` holds it.
long double WrittenRefBodGlobX(const test::TempProgDir& dir, const std::string& file) {
    const std::string text = dir.Read(file);
    const std::string key = "\r\n  RefBodGlobX=";
    const size_t at = text.find(key);
    if (at == std::string::npos) return -1;
    return std::stold(text.substr(at + key.size(), text.find('\r', at + key.size()) - at - key.size()));
}

class RefPointSnapshot : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    test::TempProgDir dir;
};

// Switched on while the program runs, the option keeps the point of that
// moment, however often it is switched on again; every write puts it back.
TEST_F(RefPointSnapshot, SwitchedOnAtRunTimeTheFileKeepsThePointOfThatMoment) {
    Glob.RefBodGlob = {120, 80, -15, 0};
    SetDoNotSaveRefPt(true);
    Glob.RefBodGlob = {200, 10, -30, 90};
    SetDoNotSaveRefPt(true);  // already on: no new snapshot
    ASSERT_TRUE(ParamToFile(dir.File("A.cfg")));
    EXPECT_EQ(WrittenRefBodGlobX(dir, "A.cfg"), 120);
    EXPECT_EQ(Glob.RefBodGlob.Y, 80);
    EXPECT_EQ(Glob.RefBodGlob.A, 0);

    // Off: the moved point is written; on again: a new snapshot.
    SetDoNotSaveRefPt(false);
    Glob.RefBodGlob.X = 150;
    ASSERT_TRUE(ParamToFile(dir.File("B.cfg")));
    EXPECT_EQ(WrittenRefBodGlobX(dir, "B.cfg"), 150);
    SetDoNotSaveRefPt(true);
    Glob.RefBodGlob.X = 175;
    ASSERT_TRUE(ParamToFile(dir.File("C.cfg")));
    EXPECT_EQ(WrittenRefBodGlobX(dir, "C.cfg"), 150);
}

// On from the file: the start-up's snapshot is the point it read, never the
// empty one (which would move the work zero to the machine's corner).
TEST_F(RefPointSnapshot, OnFromTheStartTheStartupSnapshotIsKept) {
    Glob.RefBodGlob = {60, 40, -5, 0};
    Glob.DoNotSaveRefPt = 1;
    TakeRefPointSnapshotAtStart();
    Glob.RefBodGlob.X = 90;
    ASSERT_TRUE(ParamToFile(dir.File("A.cfg")));
    EXPECT_EQ(WrittenRefBodGlobX(dir, "A.cfg"), 60);

    // Off at the start: no snapshot, the point written is the current one.
    test::ResetToDefaults(dir.Path());
    Glob.RefBodGlob = {60, 40, -5, 0};
    TakeRefPointSnapshotAtStart();
    EXPECT_FALSE(Glob.RefBodGlobSaved);
    Glob.RefBodGlob.X = 90;
    ASSERT_TRUE(ParamToFile(dir.File("B.cfg")));
    EXPECT_EQ(WrittenRefBodGlobX(dir, "B.cfg"), 90);
}

// The option on without a snapshot (set apart from the start-up and the
// check box): nothing is put back, so the point is never lost to an empty one.
TEST_F(RefPointSnapshot, WithoutASnapshotThePointIsWrittenAsItIs) {
    Glob.DoNotSaveRefPt = 1;
    Glob.RefBodGlob = {60, 40, -5, 0};
    ASSERT_TRUE(ParamToFile(dir.File("A.cfg")));
    EXPECT_EQ(WrittenRefBodGlobX(dir, "A.cfg"), 60);
    EXPECT_EQ(Glob.RefBodGlob.Y, 40);
    // Switched on once more, the check box takes the snapshot it lacked.
    SetDoNotSaveRefPt(true);
    Glob.RefBodGlob.X = 80;
    ASSERT_TRUE(ParamToFile(dir.File("B.cfg")));
    EXPECT_EQ(WrittenRefBodGlobX(dir, "B.cfg"), 60);
}

}  // namespace
}  // namespace tolvex
