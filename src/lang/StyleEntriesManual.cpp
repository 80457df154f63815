/*
 * Builds the style entries for the manual-operation dialogs: jogging, probing, drilling, the
 * hand-wheel panels, reference setting and positioning. The helpers at the top make the line forms
 * that recur, namely axis values of kind 1, bare pictures, items that depend on the A axis and the
 * big jog pad. One builder per dialog combines them into a form entry, and the three dialogs with
 * the big pad append its lines after their own. ManualDialogEntries gathers the entries on its
 * first call and returns the same list from then on. Control names are written exactly as each
 * form spells them, and their capitals vary from form to form.
 */
#include "lang/StyleEntries.h"

namespace tolvex {
namespace {

using A = Applier;

// StyleAxisValueLabel with kind 1: machine coordinates.
EntryLine Kind1(Applier applier, std::vector<StyledControl> controls) {
    // The list is taken by value and moved on, so a caller passing a temporary does not pay for a
    // copy of the names. The kind is set afterwards on the finished line.
    EntryLine l = Styled(applier, std::move(controls));
    l.kind = 1;
    return l;
}

// A picture put straight into its holder, without the button-picture switch.
// The axis and transfer buttons every probe parameter dialog has.
EntryLine ProbeMoveButtons() {
    // Five buttons in one line because they share a picture. The three probe parameter dialogs use
    // the same control names for them, so a change here reaches all three; a dialog with a
    // different spelling would need its own line.
    return Styled(A::Button,
                  {Btn("SbtnMeaX", "ImgMeaX", "LabMeaX"), Btn("SbtnMeaY", "ImgMeaY", "LabMeaY"),
                   Btn("SbtnMeaZ", "ImgMeaZ", "LabMeaZ"), Btn("SbtnSafeTransfer", "ImgSafeTransfer", "LabSafeTransfer"),
                   Btn("SbtnRapidTransfer", "ImgRapidTransfer", "LabRapidTransfer")},
                  "Btn118x33.bmp");
}

EntryLine Straight(const std::string& picture, std::vector<StyledControl> holders) {
    // Starts as an ordinary button line, which fills in the picture and the holders, and is then
    // changed over. The applier has to be cleared as well as the step set, otherwise the line
    // would still carry the button applier that this helper is meant to avoid.
    EntryLine l = Styled(A::Button, std::move(holders), picture);
    l.applier.reset();
    l.step = EntryStep::Picture;
    return l;
}

// The A-axis items of the manual panels: TextInactiveCol into `prop` while
// the A axis is not independent, otherwise the applier (or `prop` from `key`).
EntryLine AxisA(DirectProp prop, CsField key, std::vector<StyledControl> controls) {
    // This form is for items that take one colour field while the axis is in use. The property and
    // key stay in the line as DirectOf stored them; the step marks the line as one that depends on
    // the A axis.
    EntryLine l = DirectOf(prop, key, std::move(controls));
    l.step = EntryStep::AxisAOff;
    return l;
}

// The variant for items that have an applier for the normal case. It goes through the overload
// above, so the step and property are set in one place, and passes TextInactiveCol as the key; the
// applier and kind are then added. The compiler picks between the two by the type of the second
// argument, a colour field or an applier. The kind matters for axis values and is left at 0 for
// plain labels.
EntryLine AxisA(DirectProp prop, Applier applier, std::vector<StyledControl> controls, int kind = 0) {
    EntryLine l = AxisA(prop, CsField::TextInactiveCol, std::move(controls));
    l.applier = applier;
    l.kind = kind;
    return l;
}

// The big jog pad of the jog, probing and drilling panels: its panels carry
// the panel's word ("SBtnJogXPlus" .. "SBtnJogAminus", "SbtnJogStop"); the
// pictures and captions are the same on all three.
std::vector<EntryLine> BigJogPad(const std::string& word) {
    // Each row holds the ending of the button name, the picture control, the caption control and
    // the bitmap. The names are written out and not generated because their capitals are
    // irregular: the endings include XMinus but Aminus, and the picture controls ImgXminus but
    // ImgZMinus.
    static const char* const kDirs[8][4] = {{"XPlus", "ImgXplus", "LabXplus", "JogBtnXplus63x63.bmp"},
                                            {"XMinus", "ImgXminus", "LabXminus", "JogBtnXminus63x63.bmp"},
                                            {"YPlus", "ImgYplus", "LabYplus", "JogBtnYplus63x63.bmp"},
                                            {"YMinus", "ImgYminus", "LabYminus", "JogBtnYminus63x63.bmp"},
                                            {"ZPlus", "ImgZplus", "LabZplus", "JogBtnZplus63x63.bmp"},
                                            {"ZMinus", "ImgZMinus", "LabZminus", "JogBtnZminus63x63.bmp"},
                                            {"APlus", "ImgAplus", "LabAplus", "JogBtnAplus63x63.bmp"},
                                            {"Aminus", "ImgAminus", "LabAminus", "JogBtnAminus63x63.bmp"}};
    std::vector<EntryLine> lines;
    // One line per direction, since each has its own bitmap. With the word "Drill" the first row
    // gives the button SBtnDrillXPlus with ImgXplus, LabXplus and JogBtnXplus63x63.bmp. Only the
    // button name contains the word.
    for (const auto& d : kDirs) lines.push_back(Styled(A::JogButton, {Btn("SBtn" + word + d[0], d[1], d[2])}, d[3]));
    // The stop button is outside the table because it has no caption control and its name starts
    // with Sbtn, not SBtn. It brings the pad to nine lines.
    lines.push_back(Styled(A::JogButton, {Btn("Sbtn" + word + "Stop", "ImgStop")}, "JogBtnStop63x63.bmp"));
    return lines;
}

// Appends lines to an entry that already exists and keeps their order. The list is a private copy
// or a temporary, so its elements can be moved out without harm to the caller. The dialogs use it
// because a braced list cannot take in the result of BigJogPad among its own lines.
void AddLines(FormEntry& entry, std::vector<EntryLine> lines) {
    for (EntryLine& l : lines) entry.lines.push_back(std::move(l));
}

// A plain entry in which the controls are named one by one. The OK and cancel buttons come from
// the shared helpers, so their names and pictures are not repeated here.
FormEntry CalProbeDialogEntry() {
    return {"TCalProbeDialog",
            1,
            FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("CalProbePanel"), Ctl("CalProbeImgPanel")}),
             Styled(A::DescLabel, {Ctl("LabProbeCalColor"), Ctl("LabProbeCalName"), Ctl("LabProbeCalPtCnt"),
                                   Ctl("LabProbeCalDia"), Ctl("LabSpreadPassCnt")}),
             Styled(A::DescCheckBox, {Ctl("ChBoxSpread")}),
             Styled(A::Edit, {Ctl("EditName"), Ctl("EditPtNum"), Ctl("EditCalD"), Ctl("EditSpreadCnt")}),
             OkLine(),
             CancelLine()}};
}

