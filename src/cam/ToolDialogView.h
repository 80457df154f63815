#pragma once
#include <array>
#include <string>
#include <vector>

#include "cam/JobSetValues.h"
#include "config/ToolLayerRecord.h"

namespace tolvex {

// What the machining-parameters dialog shows, kept apart from its widgets so
// that every rule of the dialog runs without a window. The view is a row per
// thing shown (ToolShown), named for what it shows; the form maps each row to
// its control, copies what the operator can change (texts, checks, list
// index, grid cells) into the view before a handler and shows the whole view
// afterwards.

// A label's or an edit's colour from the visual style; Unchanged keeps the
// one the style gave the control.
enum class Paint { Unchanged, Desc, Err, EditText };

// The dialog's texts; the language file may replace them.
extern std::string StrToolDlgSetCaption;    // "Parametry obrábění: "
extern std::string StrToolDlgSetFilter;     // "Parametry obrábění"
extern std::string StrToolDlgGeoFilter;     // "Geometrie nástroje"
extern std::string StrToolDlgUnknownFeed;   // "?": a pass's plunge feed of -1
extern std::string StrToolDlgUnitMm;        // "(mm)"
extern std::string StrToolDlgUnitPct;       // "(%)"
extern std::string StrToolDlgUnitMmps;      // "(mm/s)"
extern std::string StrToolDlgUnitMmpmin;    // "(mm/min)"
extern std::string StrToolDlgNotAllowed;    // "---"
extern std::string StrToolDlgEdgeLength;    // "B - Délka břitu"
extern std::string StrToolDlgMaxDepth;      // "B - Max.hloubka" (tool type 6)
extern std::array<std::string, 4> StrToolDlgCoolants;

struct ShownState {
    std::string text;     // an edit's or a label's text, a button's caption
    bool checked = false; // check boxes and radio buttons
    bool enabled = true;
    bool visible = true;
    Paint paint = Paint::Unchanged;
    std::string picture;  // a picture control's file ("" keeps what it shows)
    int index = 0;        // a list's chosen item
    std::vector<std::string> items;  // a list's items
};

// What the dialog shows, one row each: an input and the label that captions
// it are rows of their own (the label's paint says whether the input reads).
enum class ToolShown : int {
    // The layer tabs, the tool pages, the plunge class tabs and their pictures.
    LayerTab, ToolPage, PlungeClassTab, TechPicture, ToolPicture, PlungePicture,
    // Page "Info/Geo": the tool's name, material and number, its geometry (each
    // input with the label that captions it) and its type.
    ToolName, ToolMaterial, ToolNumber, ToolNumberLabel, LowerDiameter, LowerDiameterLabel, CornerRadius, CornerRadiusLabel,
    TipAngle, TipAngleLabel, ToolHeight, ToolHeightLabel, UpperDiameter, UpperDiameterLabel, EdgeLength,
    EdgeLengthLabel, EdgeCount, EdgeCountLabel, ToolTypeName,
    // Page "RezPod": the cutting conditions and the milling direction.
    MaxSpindlePower, MaxSpindlePowerLabel, MaxSpindleSpeed, MaxSpindleSpeedLabel, SpindleSpeed,
    SpindleSpeedLabel, CuttingSpeed, CuttingSpeedLabel, FeedPerTooth, FeedPerToothLabel, FeedPerRev,
    FeedPerRevLabel, FeedRate, FeedRateLabel, CutDepth, CutDepthLabel, CutDepthUnit, CutWidth, CutWidthLabel,
    CutWidthUnit, MillBothWays, MillClimb, MillConventional,
    // The layer page: machining order, coolant, laser, air blow, retreat, note,
    // the pass grid's column captions and units.
    OrderByObject, OrderByPass, OrderByPassConfirmLast, SpindleRunDown, SpindleRunDownLabel, CoolantOff,
    CoolantAir, CoolantMist, CoolantLiquid, CoolantTime, CoolantTimeLabel, CoolantOnTraverse, LaserUse, LaserTime,
    LaserTimeLabel, AirBlowUse, AirBlowTime, AirBlowTimeLabel, AirBlowCount, AirBlowCountLabel, RetreatRapid, RetreatAtPlungeFeed, ClosedWithoutRetreat, LayerNote, DepthByRapid,
    DepthByRapidLabel, AngleA,
    LayerColour, GridPlungeUnit, GridFeedUnit, GridPassCaption, GridDepthCaption, GridPlungeCaption,
    GridFeedCaption, GridSpeedCaption,
    // Page "Zápich": the plunge methods, their groups and inputs.
    PlungeVertical, PlungeTangential, PlungeRamp, PlungeHelix, VerticalGroup, TangentialGroup, RampGroup, HelixGroup,
    PlungeFeedInPercent, PlungeFeedAsSpeed, PlungeFeed, RampAngle, RampAngleLabel, RampLength,
    RampLengthLabel, HelixPitch, HelixPitchLabel,
    HelixAngle, HelixAngleLabel, HelixD1, HelixD1Label, HelixD1Unit, HoleD2, HoleD2Label, HelixUpward,
    HelixLeftHanded, TangentRadius, TangentRadiusLabel, TangentAngle, TangentAngleLabel, TangentIn, TangentOut,
    TangentFromCentre,
    // Page "Výstupy": the outputs.
    OutLaser, OutLaserTime, OutLaserTimeLabel, OutCoolantType, OutCoolantTime,
    OutCoolantTimeLabel, OutCoolantOnTraverse, OutAirBlow, OutAirBlowCount, OutAirBlowCountLabel,
    OutAirBlowTime, OutAirBlowTimeLabel,
    Count
};
constexpr int ToolShownCount = static_cast<int>(ToolShown::Count);

constexpr int PassGridColumns = 5;  // pass number, depth, plunge feed, feed, speed
// The labels that caption the columns, as the language file may name them.
constexpr ToolShown PassGridCaptions[PassGridColumns] = {ToolShown::GridPassCaption, ToolShown::GridDepthCaption,
                                                         ToolShown::GridPlungeCaption, ToolShown::GridFeedCaption,
                                                         ToolShown::GridSpeedCaption};
using PassGridRow = std::array<std::string, PassGridColumns>;
using PassGrid = std::vector<PassGridRow>;

struct ToolDialogView {
    std::array<ShownState, ToolShownCount> shown;
    PassGrid grid = PassGrid(ToolPassCount);
    std::string caption;

    ShownState& operator[](ToolShown what) { return shown[static_cast<size_t>(what)]; }
    const ShownState& operator[](ToolShown what) const { return shown[static_cast<size_t>(what)]; }
    const std::string& Text(ToolShown what) const { return (*this)[what].text; }
    bool Checked(ToolShown what) const { return (*this)[what].checked; }
};

// The dialog between its events: the layer tab (0..63, layer tab + 1 shown),
// the plunge class of the plunge page (0..5) and the plunge method stored in
// that class when it was shown, and the layers as they were when the dialog
// opened (Cancel puts them back).
struct ToolDialogState {
    int tab = 0;
    int plungeClass = 0;
    int plungeMethod = 0;
    ToolDialogView view;
    std::vector<TRTool> layersBefore;
    TJobSetValues setValuesBefore;
    std::string setFileBefore;
    int feedUnitBefore = 0;  // a set file may switch the configuration's feed unit
    int Layer() const { return tab + 1; }
};

}  // namespace tolvex
