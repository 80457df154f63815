/*
 * Drives the machining parameters dialog without a form. A test shows a dialog state, types into
 * its view, calls the function behind a button or tab, and then compares the view, the layer
 * records and the log. Showing fills the view from the global records in Glob.RTool, so typing has
 * to come after it, and what is typed reaches the records when a tab change, a toggle or OK stores
 * it. Questions to the operator are answered from a script in the order they were queued, so a
 * test queues its answers before the call that asks.
 */
#include "cam/ToolDialogLogic.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "cam/GenParams.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "cam/ToolPages.h"
#include "cam/ToolPlungePage.h"
#include "cam/ToolTypes.h"
#include "cam/MillSetFile.h"
#include "cam/ToolsSection.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class ToolDialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives the layers their default pass and tool again, as the records are global and
        // outlive a test. Some fields are not reset by it, ToolTypeIndex and Material.MatName
        // among them, so a test that depends on those must set them itself.
        InitTool();
        // Going through size 0 empties the log; otherwise a line left by an earlier test could
        // satisfy a Logged check here.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        // Captions that the form would supply. The feed label carries its unit, which showing the
        // dialog rewrites to suit the operator's feed unit; the other two are quoted in the
        // message about a field that does not read.
        s.view[ToolShown::FeedRateLabel].text = "Vf (mm/s)";
        s.view[ToolShown::SpindleSpeedLabel].text = "n";
        s.view[ToolShown::OutLaserTimeLabel].text = "Čas laseru";
        Glob.GuiStyle = "Modra";
    }
    // Layers count from 1 and tabs from 0, so tab 0 edits T(1) and tab 9 edits T(10).
    TRTool& T(int n) { return Glob.RTool[static_cast<size_t>(n)]; }

    test::ScriptedOperator op;
    // Refers to op, so op has to be declared first: members are built in this order and destroyed
    // in reverse.
    OperatorScope scope{op};
    ToolDialogState s;
};

TEST_F(ToolDialogFixture, LeavingALayerWhosePassesOutgrowTheEdgeIsRefused) {
    op.Then(MrOk, {}, MsgDialogName);
    ToolDialogShow(s);
    // Row 0 keeps the default pass's plunge, feed and speed and gets just a new depth. Depths 0.5,
    // 1.0 and 3.0 are steps of 0.5, 0.5 and 2.0, and the last is longer than the edge of 1.5.
    s.view.grid[0][1] = "0.5";
    s.view.grid[1] = {"2.", "1.0", "1", "1", "1000"};
    s.view.grid[2] = {"3.", "3.0", "1", "1", "1000"};
    s.view[ToolShown::EdgeLength].text = "1.5";
    EXPECT_FALSE(ToolDialogTabChange(s, 4));
    // After the refusal the state and the tab control must agree on the old layer, or later typing
    // would be stored in the wrong record.
    EXPECT_EQ(s.tab, 0);
    EXPECT_EQ(s.view[ToolShown::LayerTab].index, 0);
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(14));
    EXPECT_TRUE(test::LoggedWith("Err:Short tool Edge"));
    EXPECT_FALSE(test::LoggedWith("Usr:Layer tab="));
    // A longer edge lets the operator go.
    s.view[ToolShown::EdgeLength].text = "2";
    // The edge now equals the longest step of 2.0, which still fits. The log line gives the tab
    // index 4, while the layer shown is number 5.
    EXPECT_TRUE(ToolDialogTabChange(s, 4));
    EXPECT_EQ(s.Layer(), 5);
    EXPECT_TRUE(test::Logged("Usr:Layer tab=4"));
    EXPECT_EQ(T(1).Passes[3].Hloubka, 3);
    EXPECT_TRUE(op.Done());
}