FormEntry JogDialogEntry() {
    // The position panels are named more than once on purpose. The DisplayPanel line gives them
    // their picture, and later lines set their background. JogpanelposA is kept out of the plain
    // colour line and goes through AxisA, so that its background can follow the state of the A
    // axis; listing it in both would make the result depend on which line comes last. The A
    // position and its unit take the axis value applier with kind 1, the same kind as the X, Y and
    // Z values above, so the four rows match when the axis is in use.
    FormEntry e = {
        "TJogDialog",
        1,
        FormColour::Form,
        {Styled(A::FlatPanel, {Ctl("JogPanelKeys"), Ctl("Jogpanelout"), Ctl("JogpanelFeed"), Ctl("jogPanelSpindle"),
                               Ctl("Jogpanelpos")}),
         Styled(A::DescLabel, {Ctl("LabJogCool"), Ctl("LabJogBlow"), Ctl("LabJogLaser"), Ctl("labjogprobe"),
                               Ctl("LabJogFeed"), Ctl("LabJogSpindleSpeed"), Ctl("LabJogPos"), Ctl("LabJogRefBodSet")}),
         Kind1(A::AxisValueLabel, {Ctl("LabJogFeedSpd"), Ctl("LabJogFeedUnits"), Ctl("LabJogSpindleSpd"),
                                   Ctl("LabJogSpindleUnits"), Ctl("LabJogPosXUnit"), Ctl("LabJogPosYUnit"),
                                   Ctl("LabJogPosZUnit"), Ctl("JogPosX"), Ctl("JogPosY"), Ctl("JogPosZ")}),
         Styled(A::AxisLabel, {Ctl("LabJogFeedChar"), Ctl("LabJogSpindleChar"), Ctl("LabJogXChar"), Ctl("LabJogYChar"),
                               Ctl("LabJogZChar"), Ctl("LabJogAChar")}),
         Styled(A::Button,
                {Btn("SbtnjogStep1", "ImgStep1", "LabStep1"), Btn("SbtnJogStep2", "ImgStep2", "LabStep2"),
                 Btn("SbtnjogStep3", "ImgStep3", "LabStep3"), Btn("SbtnjogStep4", "ImgStep4", "LabStep4"),
                 Btn("SbtnjogStep5", "ImgStep5", "LabStep5"), Btn("SbtnjogStep6", "ImgStep6", "labStep6"),
                 Btn("SbtnChlaz", "ImgChlaz", "LabChlaz"), Btn("SbtnBlow", "ImgBlow", "LabBlow"),
                 Btn("SbtnLaser", "ImgLaser", "Lablaser"), Btn("SbtnSpin", "ImgSpin", "LabSpin")},
                "Btn63x63.bmp"),
         Styled(A::Button, {Btn("SbtnProbe", "ImgProbe")}, "ProbeBtn63x63.bmp"),
         Styled(A::Button,
                {Btn("SbtnFeedSet", "ImgJogFeedSet", "LabJogFeedSet"),
                 Btn("SbtnjogSpindleSet", "ImgjogSpindleSet", "LabJogSpindleSet"),
                 Btn("SbtnJogCoordSet", "ImgJogCoordSet", "LabJogCoordSet")},
                "Btn88x28.bmp"),
         Styled(A::Button,
                {Btn("SBtnJogSetRefBodX", "ImgRefX"), Btn("SBtnJogSetRefBodY", "ImgRefY"),
                 Btn("SBtnJogSetRefBodZ", "ImgrefZ"), Btn("SBtnJogSetRefBodA", "ImgRefA")},
                "RefBtn63x63.bmp"),
         Styled(A::DisplayPanel,
                {Btn("JogFeedValBck", "ImgF"), Btn("JogValSpindleBck", "ImgS"), Btn("JogPanelPosX", "ImgX"),
                 Btn("JogPanelPosY", "ImgY"), Btn("JogPanelposZ", "ImgZ"), Btn("JogpanelposA", "ImgA")},
                "Display327x55.bmp"),
         DirectOf(DirectProp::Colour, CsField::AxisValText1BckCol,
                  {Ctl("JogValSpindleBck"), Ctl("JogPanelPosX"), Ctl("JogPanelPosY"), Ctl("JogPanelposZ")}),
         AxisA(DirectProp::Colour, CsField::AxisValText1BckCol, {Ctl("JogpanelposA")}),
         AxisA(DirectProp::FontColour, A::AxisValueLabel, {Ctl("LabJogPosAUnit"), Ctl("JogPosA")}, 1)}};
    // Added last, so the nine pad lines follow the dialog's own lines. The word "Jog" must match
    // the middle part of the button names on this form, as in SBtnJogYMinus and SbtnJogStop.
    AddLines(e, BigJogPad("Jog"));
    return e;
}

