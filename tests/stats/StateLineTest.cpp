// The state line's text model: tags, the dwell countdown, the PLC and the
// tool-in-spindle tags, save and restore.
#include "stats/StateLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/Operator.h"
#include "lang/MStatNames.h"
#include "lang/NamedTexts.h"
#include "stats/StateTags.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

// Checks how the bracketed tags of StateLine.Text come and go, and that changes reach the
// operator's label. The tag rules run from a table: before is put on the line, run makes one call,
// and after is the whole text expected, so order and duplicates count too. StateLine is shared by
// the tests: those that compare the whole line without setting Text first count on finding it
// empty.
struct TagCase {
    const char* name;
    const char* before;
    std::function<void()> run;
    const char* after;
};

// A tag is matched with both its brackets: "[Laser" also begins "[Laser2]", but "[Laser]" does not
// occur in it. The output sets in these rows take the ready tag away, while SetStateM90 leaves it.
const TagCase kTagCases[] = {
    {"set appends", "[Připraven]", SetStateM90, "[Připraven][M90]"},
    {"set twice leaves one copy", "[M90]", SetStateM90, "[M90]"},
    {"an output's set drops the ready tag", "[Připraven][Sonda]", SetStateCoolant, "[Sonda][Chlazení]"},
    {"the ready tag goes even when the output's tag is shown", "[Chlazení][Připraven]", SetStateCoolant,
     "[Chlazení]"},
    {"counter-clockwise replaces clockwise", "[Připraven][Vřeteno-CW]", SetStateSpindleCCW, "[Vřeteno-CCW]"},
    {"clear removes the first occurrence", "[M90][Laser][M90]", ClearStateM90, "[Laser][M90]"},
    {"clear of a tag not shown changes nothing", "[Laser2]", ClearStateLaser, "[Laser2]"},
    {"[Laser] is not found in [Laser2]", "[Laser2]", SetStateLaser, "[Laser2][Laser]"},
    {"the twins have their own tags", "[Ofuk]", SetStateAirBlow3, "[Ofuk][Ofuk3]"},
    {"the start-up error stays", "[Chyba při spuštění]", SetStateStartupError, "[Chyba při spuštění]"},
    {"a clear removes only its own tag", "[Reference][JOG]", ClearStateHoming, "[JOG]"},
};

TEST(StateLine, SetAndClearFollowTheTextOfTheLine) {
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(c.name);
        StateLine.Text = c.before;
        c.run();
        EXPECT_EQ(StateLine.Text, c.after);
    }
}

TEST(StateLine, EveryWriteReachesTheLabel) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    SetStateScales();
    ClearStateScales();
    ClearStateScales();  // nothing to remove: nothing written
    ASSERT_EQ(op.shown.size(), 2u);
    EXPECT_EQ(op.shown[0].target, "LabMachineState");
    EXPECT_EQ(op.shown[0].text, "[Pravitko]");
    EXPECT_EQ(op.shown[1].text, "");
}

// A tag is built from the name's current value: a language file that renames
// a state renames the tags shown afterwards.
TEST(StateLine, TagsFollowTheNamesOfTheLanguage) {
    const std::string saved = MStatNames[StLaser];
    MStatNames[StLaser] = "Paprsek";
    SetStateLaser();
    EXPECT_EQ(StateLine.Text, "[Paprsek]");
    EXPECT_TRUE(StateTagShown(StLaser));
    ClearStateLaser();
    EXPECT_EQ(StateLine.Text, "");
    // The name is put back only after the clear, which builds the tag it looks for from the
    // current name; the table is global, so a name left changed would reach later tests.
    MStatNames[StLaser] = saved;
}