TEST_F(ToolDialogFixture, CancelLeavesEveryLayerAsItWasBeforeTheDialogOpened) {
    // Copies, not references: T returns the live record, which the dialog is about to change.
    const TRTool one = T(1), two = T(2);
    ToolDialogShow(s);
    s.view[ToolShown::LowerDiameter].text = "8";
    s.view[ToolShown::LayerNote].text = "první";
    s.view.grid[0][1] = "0.1";
    ASSERT_TRUE(ToolDialogTabChange(s, 1));
    s.view[ToolShown::ToolName].text = "Fréza 3";
    s.view[ToolShown::CutDepthUnit].text = "(mm)";
    s.view[ToolShown::CutDepth].text = "3";
    s.view[ToolShown::LowerDiameter].text = "6";
    ToggleApUnits(s);  // stored in the record at once
    ASSERT_TRUE(ToolDialogTabChange(s, 0));
    // These two checks show that the edits really reached the records. Without them the
    // comparisons after Cancel would also pass if nothing had been stored at all.
    ASSERT_EQ(T(1).SpodniPrumer, 8);  // the tab change stored it
    ASSERT_EQ(T(2).JmNastroje, "Fréza 3");
    ToolDialogCancel(s);
    EXPECT_EQ(T(1).SpodniPrumer, one.SpodniPrumer);
    EXPECT_EQ(T(1).Poznamka, one.Poznamka);
    EXPECT_EQ(T(1).Passes[1].Hloubka, one.Passes[1].Hloubka);
    EXPECT_EQ(T(2).JmNastroje, two.JmNastroje);
    EXPECT_EQ(T(2).Material.ApPercent, two.Material.ApPercent);
    EXPECT_TRUE(test::Logged("Usr:Cancel"));
}