FormEntry ProbeDialogEntry() {
    // The positions here are not styled by the axis value applier as in the jog dialog: the X, Y
    // and Z values and units get just their font colour, from AxisValText1GlobCol. The A value and
    // unit use the same field through AxisA, which keeps the rows alike while the axis is in use.
    // The letter of the A axis is likewise left out of the AxisLabel line and given to AxisA with
    // that applier. The start button and the four probe buttons stand in separate lines because
    // each has its own bitmap, while the six step buttons share one.
    FormEntry e = {
        "TProbeDialog",
        1,
        FormColour::Form,
        {Styled(A::FlatPanel,
                {Ctl("ProbePanelKeys"), Ctl("ProbepanelFunc"), Ctl("ProbePanelPos"), Ctl("ProbeStatepanel")}),
         Styled(A::DescLabel, {Ctl("LabProbePos"), Ctl("LabIrState"), Ctl("LabProbeState"), Ctl("LabStatbarProbeType"),
                               Ctl("labStatbarProbeState")}),
         Styled(A::Grid, {Ctl("StrGridprobePos")}),
         Styled(A::AxisLabel,
                {Ctl("LabProbeXChar"), Ctl("LabProbeYChar"), Ctl("LabProbeZChar"), Ctl("LabStatBarProbeOrder")}),
         Styled(A::Button, {Btn("SbtnProbeStart", "ImgProbeStart")}, "CycleStartBtn48x48.bmp"),
         Styled(A::Button,
                {Btn("SBtnProbeStep1", "ImgStep1", "LabStep1"), Btn("SBtnProbeStep2", "ImgStep2", "LabStep2"),
                 Btn("SBtnProbeStep3", "ImgStep3", "LabStep3"), Btn("SBtnProbeStep4", "ImgStep4", "LabStep4"),
                 Btn("SBtnProbeStep5", "ImgStep5", "LabStep5"), Btn("SBtnProbeStep6", "ImgStep6", "labStep6")},
                "Btn63x63.bmp"),
         Styled(A::Button, {Btn("SbtnProbe1", "ImgProbe1")}, "Probe1Btn63x63.bmp"),
         Styled(A::Button, {Btn("SBtnProbe3", "ImgProbe3")}, "Probe3Btn63x63.bmp"),
         Styled(A::Button, {Btn("SBtnProbe4", "ImgProbe4")}, "Probe4Btn63x63.bmp"),
         Styled(A::Button, {Btn("SbtnProbe0", "ImgProbe")}, "ProbeBtn63x63.bmp"),
         Styled(A::DisplayPanel,
                {Btn("ProbePanelPosX", "ImgX"), Btn("ProbePanelPosY", "ImgY"), Btn("ProbePanelPosZ", "ImgZ"),
                 Btn("ProbePanelPosA", "ImgA")},
                "Display327x55.bmp"),
         Styled(A::Button, {Btn("SBtnProbeCoordSet", "ImgProbeCoordSet", "LabProbeCoordSet")}, "Btn88x28.bmp"),
         DirectOf(DirectProp::FontColour, CsField::AxisValText1GlobCol,
                  {Ctl("LabProbePosXUnit"), Ctl("LabProbePosYUnit"), Ctl("LabProbePosZUnit"), Ctl("ProbePosX"),
                   Ctl("ProbePosY"), Ctl("ProbePosZ")}),
         DirectOf(DirectProp::Colour, CsField::StatbarCol, {Ctl("StBarProbeParam")}),
         DirectOf(DirectProp::Colour, CsField::AxisValText1BckCol,
                  {Ctl("StatbarprobeType"), Ctl("StatbarprobeOrder"), Ctl("StatBarProbeState")}),
         AxisA(DirectProp::FontColour, A::AxisLabel, {Ctl("LabProbeAChar")}),
         AxisA(DirectProp::FontColour, CsField::AxisValText1GlobCol, {Ctl("LabProbePosAUnit"), Ctl("ProbePosA")})}};
    // The pad's picture and caption names are the same as in the jog dialog. That does not clash,
    // because they belong to another form; the button names differ by the word "Probe".
    AddLines(e, BigJogPad("Probe"));
    return e;
}

FormEntry Probe1ParamDialogEntry() {
    // The two drawings are set with Straight and so do without the button applier. The seven small
    // selection buttons, three for the axis to start with and four for the corner, share one
    // bitmap and therefore one line. The two group boxes recur in the entries of the other two
    // probe parameter dialogs, but the panels differ in name and have to be listed per dialog.
    return {
        "TProbe1ParamDialog",
        1,
        FormColour::Form,
        {Straight("ImgProbeCornerSelect.bmp", {Ctl("ImgProbeCorner")}),
         Straight("ImgProbeCornerAxisSelect.bmp", {Ctl("ImgProbe")}),
         Styled(A::FlatPanel, {Ctl("Probe1PanelAxis"), Ctl("Probe1PanelCorner"), Ctl("Probe1panelPar")}),
         Styled(A::FlatGroupBox, {Ctl("GrBoxTransfer"), Ctl("GrBoxMeaAxis")}),
         Styled(A::DescLabel, {Ctl("LabFirstAxis"), Ctl("LabCorner"), Ctl("LabEdge"), Ctl("LabDepth")}),
         Styled(A::Edit, {Ctl("EditEdgeDist"), Ctl("EditDepth")}),
         ProbeMoveButtons(),
         Styled(A::Button,
                {Btn("SbtnZFirst", "ImgZFirst"), Btn("SbtnYFirst", "ImgYfirst"), Btn("SbtnXFirst", "ImgXfirst"),
                 Btn("SbtnLtTp", "ImgLtTp"), Btn("SbtnRtTp", "ImgRtTp"), Btn("SbtnRtBt", "ImgRtBt"),
                 Btn("SbtnLtBt", "ImgLtBt")},
                "ProbeSelBtn33x33.bmp"),
         OkLine(),
         CancelLine()}};
}

