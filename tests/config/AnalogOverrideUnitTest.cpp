/*
 * Checks how ApplyAnalogOverrideUnit turns the first two inputs of an analog unit into override
 * knobs and back. The call rewrites shared state: the inputs' entries in AioUnits, and the unit's
 * address and the panel flags in Glob. Neither test restores it, so they work on different units,
 * 2 and 3.
 */
#include <gtest/gtest.h>

#include "config/AnalogOverrideUnit.h"
#include "config/Glob.h"
#include "config/records/AioUnits.h"

namespace tolvex {
namespace {

// Points an input had before, to see which ones a model writes.
void MarkPoints(TAioInput& in) {
    // These marks differ from the numbers the models write, so a mark that survives proves its
    // point was left alone.
    in.LinPoints.fill(LinNoPoint);
    in.LinPoints[0] = -1;
    in.LinPoints[300] = 33;
    in.LinPoints[500] = 55;
    in.LinPoints[1000] = 99;
}

TEST(AnalogOverrideUnit, EachModelWritesOnlyItsOwnSetPoints) {
    struct Case {
        OverrideUnitModel model;
        bool connected;
        long double p0, p300, p500, p1000;
    };
    // For example, M18 connected writes points 0, 500 and 1000; disconnected it clears 500 to
    // LinNoPoint and sets 1000 to 10. The plain model writes nothing when disconnected, so even
    // the marks -1 and 99 stay.
    const Case cases[] = {
        {OverrideYkc34M30, true, 0, 33, 55, 200},  {OverrideYkc34M30, false, 0, 33, 55, 10},
        {OverrideYkc34M18, true, 0, 33, 100, 120}, {OverrideYkc34M18, false, 0, 33, LinNoPoint, 10},
        {OverrideYkc34, true, 0, 33, 55, 100},     {OverrideYkc34, false, -1, 33, 55, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model) * 10 + c.connected);
        // Marked afresh for each case, as the points written by the previous one are still there.
        for (int i : {0, 1}) MarkPoints(AioUnits[2][i]);
        ApplyAnalogOverrideUnit(2, c.model, '5', c.connected);
        for (int i : {0, 1}) {
            const TAioInput& in = AioUnits[2][i];
            EXPECT_EQ(in.LinPoints[0], c.p0);
            EXPECT_EQ(in.LinPoints[300], c.p300);
            EXPECT_EQ(in.LinPoints[500], c.p500);
            EXPECT_EQ(in.LinPoints[1000], c.p1000);
            // The table follows the points at once.
            EXPECT_EQ(in.LinTab[1000], c.p1000);
        }
    }
}

TEST(AnalogOverrideUnit, InputsBecomeTheOverrideKnobsAndBackPlainInputs) {
    ApplyAnalogOverrideUnit(3, OverrideYkc34, '7', true);
    EXPECT_EQ(Glob.AIo3Adr, '7');
    EXPECT_EQ(AioUnits[3][0].Name, "FRO");
    EXPECT_EQ(AioUnits[3][1].Name, "SRO");
    EXPECT_EQ(AioUnits[3][1].Units, "%");
    EXPECT_EQ(AioUnits[3][0].Func, 1);
    EXPECT_EQ(AioUnits[3][1].Func, 3);
    EXPECT_EQ(AioUnits[3][0].Hyst, 2);
    EXPECT_EQ(AioUnits[3][0].MaxChange, 20);
    EXPECT_EQ(Glob.MainPanelOverFRO, 1);
    EXPECT_EQ(Glob.MainPanelOverSRO, 1);

    // The address is passed here too, but a disconnected unit is stored as 'N' whatever it was.
    ApplyAnalogOverrideUnit(3, OverrideYkc34, '7', false);
    EXPECT_EQ(Glob.AIo3Adr, 'N');
    EXPECT_EQ(AioUnits[3][1].Name, "AIO3 AnaIn1");
    EXPECT_EQ(AioUnits[3][1].Units, "V");
    EXPECT_EQ(AioUnits[3][0].Func, 0);
    EXPECT_EQ(AioUnits[3][0].MaxChange, 0);
    EXPECT_EQ(Glob.MainPanelOverFRO, 0);
    // Inputs 2..7 are not the unit's knobs.
    EXPECT_EQ(AioUnits[3][2].Name, "");
}

}  // namespace
}  // namespace tolvex