// The general parameters are confirmed in their own dialog: a Cancel of the
// machining parameters afterwards takes back the layers' edits and a set
// opened in this showing, but neither half of what that OK stored. Their
// Cancel stores nothing.
TEST_F(ToolDialogFixture, CancelKeepsWhatTheGeneralParametersConfirmed) {
    // InitTool leaves the job's set values as they are, so this test saves the globals it changes
    // and puts them back at its end.
    const TJobSetValues setBefore = SetValues;
    const auto speedsBefore = Glob.AxisMaxSpeedIp1;
    const long double feedBefore = Glob.DefaultPosuv;
    Glob.AxisMaxSpeedIp1 = {100, 100, 50, 20};
    const TRTool one = T(1);
    // One row per answer to the general parameters: after MrYes the values typed there must
    // survive the outer Cancel, after MrCancel the values from before must still stand.
    struct Case {
        int answer;
        long double rapid, height, defaultFeed;
        const char* note;
    };
    const Case cases[] = {{MrYes, 80, 12, 25, "po"}, {MrCancel, 50, 5, 10, "před"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        SetValues.Rychloposuv = 50;
        SetValues.PrejezdNadMat = 5;
        SetValues.Poznamka = "před";
        Glob.DefaultPosuv = 10;
        // A new state for each case, so that Cancel goes back to what this showing found and not
        // to the previous case's start.
        ToolDialogState d;
        ToolDialogShow(d);
        d.view[ToolShown::LowerDiameter].text = "8";
        ASSERT_TRUE(ToolDialogTabChange(d, 1));  // the layer's edit is stored
        // Plays the operator inside the nested dialog: the callback runs while the question is
        // being asked, so GenParamOk has stored its values before the outer dialog gets the
        // answer. In the MrCancel case it returns at once and types nothing.
        op.onAsk = [&c](const Question& q) {
            if (q.dialog != GenParamDialogName || c.answer != MrYes) return;
            GenParamTexts t = GenParamShow();
            t[GpRapidFeed] = "80";
            t[GpHeightOverMaterial] = "12";
            t[GpDefaultFeed] = "25";
            t[GpNote] = "po";
            GenParamOk(t);
        };
        op.Then(c.answer, {}, GenParamDialogName);
        ToolDialogGeneralParams(d);
        // The callback is meant for the general parameters call alone, so it is removed before the
        // outer Cancel and the next case.
        op.onAsk = nullptr;
        ToolDialogCancel(d);
        EXPECT_EQ(T(1).SpodniPrumer, one.SpodniPrumer) << "the layer's edit goes";
        EXPECT_EQ(SetValues.Rychloposuv, c.rapid);
        EXPECT_EQ(SetValues.PrejezdNadMat, c.height);
        EXPECT_EQ(SetValues.Poznamka, c.note);
        EXPECT_EQ(Glob.DefaultPosuv, c.defaultFeed);
    }
    EXPECT_TRUE(op.Done());
    SetValues = setBefore;
    Glob.AxisMaxSpeedIp1 = speedsBefore;
    Glob.DefaultPosuv = feedBefore;
}

TEST_F(ToolDialogFixture, OkStoresWhatItConfirms) {
    ToolDialogShow(s);
    // The three order choices are set one by one so that just one is checked. It is stored as
    // Obrob 2, which differs from the 1 that InitTool gives, so the check below cannot pass by
    // default.
    s.view[ToolShown::OrderByObject].checked = false;
    s.view[ToolShown::OrderByPass].checked = false;
    s.view[ToolShown::OrderByPassConfirmLast].checked = true;
    // Rounded to the nearest count: 2.6 is stored as 3, where cutting off the decimals would give
    // 2.
    s.view[ToolShown::AirBlowCount].text = "2.6";
    s.view[ToolShown::CornerRadius].text = "0.5";
    s.view[ToolShown::ToolNumber].text = "nic";  // does not read: kept
    EXPECT_TRUE(ToolDialogOk(s));
    EXPECT_EQ(T(1).Obrob, 2);
    EXPECT_EQ(T(1).OfukCount, 3);
    EXPECT_EQ(T(1).Radius, 0.5L);
    EXPECT_EQ(T(1).CisloNastroje, 0);
    // Shown again, the confirmation order is chosen again.
    ToolDialogState again;
    ToolDialogShow(again);
    EXPECT_TRUE(again.view.Checked(ToolShown::OrderByPassConfirmLast));
    EXPECT_FALSE(again.view.Checked(ToolShown::OrderByObject));
    // Reloading an Obrob of 2 also has to disable this option, so showing sets more than the check
    // marks.
    EXPECT_FALSE(again.view[ToolShown::ClosedWithoutRetreat].enabled);
}

// The keypad of a pass cell is captioned by its column's label as the form
// shows it (a language file's caption), with the column's unit.
TEST_F(ToolDialogFixture, APassCellsKeypadTakesItsColumnsCaption) {
    ToolDialogShow(s);
    s.view[ToolShown::GridDepthCaption].text = "Depth";
    s.view[ToolShown::GridFeedCaption].text = "Feed";
    op.Then(MrOk, "2", "TSetDialog").Then(MrOk, "3", "TSetDialog");
    // Grid rows and columns count from 0: column 1 is the depth and column 3 the feed of the first
    // pass.
    ToolDialogGridClick(s, 0, 1);
    ToolDialogGridClick(s, 0, 3);
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, "Depth (mm)");
    // The unit is read from the view because the fixture does not set Glob.FeedUnitmmpm; the test
    // holds in either feed unit.
    EXPECT_EQ(op.questions[1].text, "Feed " + s.view.Text(ToolShown::GridFeedUnit));
}