FormEntry Probe3ParamDialogEntry() {
    // ImgProbe also names the drawing in the other two probe parameter dialogs, each time with a
    // different bitmap, so the picture has to be chosen per entry. The five selection buttons,
    // four sides and the centre, use one shared bitmap without captions.
    return {"TProbe3ParamDialog",
            1,
            FormColour::Form,
            {Straight("ImgProbeCenterInSelect.bmp", {Ctl("ImgProbe")}),
             Styled(A::FlatPanel, {Ctl("Probepanelstart"), Ctl("Probe3PanelPar"), Ctl("Probe3panelopt")}),
             Styled(A::FlatGroupBox, {Ctl("GrBoxMeaAxis"), Ctl("GrBoxTransfer")}),
             Styled(A::DescLabel, {Ctl("LabOriginPoint"), Ctl("LabDepth"), Ctl("LabDia"), Ctl("LabEdge")}),
             Styled(A::Edit, {Ctl("EditDepth"), Ctl("EditDia"), Ctl("EditEdge")}),
             ProbeMoveButtons(),
             Styled(A::Button,
                    {Btn("SbtnTop", "ImgTop"), Btn("SbtnLt", "ImgLt"), Btn("SbtnRt", "ImgRt"), Btn("SbtnCen", "ImgCen"),
                     Btn("SbtnBot", "ImgBot")},
                    "ProbeSelBtn33x33.bmp"),
             OkLine(),
             CancelLine()}};
}

FormEntry Probe4ParamDialogEntry() {
    // Close to the entry before it, with two differences to keep in mind when editing both. There
    // is one more edit field, EditTravHeight, and the two panels are not given to the FlatPanel
    // applier: they take just their background, from PanelCol, in the last line. Merging the two
    // builders would have to preserve that.
    return {"TProbe4ParamDialog",
            1,
            FormColour::Form,
            {Straight("ImgProbeCenterOutSelect.bmp", {Ctl("ImgProbe")}),
             Styled(A::FlatGroupBox, {Ctl("GrBoxMeaAxis"), Ctl("GrBoxTransfer")}),
             Styled(A::DescLabel, {Ctl("LabOriginPoint"), Ctl("LabDepth"), Ctl("LabDia"), Ctl("LabEdge")}),
             Styled(A::Edit, {Ctl("EditDepth"), Ctl("EditDia"), Ctl("EditEdge"), Ctl("EditTravHeight")}),
             ProbeMoveButtons(),
             Styled(A::Button,
                    {Btn("SbtnTop", "ImgTop"), Btn("SbtnLt", "ImgLt"), Btn("SbtnRt", "ImgRt"), Btn("SbtnCen", "ImgCen"),
                     Btn("SbtnBot", "ImgBot")},
                    "ProbeSelBtn33x33.bmp"),
             OkLine(),
             CancelLine(),
             DirectOf(DirectProp::Colour, CsField::PanelCol, {Ctl("Probepanelstart"), Ctl("Probe4PanelPar")})}};
}

FormEntry DrillDialogEntry() {
    // The six value panels first get their display picture, and then a background colour in later
    // lines. Five of them are in the plain colour line together with the four cells of the
    // parameter bar; DrillPanelPosA is left to AxisA because its colour depends on the A axis. The
    // same split is made for the axis letters: X, Y and Z are in the AxisLabel line and A is in an
    // AxisA line. When a row is added or renamed, look for its panel, its letter, its value and
    // its unit, since each is in a different line.
    FormEntry e = {
        "TDrillDialog",
        1,
        FormColour::Form,
        {Styled(A::FlatPanel, {Ctl("DrillPanelKeys"), Ctl("Drillpanelpos"), Ctl("DrillPanelFunc"),
                               Ctl("DrillPanelSpindle"), Ctl("DrillpanelFeed")}),
         Styled(A::DescLabel,
                {Ctl("LabDrillRefBodSet"), Ctl("LabDrillPos"), Ctl("LabDrillSpindleSpeed"), Ctl("LabDrillFeed")}),
         Styled(A::AxisLabel, {Ctl("LabDrillXChar"), Ctl("LabDrillYChar"), Ctl("LabDrillZChar"),
                               Ctl("LabStatbarDrillType"), Ctl("LabStatbarDrillFeed"), Ctl("LabStatbarDrillDepth"),
                               Ctl("LabStatbarDrillEndHeight"), Ctl("LabDrillSpindleChar"), Ctl("LabDrillFeedChar")}),
         Kind1(A::AxisValueLabel,
               {Ctl("LabDrillPosXUnit"), Ctl("LabDrillPosYUnit"), Ctl("LabDrillPosZUnit"), Ctl("DrillPosX"),
                Ctl("DrillPosY"), Ctl("DrillPosZ"), Ctl("DrillPosA"), Ctl("LabDrillSpindleSpd"),
                Ctl("LabDrillSpindleUnits"), Ctl("LabDrillFeedSpd"), Ctl("LabDrillFeedUnits")}),
         Styled(A::Button, {Btn("SbtnDrillStart", "ImgDrillStart")}, "CycleStartBtn48x48.bmp"),
         Styled(A::DisplayPanel,
                {Btn("DrillPanelPosX", "ImgX"), Btn("DrillPanelPosY", "ImgY"), Btn("DrillPanelposZ", "ImgZ"),
                 Btn("DrillPanelPosA", "ImgA"), Btn("DrillValSpindleBck", "ImgS"), Btn("DrillFeedValBck", "ImgF")},
                "Display327x55.bmp"),
         Styled(A::Button,
                {Btn("SBtnDrillSetRefBodX", "ImgRefX"), Btn("SBtnDrillSetRefBodY", "ImgRefY"),
                 Btn("SBtnDrillSetRefBodZ", "ImgrefZ"), Btn("SBtnDrillSetRefBodA", "ImgRefA")},
                "RefBtn63x63.bmp"),
         Styled(A::Button,
                {Btn("SbtnDrillStep1", "ImgStep1", "LabStep1"), Btn("SbtnDrillStep2", "ImgStep2", "LabStep2"),
                 Btn("SbtnDrillStep3", "ImgStep3", "LabStep3"), Btn("SbtnDrillStep4", "ImgStep4", "LabStep4"),
                 Btn("SbtnDrillStep5", "ImgStep5", "LabStep5"), Btn("SbtnDrillStep6", "ImgStep6", "labStep6"),
                 Btn("SbtnSpin", "ImgSpin", "LabSpin")},
                "Btn63x63.bmp"),
         Styled(A::Button,
                {Btn("SbtnDrillCoordSet", "ImgDrillCoordSet", "LabDrillCoordSet"),
                 Btn("SbtnFeedSet", "ImgDrillFeedSet", "LabDrillFeedSet"),
                 Btn("SbtnDrillSpindleSet", "ImgDrillSpindleSet", "LabDrillSpindleSet")},
                "Btn88x28.bmp"),
         Styled(A::Button, {Btn("SbtnDrill1", "ImgDrill1")}, "Drill1Btn63x63.bmp"),
         Styled(A::Button, {Btn("SBtnDrill2", "ImgDrill2")}, "Drill2Btn63x63.bmp"),
         Styled(A::Button, {Btn("SBtnDrill3", "ImgDrill3")}, "Drill3Btn63x63.bmp"),
         Styled(A::Button, {Btn("SbtnDrill4", "ImgDrill4")}, "Drill4Btn63x63.bmp"),
         DirectOf(DirectProp::Colour, CsField::AxisValText1BckCol,
                  {Ctl("DrillPanelPosX"), Ctl("DrillPanelPosY"), Ctl("DrillPanelposZ"), Ctl("StatbarDrillType"),
                   Ctl("StatbarDrillFeed"), Ctl("StatBarDrillDepth"), Ctl("StatBarDrillEndHeight"),
                   Ctl("DrillValSpindleBck"), Ctl("DrillFeedValBck")}),
         DirectOf(DirectProp::Colour, CsField::StatbarCol, {Ctl("StBarDrillParam")}),
         AxisA(DirectProp::FontColour, A::AxisLabel, {Ctl("LabDrillAChar")}),
         AxisA(DirectProp::Colour, CsField::AxisValText1BckCol, {Ctl("DrillPanelPosA")}),
         AxisA(DirectProp::FontColour, CsField::AxisValText1GlobCol, {Ctl("LabDrillPosAUnit")})}};
    // With the word "Drill" the pad's buttons run from SBtnDrillXPlus to SBtnDrillAminus, followed
    // by SbtnDrillStop. They do not collide with SbtnDrill1 and the other three drilling buttons
    // above, whose names end in a digit.
    AddLines(e, BigJogPad("Drill"));
    return e;
}