TEST(StateLine, DwellTagShowsTheLastValueOnly) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    StateLine.Text = "[Vřeteno-CW]";
    SetStateDwell(2.5L);
    // The new value replaces the tag of the old one, 2.50s by 2.40s, so a countdown keeps a single
    // tag.
    SetStateDwell(2.4L);
    EXPECT_EQ(StateLine.Text, "[Vřeteno-CW][Prodleva=2.40s]");
    const size_t writes = op.shown.size();
    SetStateDwell(2.4L);  // the same tag: nothing to do
    EXPECT_EQ(op.shown.size(), writes);
    const int repaints = op.processCount;
    ClearStateDwell();
    EXPECT_EQ(StateLine.Text, "[Vřeteno-CW]");
    // -1 marks that no dwell tag is shown; 0 could not, because a dwell of 0.00s has a tag of its
    // own.
    EXPECT_EQ(StateLine.DwellTagSeconds, -1);
    EXPECT_EQ(op.processCount, repaints + 1) << "the line repaints while the dwell waits";
    ClearStateDwell();
    EXPECT_EQ(StateLine.Text, "[Vřeteno-CW]");
    EXPECT_EQ(op.processCount, repaints + 1) << "nothing removed, nothing to repaint";
}

TEST(StateLine, DwellNumbersHaveTwoDecimalsAndNoSignOnZero) {
    EXPECT_EQ(DwellTag(1.5L), "[Prodleva=1.50s]");
    EXPECT_EQ(DwellTag(-0.0L), "[Prodleva=0.00s]");
    // The sign is judged after rounding: -0.001 rounds to zero and must not show as -0.00.
    EXPECT_EQ(DwellTag(-0.001L), "[Prodleva=0.00s]");
    EXPECT_EQ(DwellTag(125.256L), "[Prodleva=125.26s]");
}

TEST(StateLine, NestedPlcEventsShowOneTagEach) {
    SetStatePlc("Start");
    SetStatePlc("Mazání");
    SetStatePlc("Start");
    EXPECT_EQ(StateLine.Text, "[PLC:Start][PLC:Mazání]");
    // The events are not counted: Start was set twice, yet one clear removes its tag and the next
    // finds nothing.
    ClearStatePlc("Start");
    EXPECT_EQ(StateLine.Text, "[PLC:Mazání]");
    ClearStatePlc("Start");
    EXPECT_EQ(StateLine.Text, "[PLC:Mazání]");
}

TEST(StateLine, ToolInSpindleTagStandsOnceAtTheFront) {
    StateLine.Text = "[Připraven][T akt:2]";
    // The tags of both numbers, new and previous, are removed first; then, if the last argument is
    // true, the new one goes to the front. That is why the repeated call leaves one copy.
    UpdateToolInSpindleTag(3, 2, true);
    UpdateToolInSpindleTag(3, 2, true);
    EXPECT_EQ(StateLine.Text, "[T akt:3][Připraven]");
    // The tool taken out: its tag goes; an empty spindle shows no tag of its own.
    UpdateToolInSpindleTag(-3, 3, false);
    EXPECT_EQ(StateLine.Text, "[Připraven]");
    // A negative number (the tool's state) is shown by its value.
    UpdateToolInSpindleTag(-4, 3, true);
    EXPECT_EQ(StateLine.Text, "[T akt:4][Připraven]");
    // Every copy of the old tags goes.
    StateLine.Text = "[T akt:5][M90][T akt:5][T akt:6]";
    UpdateToolInSpindleTag(6, 5, false);
    EXPECT_EQ(StateLine.Text, "[M90]");
}

TEST(StateLine, WorkFeedEndRunsOnlyWhenItsTagWasShown) {
    int ends = 0;
    InstallWorkFeedEnd([&] { ++ends; });
    ClearStateWorkFeed();
    EXPECT_EQ(ends, 0);
    StateLine.Text = "[Vřeteno-CW][Pracovní posuv]";
    ClearStateWorkFeed();
    EXPECT_EQ(StateLine.Text, "[Vřeteno-CW]");
    EXPECT_EQ(ends, 1);
    // The installed function holds a reference to the local ends, so it must be replaced before
    // the test returns.
    InstallWorkFeedEnd({});
}

TEST(StateLine, RestoreBringsBackTheSavedTextUnchanged) {
    StateLine.SavedText = "[JOG][Vřeteno-CW][Chlazení]";
    StateLine.Text = "[JOG]";
    // The saved text replaces the line instead of being added to it, otherwise [JOG] would stand
    // twice.
    RestoreStateLabel();
    EXPECT_EQ(StateLine.Text, "[JOG][Vřeteno-CW][Chlazení]");
}

}  // namespace
}  // namespace tolvex