// The drawing's file keeps the corner radius and the rapid depth only at 0
// or more: what the dialog takes comes back from the file unchanged, and a
// negative number is refused with the field's caption, the value kept.
TEST_F(ToolDialogFixture, WhatTheFileCannotKeepIsRefused) {
    // The pointer to member lets one body check both fields, with the edit, its label and the
    // record's field kept together in a row.
    struct Case {
        ToolShown edit;
        ToolShown label;
        long double TRTool::*field;
    } cases[] = {{ToolShown::CornerRadius, ToolShown::CornerRadiusLabel, &TRTool::Radius},
                 {ToolShown::DepthByRapid, ToolShown::DepthByRapidLabel, &TRTool::HloubkaRychloposuvem}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edit));
        InitTool();
        T(1).Passes[1] = {2, 1, 10, 12000};  // the rapid depth stays above it
        T(1).DelkaBritu = 5;                  // the pass fits the cutting edge
        ToolDialogState d;
        ToolDialogShow(d);
        d.view[c.label].text = "Popis";
        // A decimal comma is read like a point. 0.75 has an exact binary form, so the stored value
        // can be compared for equality.
        d.view[c.edit].text = "0,75";
        ASSERT_TRUE(ToolDialogOk(d));
        ToolDialogShow(d);
        d.view[c.label].text = "Popis";
        d.view[c.edit].text = "-0.5";
        op.Then(MrOk, {}, MsgDialogName);
        // OK still succeeds with a refused number: the message names the field, the record keeps
        // its 0.75, and the dialog is not held open.
        ASSERT_TRUE(ToolDialogOk(d));
        EXPECT_EQ(op.TextsOf(MsgDialogName).back(), Msg(74) + "Popis");
        EXPECT_EQ(T(1).*c.field, 0.75L);
        // Through the drawing's TOOLS section and back.
        std::string text;
        WriteToolsSection(text);
        std::vector<std::string> lines;
        SplitLines(text, lines);
        // Overwritten between writing and reading, so the 0.75 expected below can come from
        // nowhere but the text.
        T(1).*c.field = 9;
        ReadToolsSection(lines);
        EXPECT_EQ(T(1).*c.field, 0.75L);
        EXPECT_TRUE(op.Done());
    }
}

TEST_F(ToolDialogFixture, ShowingUsesTheOperatorsFeedUnit) {
    Glob.FeedUnitmmpm = 1;
    T(1).Passes[1].Zapich = 2;
    T(1).Material.Vf = 10;
    T(1).Material.N = 0;  // the calculator leaves Vf alone without a speed
    ToolDialogShow(s);
    EXPECT_EQ(s.view.Text(ToolShown::FeedRateLabel), "Vf (mm/min)");
    EXPECT_EQ(s.view.Text(ToolShown::GridPlungeUnit), "(mm/min)");
    // The record's 2 mm/s is shown as 2 * 60 = 120 mm/min, and Vf 10 as 600. OK divides by 60
    // again, so the records must come out as 2 and 10, not 120 and 600.
    EXPECT_EQ(s.view.grid[0][2], "120");
    EXPECT_EQ(s.view.Text(ToolShown::FeedRate), "600");
    EXPECT_EQ(s.view[ToolShown::OutCoolantType].items.size(), 4u);
    ASSERT_TRUE(ToolDialogOk(s));
    EXPECT_EQ(T(1).Passes[1].Zapich, 2);
    EXPECT_EQ(T(1).Material.Vf, 10);
    EXPECT_TRUE(test::Logged("Sys:ToolDg Open"));
}

// A set saved with feeds in mm/min switches the operator's feed unit when it
// is opened: the captions follow the feeds shown, and Cancel takes the unit
// back with the rest of the set.
TEST_F(ToolDialogFixture, ASetThatSwitchesTheFeedUnitShowsItAndCancelTakesItBack) {
    test::TempProgDir dir;
    CreateFolder(dir.File("TOOL"));
    Glob.FeedUnitmmpm = 1;
    T(1).Passes[1] = {1, 2, 10, 12000};
    // Saved while the unit is mm/min and opened after it is set back to mm/s, so it is the file
    // that switches the unit.
    ASSERT_TRUE(SaveMillSet(dir.File("TOOL/minuty.set")));
    Glob.FeedUnitmmpm = 0;
    ToolDialogShow(s);
    // Pins the unit before the set is opened; otherwise the mm/min captions below would not prove
    // that opening changed them.
    ASSERT_EQ(s.view.Text(ToolShown::GridFeedUnit), "(mm/s)");
    ToolDialogOpenSet(s, dir.File("TOOL/minuty.set"));
    EXPECT_EQ(s.view.grid[0][3], "600");
    EXPECT_EQ(s.view.Text(ToolShown::GridFeedUnit), "(mm/min)") << "the feed of 10 mm/s is shown as 600";
    EXPECT_EQ(s.view.Text(ToolShown::GridPlungeUnit), "(mm/min)");
    EXPECT_EQ(s.view.Text(ToolShown::FeedRateLabel), "Vf (mm/min)");
    ToolDialogCancel(s);
    EXPECT_EQ(Glob.FeedUnitmmpm, 0);
}