FormEntry DrillParamDialogEntry() {
    // The four captioned buttons have one size and one picture, so a single line covers them even
    // though they fall into two pairs by name. No line here styles labels, so the entry gives the
    // captions of the edit fields no look of their own.
    return {"TDrillParamDialog",
            1,
            FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("DrillParPanel1"), Ctl("DrillParPanel2"), Ctl("DrillParPanel3")}),
             Styled(A::Edit, {Ctl("EditDrillTraverseZ"), Ctl("EditDrillSafeZ"), Ctl("EditDrillFirstDepth"),
                              Ctl("EditDrillIncrement"), Ctl("EditDrillDepth"), Ctl("EditDrillSpindleSpeed"),
                              Ctl("EditDrillFeed"), Ctl("EditDrillDwell")}),
             Styled(A::Button,
                    {Btn("SbtnEndRetract", "ImgEndRetract", "LabEndRetract"),
                     Btn("SbtnEndtraverse", "ImgEndtraverse", "LabEndTraverse"), Btn("SbtnMmS", "ImgMmS", "LabMms"),
                     Btn("SbtnMmOt", "ImgMmOt", "LabMmOt")},
                    "Btn118x33.bmp"),
             OkLine(),
             CancelLine()}};
}

FormEntry MpgRefBodSetEntry() {
    // Three different bitmap sizes meet in this dialog: the wide displays at 363x55, the
    // coordinate button at 88x28 and the five point buttons at 33x33, hence the separate lines.
    // The last four lines give the drawings their bitmaps. The right and left workpiece drawings
    // share one file, and so do the upper and lower ones, so replacing a file changes both
    // drawings of its pair.
    return {"TMpgRefBodSet",
            1,
            FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("RefbodSetPanelpos"), Ctl("RefBodSetpanelXYCorr"), Ctl("RefBodSetpanelZCorr")}),
             Styled(A::DescLabel,
                    {Ctl("LabToolCorrXY"), Ctl("LabToolCorrZ"), Ctl("LabToolDia"), Ctl("LabToolHeight"),
                     Ctl("LabRefbodSetPos"), Ctl("LabAktPos"), Ctl("RefBodsetpanelAkt"), Ctl("LabNewRefBod")}),
             Styled(A::DisplayPanel,
                    {Btn("refbodsetpanelAktpos", "ImgAktPos"), Btn("MpgpanelposY", "ImgRefBod"),
                     Btn("RefBodSetpanelnew", "ImgNewRef")},
                    "Display363x55.bmp"),
             Styled(A::Button, {Btn("SbtnMpgCoordSet", "ImgMpgCoordSet", "LabMpgCoordSet")}, "Btn88x28.bmp"),
             Styled(A::Button,
                    {Btn("SbtnUp", "ImgUp"), Btn("SbtnDn", "ImgDn"), Btn("SbtnLt", "ImgLt"), Btn("SbtnRt", "ImgRt"),
                     Btn("SbtnCen", "ImgCen")},
                    "PointSelBtn33x33.bmp"),
             OkLine(),
             CancelLine(),
             Styled(A::Button, {Btn("", "ImgEndMillXY")}, "ImgRefBodsetXY.bmp"),
             Styled(A::Button, {Btn("", "ImgEndMillZ")}, "ImgRefBodsetZ.bmp"),
             Styled(A::Button, {Btn("", "ImgWpRt"), Btn("", "ImgWpLt")}, "ImgWpRtLt.bmp"),
             Styled(A::Button, {Btn("", "ImgWpUp"), Btn("", "ImgWpDn")}, "ImgWpUpDn.bmp")}};
}

