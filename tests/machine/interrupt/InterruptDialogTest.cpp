/*
 * Checks how the interrupt dialog's view is filled from global state and how an answer to it
 * becomes a choice. The fixture puts the globals into a known interrupted state; two tests change
 * some of them per case, fill a view and compare its fields or offered items. The last test builds
 * its views by hand, so its answers are judged by the view passed in and not by job state.
 */
#include "machine/interrupt/InterruptDialog.h"

#include <gtest/gtest.h>

#include "config/Glob.h"
#include "machine/InterruptCause.h"
#include "machine/ProgramState.h"
#include "machine/MachineFlags.h"
#include "config/records/PlcRecord.h"
#include "machine/io/UnitCapabilities.h"

namespace tolvex {
namespace {

using Strings = std::vector<std::string>;

// Slot 7 of the layer and tool tables is the only table entry changed here, so saving and
// restoring that one slot keeps the change from reaching other tests.
class InterruptDialogTest : public testing::Test {
protected:
    void SetUp() override {
        savedLayer_ = Glob.Layer[7];
        savedTool_ = Glob.RTool[7];
        ResetProgramState();
        // The depth is what the caption shows as the level: 1 gives "(1. úroveň)".
        IntrDepth = 1;
        // Bit 3 is set, the same input in every case; it reads as an unknown cause until the
        // software flag is set.
        IntrCauseIp1 = 0x0008;
        IntrBySoftware = false;
        PlcEventRunning = false;
        Glob.Layer[7].Color = 0x123456;
        Glob.RTool[7].Poznamka = "Fréza 6 mm";
    }
    void TearDown() override {
        Glob.Layer[7] = savedLayer_;
        Glob.RTool[7] = savedTool_;
        ResetProgramState();
        IntrDepth = 0;
        IntrCauseIp1 = 0;
        IntrBySoftware = false;
        PlcEventRunning = false;
    }

private:
    LayerRecord savedLayer_;
    TRTool savedTool_;
};

// What the dialog shows for the running job's tool, a PLC event and the
// software cause.
TEST_F(InterruptDialogTest, ToolPlcAndSoftwareCause) {
    // The third row sets both flags: the cause text still follows the software flag, while note,
    // colour and warning follow the PLC event.
    struct Case {
        const char* name;
        bool software, plc;
        int tool;
        const char* cause;
        const char* note;
        bool colourShown;
        int32_t warnColour;
        bool blinking;
    } cases[] = {
        {"input, tool 7", false, false, 7, "Příčina: neznámé", "Fréza 6 mm", true, 0x0000FF, true},
        {"software, tool 7", true, false, 7, "Příčina: Software", "Fréza 6 mm", true, 0x00FFFF, false},
        {"software inside a PLC event", true, true, 7, "Příčina: Software", "PLC", false, 0x0000FF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntrBySoftware = c.software;
        PlcEventRunning = c.plc;
        ProgTool = c.tool;
        TIntrDialogView v;
        FillInterruptDialogView(v);
        EXPECT_EQ(v.caption, "Přerušení  (1. úroveň)");
        EXPECT_EQ(v.cause, c.cause);
        EXPECT_EQ(v.note, c.note);
        EXPECT_EQ(v.colourShown, c.colourShown);
        // The layer's colour is expected even in the PLC row; there only colourShown turns false.
        EXPECT_EQ(v.colour, 0x123456);
        EXPECT_EQ(v.warnColour, c.warnColour);
        EXPECT_EQ(v.warnBlinking, c.blinking);
        EXPECT_FALSE(v.measureFixedEnabled);
    }
}

// Continue needs a continuable job and a measured tool; New global Z the
// unit's capability.
TEST_F(InterruptDialogTest, ItemsFollowTheJobAndTheUnit) {
    // Vectors compare by length and order, so an extra, missing or misplaced item fails. The
    // second row drops LabCont yet gains LabNewGlobZ, so the two don't depend on each other.
    struct Case {
        bool continuable, measured, newZ;
        Strings items;
    } cases[] = {
        {true, true, false, {"LabExit", "LabReference", "LabPark", "LabCont"}},
        {false, true, true, {"LabExit", "LabReference", "LabPark", "LabNewGlobZ"}},
        {true, false, false, {"LabExit", "LabReference", "LabPark"}},
    };
    for (const Case& c : cases) {
        JobContinuable = c.continuable;
        ToolMeasured = c.measured;
        UnitFeatures.NewGlobZAvailable = c.newZ;
        TIntrDialogView v;
        FillInterruptDialogView(v);
        EXPECT_EQ(v.EnabledItems(), c.items);
    }
}

// An answer stands for its item only when the item was offered; anything
// else is Stop.
TEST_F(InterruptDialogTest, AnswersOutsideTheOfferedItemsAreStop) {
    TIntrDialogView offered;
    // Measuring is left unset, so IntrMeasureFixed must turn into Stop even in this view.
    offered.parkEnabled = offered.contEnabled = offered.newGlobZEnabled = true;
    const TIntrDialogView bare{"", "", "", false, false, false, false};
    // Reference survives in both views, so it needs no flag. The values -1 and 6 stand for answers
    // that match no item.
    struct Case {
        int answer;
        uint8_t offeredChoice, bareChoice;
    } cases[] = {
        {IntrStop, IntrStop, IntrStop},         {IntrPark, IntrPark, IntrStop},
        {IntrReference, IntrReference, IntrReference}, {IntrContinue, IntrContinue, IntrStop},
        {IntrMeasureFixed, IntrStop, IntrStop}, {IntrNewGlobZ, IntrNewGlobZ, IntrStop},
        {-1, IntrStop, IntrStop},               {6, IntrStop, IntrStop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(IntrChoiceFromAnswer(c.answer, offered), c.offeredChoice);
        EXPECT_EQ(IntrChoiceFromAnswer(c.answer, bare), c.bareChoice);
    }
}

}  // namespace
}  // namespace tolvex