TEST_F(ToolDialogFixture, ABadCuttingConditionIsShownWithItsLabelAndKept) {
    // Two answers for two messages, the speed's first and the laser time's second. Reading the
    // disabled cutting speed would ask a third time and break the count below.
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    T(1).Material.N = 9000;
    T(1).Material.LaserTime = 4;
    ToolDialogShow(s);
    s.view[ToolShown::SpindleSpeed].text = "-5";
    s.view[ToolShown::OutLaserTime].text = "x";
    s.view[ToolShown::CuttingSpeed].enabled = false;
    s.view[ToolShown::CuttingSpeed].text = "";  // disabled: not read, no message
    // Fields that do not read do not stop OK; their records keep 9000 and 4.
    ASSERT_TRUE(ToolDialogOk(s));
    EXPECT_EQ(T(1).Material.N, 9000);
    EXPECT_EQ(T(1).Material.LaserTime, 4);
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, Msg(74) + "n");
    EXPECT_EQ(op.questions[1].text, Msg(74) + "Čas laseru");
}

TEST_F(ToolDialogFixture, TestButtonShowsTheToolDistance) {
    op.Then(MrOk, {}, MsgDialogName).Then(MrOk, {}, MsgDialogName);
    T(1).SpodniPrumer = 0;
    T(1).HorniPrumer = 10;
    T(1).UhelSpicky = 90;
    T(1).Radius = 0;
    ToolDialogShow(s);
    // Empties the pass cells but not the row numbers, so row 0, filled next, is the one pass in
    // use.
    for (auto& row : s.view.grid) row[1] = row[2] = row[3] = row[4] = "";
    s.view.grid[0] = {"1.", "2", "1", "1", "1"};
    s.view[ToolShown::EdgeLength].text = "10";
    // Works from what is typed, without an OK first. With a tip of 90 degrees and a lower diameter
    // of 0 the radius grows as fast as the depth, so a pass 2 deep gives the distance 2.
    ToolDialogTest(s);
    s.view.grid[0][1] = "";  // no pass in use
    ToolDialogTest(s);
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text, Msg(15) + "\n\r" + Msg(16) + " 2");
    EXPECT_EQ(op.questions[0].kind, MkInfo);
    EXPECT_EQ(op.questions[1].text, Msg(17));
    EXPECT_EQ(op.questions[1].kind, MkError);
}

TEST_F(ToolDialogFixture, TipAngleFromTheHeight) {
    struct Case {
        long double dh, ds, r, v;
        bool computed;
        long double angle;
    };
    // With no corner radius the rows agree with twice atan((dh - ds) / 2 / v). For 10, 2 and 4 the
    // flank is 4 wide and 4 high, which is 45 degrees a side and 90 in all.
    const Case cases[] = {
        {10, 0, 0, 5, true, 90},     // 45° flanks
        {10, 2, 0, 4, true, 90},     // flat tip of 2
        {10, 0, 0, 0, true, 180},    // no height: flat
        {4, 0, 3, 5, false, 0},      // corner radius wider than the flank's room
    };
    for (const Case& c : cases) {
        long double angle = -1;
        EXPECT_EQ(TipAngle(c.dh, c.ds, c.r, c.v, angle), c.computed);
        if (c.computed) { EXPECT_NEAR(static_cast<double>(angle), static_cast<double>(c.angle), 1e-9); }
    }
    ToolDialogShow(s);
    s.view[ToolShown::UpperDiameter].text = "10";
    s.view[ToolShown::LowerDiameter].text = "0";
    s.view[ToolShown::CornerRadius].text = "0";
    s.view[ToolShown::ToolHeight].text = "5";
    TipAngleFromHeight(s, 1);
    EXPECT_EQ(s.view.Text(ToolShown::TipAngle), "90");
}