FormEntry MpgEntry() {
    // The displays are split over three lines by width: five at 327x55, the axis display at 55x55
    // and the step display at 111x55. AxisSwitch and StepSwitch are styled as axis labels together
    // with the letters. MpgpanelposY is the Y position panel here, but the same name also appears
    // in the reference-setting entry above with another picture control, so a search and replace
    // over the names must look at the class name too. The items of the A row stand in the three
    // AxisA lines at the end: letter, background, and value with unit.
    return {
        "TMpg",
        1,
        FormColour::Form,
        {Styled(A::FlatPanel, {Ctl("MpgPanelpos"), Ctl("MpgPanelSpindle"), Ctl("Mpgpanelouts")}),
         Styled(A::DescLabel, {Ctl("LabMpgPos"), Ctl("LabMpgRefBodSet"), Ctl("LabMpgSpindle"), Ctl("LabMpgAxis"),
                               Ctl("labMpgStep"), Ctl("LabMpgCoolant"), Ctl("LabMpgblow"), Ctl("LabMpgLaser")}),
         Styled(A::AxisLabel, {Ctl("LabMpgXchar"), Ctl("LabMpgYchar"), Ctl("LabMpgZchar"), Ctl("LabMpgSpindleChar"),
                               Ctl("AxisSwitch"), Ctl("StepSwitch")}),
         Kind1(A::AxisValueLabel, {Ctl("LabMpgPosXUnit"), Ctl("LabMpgPosYUnit"), Ctl("LabMpgPosZUnit"), Ctl("MpgPosX"),
                                   Ctl("MpgPosY"), Ctl("MpgPosZ"), Ctl("MpgSpinSpd"), Ctl("LabMpgSpindleUnits")}),
         Styled(A::DisplayPanel,
                {Btn("MpgPanelPosX", "ImgX"), Btn("MpgpanelposY", "ImgY"), Btn("MpgPanelposZ", "ImgZ"),
                 Btn("MpgpanelposA", "ImgA"), Btn("MpgValSpindleBck", "ImgS")},
                "Display327x55.bmp"),
         Styled(A::DisplayPanel, {Btn("MpgValAxis", "ImgAxis")}, "Display55x55.bmp"),
         Styled(A::DisplayPanel, {Btn("MpgValStep", "ImgStep")}, "Display111x55.bmp"),
         Styled(A::Button,
                {Btn("SBtnMpgSetRefBodX", "ImgRefX"), Btn("SBtnMpgSetRefBodY", "ImgRefY"),
                 Btn("SBtnMpgSetRefBodZ", "ImgrefZ"), Btn("SBtnMpgSetRefBodA", "ImgRefA")},
                "RefBtn63x63.bmp"),
         Styled(A::Button, {Btn("SbtnMpgCoordSet", "ImgMpgCoordSet", "LabMpgCoordSet")}, "Btn88x28.bmp"),
         Styled(A::Button,
                {Btn("SbtnSpin", "ImgSpin", "LabSpin"), Btn("SBtnChlaz", "ImgChlaz", "LabChlaz"),
                 Btn("SbtnBlow", "ImgBlow", "LabBlow"), Btn("Sbtnlaser", "ImgLaser", "Lablaser")},
                "Btn63x63.bmp"),
         AxisA(DirectProp::FontColour, A::AxisLabel, {Ctl("LabMpgAchar")}),
         AxisA(DirectProp::Colour, CsField::AxisValText1BckCol, {Ctl("MpgpanelposA")}),
         AxisA(DirectProp::FontColour, CsField::AxisValText1GlobCol, {Ctl("LabMpgPosAUnit"), Ctl("MpgPosA")})}};
}

FormEntry RefBodDialogEntry() {
    // This dialog has a small jog pad of its own and does not use BigJogPad: the bitmaps are
    // 33x33, the captions start with Lb, and the button names carry no panel word. As in the big
    // pad, each direction needs its own line for its bitmap, and the stop button comes last
    // without a caption. Near the end, the tool number is put together from two controls: LabTnum
    // takes the text colour of an edit field and the shape ShTnum its background through the
    // brush, so the two fields should be changed together. Labinfo takes the warning pair of
    // colours in the same way.
    return {"TRefBodDialog",
            1,
            FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("PanelRefBodAtc"), Ctl("PanelRefBodKeys"), Ctl("PanelRefBodFeed"),
                                   Ctl("PanelRefBodCoords"), Ctl("PanelRefBodSetStep"), Ctl("PanelRefBodToPosMea"),
                                   Ctl("PanelRefBodMpgJog"), Ctl("PanelRefBodCoordDrill")}),
             Styled(A::DescLabel, {Ctl("LabRefBod"), Ctl("LabMereni")}),
             Styled(A::AxisLabel,
                    {Ctl("LabX"), Ctl("LabY"), Ctl("LabZ"), Ctl("LabA"), Ctl("LabRefBodFeedUnit"), Ctl("LbFeed")}),
             Styled(A::NumLabel, {Ctl("LabRefBodFeedSpd")}),
             Styled(A::Button, {Btn("SBtnRefBodAktive", "ImgRefbodAktive"), Btn("SbtnmereniAktive", "ImgMereniAktive")},
                    "ActivePos28x28.bmp"),
             Styled(A::Button,
                    {Btn("SBtnElemKrok", "ImgElemKrok", "LbElemkrok"), Btn("SBtnSetina", "ImgSetina", "LbSetina"),
                     Btn("SBtnDesetina", "ImgDesetina", "LbDesetina"), Btn("SBtn1mm", "Img1mm", "Lb1mm"),
                     Btn("SBtn10mm", "Img10mm", "Lb10mm"), Btn("SBtnKont", "Imgkont", "Lbkont")},
                    "Btn62x28.bmp"),
             Styled(A::JogButton, {Btn("SbtnXplus", "ImgXplus", "LbXplus")}, "JogBtnXplus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnXMinus", "ImgXMinus", "LbXminus")}, "JogBtnXminus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnYplus", "ImgYplus", "LbYPlus")}, "JogBtnYplus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnYminus", "ImgYMinus", "LbYminus")}, "JogBtnYminus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnZPlus", "ImgZPlus", "LbZplus")}, "JogBtnZplus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnZMinus", "ImgZminus", "LbZminus")}, "JogBtnZminus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnAplus", "ImgAplus", "LbAplus")}, "JogBtnAplus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnAminus", "ImgAminus", "LbAminus")}, "JogBtnAminus33x33.bmp"),
             Styled(A::JogButton, {Btn("SbtnStop", "ImgStop")}, "StopBtn28x28.bmp"),
             Styled(A::Button,
                    {Btn("SbtnAtcControl", "ImgAtcControl", "LbAtcControl"),
                     Btn("SbtnNaPolohu", "ImgNaPolohu", "LbNaPolohu"), Btn("SbtnMereni", "ImgMereni", "LbMereni"),
                     Btn("SbtnMpg", "ImgMpg", "LbMpg"), Btn("SbtnJog", "ImgJog", "Lbjog")},
                    "Btn88x33.bmp"),
             Styled(A::Button, {Btn("SbtnCoordDrill", "ImgCoorddRILL", "LbCoordDrill")}, "Btn186x33.bmp"),
             OkLine(),
             CancelLine(),
             DirectOf(DirectProp::Colour, CsField::LabInfoWarnBckCol, {Ctl("Labinfo")}),
             DirectOf(DirectProp::FontColour, CsField::LabInfoWarnTextCol, {Ctl("Labinfo")}),
             DirectOf(DirectProp::FontColour, CsField::EditTextCol, {Ctl("LabTnum")}),
             DirectOf(DirectProp::Brush, CsField::EditBckCol, {Ctl("ShTnum")}),
             Styled(A::Button, {Btn("", "ImgRefTab")}, "ImgRefTab.bmp")}};
}

