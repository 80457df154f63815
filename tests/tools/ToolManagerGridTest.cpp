/*
 * Checks how the tool manager's table and button states are derived from the global magazine
 * records. Each test writes its inputs straight into Glob, JobTools or SpindleTool, then calls the
 * grid and panel functions, which take no record as argument and so see only those globals.
 * Expected rows are compared as whole text cells in Czech, so a changed caption or number format
 * fails here too.
 */
#include "tools/SpindleTool.h"
#include "tools/ToolManagerGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Glob.h"
#include "tools/JobTools.h"

namespace tolvex {
namespace {

// Life left of a tool: allowed metres, used millimetres, per cent shown.
const struct LifeCase {
    const char* name;
    long double maxLive;
    long double usedLive;
    // Share of the allowed life still left, with used millimetres first turned into metres: 197000
    // of 200 m leaves 3 m, 1.5 per cent, shown as 2. It is not clamped at zero, so 15 m used of 10
    // gives -50.
    int percent;
    LifeBar bar;
} kLifeCases[] = {
    {"no allowed life", 0, 5000, 0, LifeBar::Grey},
    {"new", 10, 0, 100, LifeBar::Green},
    {"a half rounds to even 0", 200, 199000, 0, LifeBar::Grey},
    {"one and a half rounds to two", 200, 197000, 2, LifeBar::Red},
    {"olive above the warning", 10, 6000, 40, LifeBar::Olive},
    {"used beyond the life", 10, 15000, -50, LifeBar::Grey},
};

TEST(ToolManagerGrid, LifePercentAndBar) {
    for (const LifeCase& c : kLifeCases) {
        SCOPED_TRACE(c.name);
        Glob.RVymenaNastroje.ToolsMaxLive[4] = c.maxLive;
        Glob.RVymenaNastroje.ToolsUsedLive[4] = c.usedLive;
        // The warning limit is in per cent: 2 falls below it and turns red, 40 stays olive.
        Glob.RVymenaNastroje.ToolsWarnLive[4] = 10;
        EXPECT_EQ(ToolLifePercent(4), c.percent);
        EXPECT_EQ(LifeBarColour(c.percent, 4), c.bar);
    }
    // A spent or overdrawn life fills the whole bar rather than leaving it empty or giving a
    // negative width.
    EXPECT_EQ(LifeBarShare(0), 1.0);
    EXPECT_EQ(LifeBarShare(-50), 1.0);
    EXPECT_EQ(LifeBarShare(40), 0.4);
}

// No magazine and no manual tools: the header, the job's missing tools, and
// every action but the new tool (with manual tools allowed) disabled.
TEST(ToolManagerGrid, EmptyMagazineShowsOnlyHeaderAndMissingTools) {
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    Glob.MaxToolPos = 0;
    Glob.RSens[SensFixed].Use = 1;
    r.AutomatickaVymena = 1;
    // Job entries count from 1. T4 is in neither the magazine nor the manual list, so it gets the
    // single row after the header.
    JobTools[1] = {4, "Kontura"};
    JobToolCount = 1;

    const ToolGrid g = BuildToolGrid();

    ASSERT_EQ(g.rows.size(), 2u);
    EXPECT_EQ(g.rows[0], (ToolGridRow{"Pozice", "Č.nástroje", "Výměna", "Poznámka", "Posuv", "Otáčky", "Životnost"}));
    EXPECT_EQ(g.rows[1], (ToolGridRow{"chybí", "T4", "chybí", "Kontura", "", "", ""}));
    EXPECT_EQ(g.missingRows, 1);
    for (bool allowManual : {false, true}) {
        r.AllowManTools = allowManual;
        const ToolManagerPanel p = ToolManagerPanelState();
        EXPECT_FALSE(p.delTool);
        EXPECT_FALSE(p.meaAll);
        EXPECT_FALSE(p.changeTool);
        EXPECT_FALSE(p.meaAkt);
        EXPECT_EQ(p.newTool, allowManual);
        EXPECT_FALSE(p.freePosLamp || p.usedToolsLamp || p.manToolsLamp || p.aktToolLamp);
    }
}

// Free, occupied and damaged places, manual tools with a gap-free list and a
// negative entry that leaves an empty row at the end, the reference marker.
TEST(ToolManagerGrid, RowsOfPlacesAndManualTools) {
    TRVymenaNastroje& r = Glob.RVymenaNastroje;
    Glob.MaxToolPos = 3;
    r.AutomatickaVymena = 1;
    r.ToolsInMag = {};
    r.ToolsInMag[1] = 5;
    // Place 2 stays 0 and reads as free, while this negative entry blanks its whole row, place
    // number included.
    r.ToolsInMag[3] = -2;
    r.ToolsMan[1] = 9;
    r.ToolsMan[2] = -11;
    r.ToolsNotes[5] = "fréza";
    r.ToolsFeedOvr[5] = 80;
    Glob.ReferenceToolNum = 9;
    Glob.ReferenceToolIsProbe = 1;
    // The current tool is found in the manual list, which puts "Ručně" in the panel caption.
    SpindleTool.AktTool = 9;

    const ToolGrid g = BuildToolGrid();

    ASSERT_EQ(g.rows.size(), 6u);
    EXPECT_EQ(g.rows[1], (ToolGridRow{"1", "T5", "Zásobník", "fréza", "80%", "100%", "0"}));
    EXPECT_EQ(g.rows[2], (ToolGridRow{"2", "volné", "", "", "", "", "0"}));
    EXPECT_EQ(g.rows[3], ToolGridRow{});
    EXPECT_EQ(g.rows[4], (ToolGridRow{"není", "T9", "Ručně", "[Sonda] ", "100%", "100%", "0"}));
    EXPECT_EQ(g.rows[5], ToolGridRow{});
    EXPECT_EQ(FreeMagPositions(), 2);  // a damaged entry holds no tool
    EXPECT_EQ(MagazineToolCount(), 1);
    EXPECT_EQ(ManualToolCount(), 2);
    // The sign is ignored in the search, so 11 finds the entry -11; searching for 0 gives the
    // first free place.
    EXPECT_EQ(FindToolSlot(11, true), 2);
    EXPECT_EQ(FindToolSlot(0, false), 2);
    EXPECT_EQ(NthMagazinePos(1), 1);
    // Only one place holds a tool, so asking for the second gives 0, meaning none.
    EXPECT_EQ(NthMagazinePos(2), 0);
    EXPECT_EQ(FirstTool(), 5);
    const ToolManagerPanel p = ToolManagerPanelState();
    EXPECT_EQ(p.aktCaption, "Aktuální nástroj (Ručně)");
    EXPECT_EQ(p.aktTool, "T9");
    EXPECT_EQ(RowTool(g.rows[1][1]), 5);
    // Cells without a number, such as "volné" or "není", read back as 0.
    EXPECT_EQ(RowTool(g.rows[2][1]), 0);
    EXPECT_EQ(RowPos(g.rows[4][0]), 0);
}

}  // namespace
}  // namespace tolvex