TEST_F(ToolDialogFixture, PlungePageOffersTheClassesMethods) {
    // Stored before showing, since the dialog reads the strategies from the record. The index is
    // the object class: 0 points, 2 closed contours, 3 pocket roughing. Method 1 is tangential, 2
    // a ramp, 3 a helix.
    T(1).Material.Plunges[2].Method = 1;  // tangential, set up by a file
    T(1).Material.Plunges[3].Method = 3;
    ToolDialogShow(s);
    EXPECT_TRUE(s.view[ToolShown::PlungeVertical].enabled);
    EXPECT_FALSE(s.view[ToolShown::PlungeRamp].enabled);  // points have no ramp
    EXPECT_FALSE(s.view[ToolShown::PlungeTangential].enabled);
    // Closed contours with a stored tangential strategy: it stays chosen.
    PlungeClassChanged(s, 2);
    EXPECT_TRUE(s.view.Checked(ToolShown::PlungeTangential));
    // Asking for a ramp does not replace the stored tangential strategy, though the same call for
    // pocket roughing below does switch to the ramp.
    SetPlunge(s, 2);
    EXPECT_TRUE(s.view.Checked(ToolShown::PlungeTangential));
    EXPECT_FALSE(s.view.Checked(ToolShown::PlungeRamp));
    // Pocket roughing with a helix: D1 and the angle, no pitch.
    PlungeClassChanged(s, 3);
    EXPECT_TRUE(s.view[ToolShown::HelixGroup].visible);
    EXPECT_FALSE(s.view[ToolShown::VerticalGroup].visible);
    EXPECT_TRUE(s.view[ToolShown::HelixD1].visible);
    EXPECT_TRUE(s.view[ToolShown::HelixAngle].visible);
    EXPECT_FALSE(s.view[ToolShown::HelixPitch].visible);
    EXPECT_NE(s.view[ToolShown::PlungePicture].picture.find("ImgPlungeHelixPock.bmp"), std::string::npos);
    SetPlunge(s, 2);
    EXPECT_TRUE(s.view.Checked(ToolShown::PlungeRamp));
    EXPECT_TRUE(s.view[ToolShown::RampGroup].visible);
    EXPECT_FALSE(s.view[ToolShown::HelixGroup].visible);
    s.view[ToolShown::RampAngle].text = "5";
    // Changing the class stores the page being left, as a tab change does for a layer. Without
    // this call the ramp and its angle of 5 would still be in the view alone.
    PlungeClassChanged(s, 0);
    EXPECT_EQ(T(1).Material.Plunges[3].Method, 2);
    EXPECT_EQ(T(1).Material.Plunges[3].RampAngle, 5);
}

TEST_F(ToolDialogFixture, HelixForOpenContoursKeepsThePictureAndControls) {
    ToolDialogView v;
    v[ToolShown::PlungePicture].picture = "before.bmp";
    v[ToolShown::HelixPitch].visible = false;
    // Class 1, open contours, has no picture for method 3, so the call must leave the view
    // untouched. Both values are preset so that any write would show.
    ShowPlungePicture(v, 1, 3);
    EXPECT_EQ(v[ToolShown::PlungePicture].picture, "before.bmp");
    EXPECT_FALSE(v[ToolShown::HelixPitch].visible);
    v[ToolShown::HelixUpward].checked = true;
    ShowPlungePicture(v, 0, 3);
    EXPECT_NE(v[ToolShown::PlungePicture].picture.find("ImgPlungeHelixUpPoint.bmp"), std::string::npos);
    // Points take a helix by its pitch, whereas pocket roughing takes it by the angle, so the two
    // controls swap with the class.
    EXPECT_TRUE(v[ToolShown::HelixPitch].visible);
    EXPECT_FALSE(v[ToolShown::HelixAngle].visible);
}