FormEntry RefQuestDialogEntry() {
    // The numbering of the labels does not follow their role. Lb1, Lb2, Lb4 and Lb5 are styled as
    // descriptions, while Lb3 and Lb6 to Lb9 are styled as numbers, so check the form before
    // moving a label from one list to the other. The form takes the Panel colour, and no panel is
    // listed.
    return {"TRefQuestDialog",
            1,
            FormColour::Panel,
            {Styled(A::DescLabel, {Ctl("Lb1"), Ctl("Lb2"), Ctl("Lb4"), Ctl("Lb5")}),
             Styled(A::NumLabel, {Ctl("Lb3"), Ctl("Lb6"), Ctl("Lb7"), Ctl("Lb8"), Ctl("Lb9")}),
             OkLine(),
             CancelLine()}};
}

FormEntry UsePosDialogEntry() {
    // Nearly everything here exists three times, with the endings Ip1 to Ip3 or a unit number,
    // which gives a quick check on the lists. There are 12 edits, 12 positions and 12 axis check
    // boxes (4 axes x 3), 21 labels and 21 buttons at 62x28 (7 kinds x 3), and 24 direction
    // buttons (8 directions x 3). The names are written out because the spelling changes between
    // the sets, as in SBtnElemKrokIp1 and SbtnElemkrokIp2. The direction buttons use the plain
    // button applier with one shared bitmap, which is why they fit in one line, unlike the jog
    // pads of the other dialogs.
    return {
        "TUsePosDialog",
        1,
        FormColour::Form,
        {Styled(A::FlatPanel, {Ctl("PanelIoIp1"), Ctl("PanelIoIp2"), Ctl("PanelIoIp3"), Ctl("PanelIoDio1"),
                               Ctl("PanelIoDio2"), Ctl("PanelIoDio3"), Ctl("PanelJogIp1"), Ctl("PanelStepIp1"),
                               Ctl("PanelMoveIp1"), Ctl("PanelJogIp2"), Ctl("PanelStepIp2"), Ctl("PanelMoveIp2"),
                               Ctl("PanelJogIp3"), Ctl("PanelStepIp3"), Ctl("PanelMoveIp3")}),
         Styled(A::DescLabel, {Ctl("LabIoIp1"),      Ctl("LabIoIp2"),      Ctl("LabIoIp3"),      Ctl("LabIoDio1"),
                               Ctl("LabIoDio2"),     Ctl("LabIoDio3"),     Ctl("LabJogPosIp1"),  Ctl("LabJogPosIp2"),
                               Ctl("LabJogPosIp3"),  Ctl("LabSpeedIp1"),   Ctl("LabSpeedIp2"),   Ctl("LabSpeedIp3"),
                               Ctl("LabUseAxisIp1"), Ctl("LabUseAxisIp2"), Ctl("LabUseAxisIp3"), Ctl("LabAxisPosIp1"),
                               Ctl("LabAxisPosIp2"), Ctl("LabAxisPosIp3"), Ctl("LabUseForIp1"),  Ctl("LabUseForIp2"),
                               Ctl("LabUseForIp3")}),
         Styled(A::Edit, {Ctl("EditPosXIp1"), Ctl("EditPosYIp1"), Ctl("EditPosZIp1"), Ctl("EditPosAIp1"),
                          Ctl("EditPosXIp2"), Ctl("EditPosYIp2"), Ctl("EditPosZIp2"), Ctl("EditPosAIp2"),
                          Ctl("EditPosXIp3"), Ctl("EditPosYIp3"), Ctl("EditPosZIp3"), Ctl("EditPosAIp3")}),
         Styled(A::ComboBox, {Ctl("CBoxUseForIp1"), Ctl("CBoxUseForIp2"), Ctl("CBoxUseForIp3")}),
         Styled(A::Grid, {Ctl("strGridInIp1"), Ctl("strGridInIp2"), Ctl("strGridInIp3"), Ctl("StrGridInDIO1"),
                          Ctl("strGridInDIO2"), Ctl("strGridInDIO3"), Ctl("StrGridOutIp1"), Ctl("StrGridOutIp2"),
                          Ctl("StrGridOutIp3"), Ctl("StrGridOutDIO1"), Ctl("StrGridOutDIO2"), Ctl("StrGridOutDIO3")}),
         Styled(A::NumLabel, {Ctl("LabXposIp1"), Ctl("LabYPosIp1"), Ctl("LabZPosIp1"), Ctl("LabAPosIp1"),
                              Ctl("LabXposIp2"), Ctl("LabYPosIp2"), Ctl("LabZPosIp2"), Ctl("LabAPosIp2"),
                              Ctl("LabXposIp3"), Ctl("LabYPosIp3"), Ctl("LabZPosIp3"), Ctl("LabAPosIp3")}),
         Styled(A::AxisCheckBox, {Ctl("ChBoxUseXIp1"), Ctl("ChBoxUseYIp1"), Ctl("ChBoxUseZIp1"), Ctl("ChBoxUseAIp1"),
                                  Ctl("ChBoxUseXIp2"), Ctl("ChBoxUseYIp2"), Ctl("ChBoxUseZIp2"), Ctl("ChBoxUseAIp2"),
                                  Ctl("ChBoxUseXIp3"), Ctl("ChBoxUseYIp3"), Ctl("ChBoxUseZIp3"), Ctl("ChBoxUseAIp3")}),
         Styled(A::Button,
                {Btn("SBtnElemKrokIp1", "ImgElemKrokIp1", "LbElemkrokIp1"),
                 Btn("SbtnElemkrokIp2", "ImgElemkrokIp2", "LbElemkrokIp2"),
                 Btn("SbtnElemKrokIp3", "ImgElemKrokIp3", "LbElemkrokIp3"),
                 Btn("SBtnSetinaIp1", "ImgSetinaIp1", "LbSetinaIp1"),
                 Btn("SbtnSetinaIp2", "ImgSetinaIp2", "LbSetinaIp2"),
                 Btn("SbtnSetinaIp3", "ImgSetinaIp3", "LbSetinaIp3"),
                 Btn("SBtnDesetinaIp1", "ImgDesetinaIp1", "LbDesetinaIp1"),
                 Btn("SbtnDesetinaIp2", "ImgDesetinaIp2", "LbDesetinaIp2"),
                 Btn("SbtnDesetinaIp3", "ImgDesetinaIp3", "LbDesetinaIp3"),
                 Btn("SBtn1mmIp1", "Img1mmIp1", "Lb1mmIp1"),
                 Btn("Sbtn1mmIp2", "Img1mmIp2", "Lb1mmIp2"),
                 Btn("Sbtn1mmIp3", "Img1mmIp3", "Lb1mmIp3"),
                 Btn("SBtn10mmIp1", "Img10mmIp1", "Lb10mmIp1"),
                 Btn("Sbtn10mmIp2", "Img10mmIp2", "Lb10mmIp2"),
                 Btn("Sbtn10mmIp3", "Img10mmIp3", "Lb10mmIp3"),
                 Btn("SBtnKontIp1", "ImgkontIp1", "LbkontIp1"),
                 Btn("SbtnKontIp2", "ImgKontIp2", "LbkontIp2"),
                 Btn("SbtnKontIp3", "ImgKontIp3", "LbkontIp3"),
                 Btn("SbtnUsePosIp1", "ImgUsePosIp1", "LabUsePosIp1"),
                 Btn("SbtnUsePosIp2", "ImgUsePosIp2", "LabUsePosIp2"),
                 Btn("SbtnUsePosIp3", "ImgUsePosIp3", "LabUsePosIp3")},
                "Btn62x28.bmp"),
         Styled(
             A::Button,
             {Btn("SbtnXPlusIp1", "ImgXplusIp1", "LbXPlusIp1"),    Btn("SbtnXplusIp2", "ImgXplusIp2", "LbXPlusIp2"),
              Btn("SbtnXplusIp3", "ImgXplusIp3", "LbXPlusIp3"),    Btn("SbtnXminusIp1", "ImgXminusIp1", "LbXminusIp1"),
              Btn("SbtnXminusIp2", "ImgXminusIp2", "LbXminusIp2"), Btn("SbtnXminusIp3", "ImgXminusIp3", "LbXminusIp3"),
              Btn("SbtnYPlusIp1", "ImgYplusIp1", "LbYPlusIp1"),    Btn("SbtnYplusIp2", "ImgYPlusIp2", "LbYPlusIp2"),
              Btn("SbtnYplusIp3", "ImgYPlusIp3", "LbYPlusIp3"),    Btn("SbtnYMinusIp1", "ImgYminusIp1", "LbYminusIp1"),
              Btn("SbtnYminusIp2", "ImgYMinusIp2", "LbYminusIp2"), Btn("SbtnYminusIp3", "ImgYMinusIp3", "LbYminusIp3"),
              Btn("SbtnZplusIp1", "ImgZplusIp1", "LbZplusIp1"),    Btn("SbtnZplusIp2", "ImgZplusIp2", "LbZplusIp2"),
              Btn("SbtnZplusIp3", "ImgZplusIp3", "LbZplusIp3"),    Btn("SbtnZminusIp1", "ImgZminusIp1", "LbZminusIp1"),
              Btn("SbtnZminusIp2", "ImgZminusIp2", "LbZminusIp2"), Btn("SbtnZminusIp3", "ImgZMinusIp3", "LbZminusIp3"),
              Btn("SbtnAplusIp1", "ImgAplusIp1", "LbAplusIp1"),    Btn("SbtnAplusIp2", "ImgAplusIp2", "LbAplusIp2"),
              Btn("SbtnAplusIp3", "ImgAplusIp3", "LbAplusIp3"),    Btn("SbtnAminusIp1", "ImgAminusIp1", "LbAminusIp1"),
              Btn("SbtnAminusIp2", "ImgAminusIp2", "LbAminusIp2"), Btn("SbtnAminusIp3", "ImgAminusIp3", "LbAminusIp3")},
             "Btn33x33.bmp"),
         OkLine(),
         CancelLine()}};
}
}  // namespace

const std::vector<FormEntry>& ManualDialogEntries() {
    // Thirteen entries, each with a different class name, made once on the first call and kept for
    // the rest of the run. A new manual dialog needs its builder above and a place in this list; a
    // builder that is not listed has no effect on the result.
    static const std::vector<FormEntry> entries = {CalProbeDialogEntry(),    JogDialogEntry(),
                                                   ProbeDialogEntry(),       Probe1ParamDialogEntry(),
                                                   Probe3ParamDialogEntry(), Probe4ParamDialogEntry(),
                                                   DrillDialogEntry(),       DrillParamDialogEntry(),
                                                   MpgRefBodSetEntry(),      MpgEntry(),
                                                   RefBodDialogEntry(),      RefQuestDialogEntry(),
                                                   UsePosDialogEntry()};
    // The caller receives a reference to the shared list and not a copy, so pointers to its
    // entries stay usable between calls.
    return entries;
}

}  // namespace tolvex