TEST_F(ToolDialogFixture, UnitTogglesAndTheMachinedDiameter) {
    // InitTool sets ApPercent to 1, so the units are put to millimetres here, before showing, to
    // give the toggles a known start.
    T(1).Material.ApPercent = 0;
    T(1).Material.Aepercent = 0;
    T(1).Material.Plunges[0].SpiralRadPercent = 0;
    ToolDialogShow(s);
    s.view[ToolShown::LowerDiameter].text = "8";
    s.view[ToolShown::CutDepth].text = "2";
    // The percentage is of the lower diameter: 2 of 8 is 25 %. The second toggle must come back to
    // exactly 2 and store the unit each time.
    ToggleApUnits(s);
    EXPECT_EQ(s.view.Text(ToolShown::CutDepth), "25");
    EXPECT_EQ(s.view.Text(ToolShown::CutDepthUnit), "(%)");
    EXPECT_EQ(T(1).Material.ApPercent, 1);
    ToggleApUnits(s);
    EXPECT_EQ(s.view.Text(ToolShown::CutDepth), "2");
    EXPECT_EQ(T(1).Material.ApPercent, 0);
    s.view[ToolShown::CutWidth].text = "viel";
    ToggleAeUnits(s);
    EXPECT_EQ(s.view.Text(ToolShown::CutWidthUnit), "(mm)");  // not a number: nothing changes

    s.view[ToolShown::HelixD1].text = "2";
    // The hole is the tool's diameter plus D1, so 8 + 2 = 10. Typing the hole runs it backwards:
    // 11.5 - 8 = 3.5. A hole of 5 would need a negative D1, so its label is painted as an error.
    UpdateHoleDiameter(s.view);
    EXPECT_EQ(s.view.Text(ToolShown::HoleD2), "10");
    s.view[ToolShown::HoleD2].text = "11.5";
    HoleDiameterTyped(s.view);
    EXPECT_EQ(s.view.Text(ToolShown::HelixD1), "3.5");
    s.view[ToolShown::HoleD2].text = "5";  // narrower than the tool
    HoleDiameterTyped(s.view);
    EXPECT_EQ(s.view[ToolShown::HoleD2Label].paint, Paint::Err);
}

TEST_F(ToolDialogFixture, ToolTypePresetsAndEnables) {
    // A reference into the shared type table, so these writes change the entry itself. They must
    // come before showing, which is when the presets are applied to the layer's fields.
    TToolType& probe = ToolTypes[6];
    probe.GeoEna[2] = 0;
    probe.GeoVal[0] = 3.5L;
    probe.TechVal[1] = 12000.7L;
    probe.GeoVal[1] = -2;
    T(1).ToolTypeIndex = 6;
    ToolDialogShow(s);
    EXPECT_FALSE(s.view[ToolShown::TipAngle].enabled);
    EXPECT_FALSE(s.view[ToolShown::TipAngleLabel].enabled);
    EXPECT_EQ(s.view.Text(ToolShown::LowerDiameter), "3.5");
    // The preset 12000.7 is cut to a whole number; rounding would show 12001.
    EXPECT_EQ(s.view.Text(ToolShown::MaxSpindleSpeed), "12000");
    // A preset of -2 is shown as dashes and not as a number.
    EXPECT_EQ(s.view.Text(ToolShown::CornerRadius), "---");
    EXPECT_EQ(s.view.Text(ToolShown::EdgeLengthLabel), "B - Max.hloubka");
    EXPECT_EQ(s.view.Text(ToolShown::ToolTypeName), ToolTypes[6].TypeName);
    EXPECT_NE(s.view[ToolShown::ToolPicture].picture.find("ImgTool6.bmp"), std::string::npos);
}

// Goes through the whole array, entry 0 included, so the result is for comparing a layer before
// and after a call.
int CountPassesInUse(int layer) {
    int n = 0;
    for (const RToolPass& p : Glob.RTool[static_cast<size_t>(layer)].Passes) n += PassInUse(p) ? 1 : 0;
    return n;
}

TEST_F(ToolDialogFixture, SetAndGeometryFilesThroughTheDialog) {
    test::TempProgDir dir;
    CreateFolder(dir.File("TOOL"));
    ToolDialogShow(s);
    s.view[ToolShown::LowerDiameter].text = "4.5";
    ToolDialogSaveSet(s, dir.File("TOOL/muj"));
    ASSERT_TRUE(dir.Exists("TOOL/muj.set"));
    const std::string first = dir.Read("TOOL/muj.set");
    EXPECT_EQ(s.view.caption, "Parametry obrábění: " + dir.File("TOOL/muj.set"));
    // Saved again over itself: asked, and the file holds one section.
    op.Then(MrYes, {}, ConfirmDialogName);
    ToolDialogSaveSet(s, dir.File("TOOL/muj.set"));
    EXPECT_EQ(dir.Read("TOOL/muj.set"), first);  // the old file went first: not appended to
    EXPECT_TRUE(test::Logged("Usr:Overwrite=Yes"));
    // Puts the lower diameter back to the default 0.2, so the 4.5 checked below must have come out
    // of the file.
    InitTool();
    ToolDialogOpenSet(s, dir.File("TOOL/muj.set"));
    EXPECT_EQ(T(1).SpodniPrumer, 4.5L);
    EXPECT_EQ(s.view.Text(ToolShown::LowerDiameter), "4.5");

    s.view[ToolShown::ToolName].text = "Kulová 2";
    ToolDialogSaveGeo(s, dir.File("TOOL/kulova.txt"));
    ASSERT_TRUE(dir.Exists("TOOL/kulova.geo"));
    // The geometry goes to the layer on show, so the tab is changed first and T(10), not T(1),
    // receives the tool name.
    ASSERT_TRUE(ToolDialogTabChange(s, 9));
    ToolDialogOpenGeo(s, dir.File("TOOL/kulova.geo"));
    EXPECT_EQ(T(10).JmNastroje, "Kulová 2");
    EXPECT_EQ(s.view.Text(ToolShown::ToolName), "Kulová 2");
    // The geometry file opened as a set by mistake: refused, nothing taken.
    const std::string caption = s.view.caption;
    const int passes = CountPassesInUse(10);
    op.Then(MrOk, {}, MsgDialogName);
    ToolDialogOpenSet(s, dir.File("TOOL/kulova.geo"));
    EXPECT_EQ(s.view.caption, caption);
    EXPECT_EQ(CountPassesInUse(10), passes);
    EXPECT_GT(passes, 0);
    op.Then(MrNo, {}, ConfirmDialogName);
    // The name gets its .geo before the check for an existing file, so even without an extension
    // it meets the file saved above and asks.
    ToolDialogSaveGeo(s, dir.File("TOOL/kulova"));
    EXPECT_TRUE(test::Logged("Usr:Overwrite=No"));
    EXPECT_TRUE(op.Done());
}

// A set name gets .set unless it already ends so in either case of letters. A geometry name has
// its last extension replaced: b.c.d becomes b.c.geo, and the dot in the folder a.d is not taken
// for one.
TEST(ToolDialogFileNames, SaveButtonsNameTheirFiles) {
    EXPECT_EQ(SetFileNameFor("/a/b"), "/a/b.set");
    EXPECT_EQ(SetFileNameFor("/a/b.SET"), "/a/b.SET");
    EXPECT_EQ(GeoFileNameFor("/a/b.txt"), "/a/b.geo");
    EXPECT_EQ(GeoFileNameFor("/a.d/b"), "/a.d/b.geo");
    EXPECT_EQ(GeoFileNameFor("/a/b.c.d"), "/a/b.c.geo");
}

TEST(ToolDialogOpen, AskedThroughItsWrapper) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(MrOk, {}, ToolDialogName).Then(MrCancel, {}, ToolDialogName);
    // The wrapper turns the operator's answer into a bool: MrOk is true and MrCancel false.
    EXPECT_TRUE(OpenToolDialog());
    EXPECT_FALSE(OpenToolDialog());
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].safeResult, MrCancel);
}

}  // namespace
}  // namespace tolvex
