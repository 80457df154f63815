/*
 * Builds the style table for the tool, spindle, statistics and parameter dialogs, pairing the
 * named controls of each form with the applier, bitmap or colour field they are to get. Each form
 * has a builder that returns its entry by value; Named and StatsAxes generate control names that
 * follow a pattern, and irregular names are written out. ToolDialogEntries calls the builders
 * once, wraps some results in Growing and keeps the lot in a static vector that later calls share.
 * Names are plain strings, so a misspelt one still compiles.
 */
#include "lang/StyleEntries.h"

namespace tolvex {
namespace {

using A = Applier;
using F = CsField;


// A picture button whose holder and caption carry the panel's ending
// ("SbtnNewTool" -> "ImgNewTool", "LabNewTool").
StyledControl Named(const std::string& panel, const std::string& ending) {
    // Image and caption must share the ending exactly, including letter case. The panel name is
    // passed whole because its prefix varies: Sbtn, SBtn, Btn and BitBtn all occur below.
    return Btn(panel, "Img" + ending, "Lab" + ending);
}

// Labels and edits are swept with EveryOf, while group boxes, check boxes and radio buttons are
// listed one by one. A new check box on this form is therefore mentioned nowhere in the entry
// until its name is added to the list. Buttons are split by bitmap, since a Styled line takes one
// bitmap for all its buttons. BtnDelTab is spelled out because its image ends in DelTab and its
// caption in Deltab, which Named cannot produce.
FormEntry ToolDialogEntry() {
    return {"TToolDialog", 1, FormColour::Form,
            {Styled(A::FlatGroupBox,
                    Ctls({"GrBoxNastroj", "GrboxToolinfo", "GrBoxTechnologie", "GrBoxLaser", "GrBoxVyjezd",
                          "GrBoxChazeni", "GrBoxOfuk", "GrBoxOsaA", "GrBoxToolSpindle", "GrboxToolFeeds",
                          "GrBoxToolDepths", "GrBoxToolPlungeMetod", "GrBoxToolPlungeFeed", "GrBoxToolPlungeTang",
                          "GrBoxToolPlungeVert", "GrBoxToolPlungeSpiral", "GrBoxToollaser", "GrBoxToolCoolant",
                          "GrBoxToolAirBlow"})),
             EveryOf(A::DescLabel, Ctls({"LabInfo1", "LabInfo2"})),
             Styled(A::DescCheckBox,
                    Ctls({"ChBoxToolSpiralUpward", "ChBoxToolSpiralLeft", "ChBoxTgIn", "ChBoxTgOut", "ChBoxFromCenter",
                          "ChBoxToolLaser", "ChBoxToolCoolCross", "ChBoxToolofukuse", "ChBoxLayLaserUse",
                          "ChBoxLayNoRetreat", "ChBoxLayCoolCross", "ChBoxLayAirClearingUse"})),
             Styled(A::DescRadioButton,
                    Ctls({"RbtnToolVert", "RbtnToolTang", "RbtnToolRamp", "RbtnToolSpiral", "RbtnToolFeedpercent",
                          "RBtnLayRapidFeedRate", "RBtnLayPlungeRate", "RBtnLayCoolOff", "RBtnLayCoolAir",
                          "RBtnLayCoolLiquid", "RBtnLayCoolAerosol", "RBtnLayPassage", "RBtnPotvrzeni",
                          "RBtnLayObject"})),
             EveryOf(A::Edit, Ctls({"EditLayHloubkaRychloposuvem"})),
             Styled(A::ComboBox, {Ctl("CboxToolCoolantType")}), Styled(A::HelpMemo, {Ctl("MemoLayPozn")}),
             Styled(A::Grid, {Ctl("StrGridLayParam")}),
             Styled(A::Button,
                    {Named("SbtnToolApUnits", "ToolApUnits"), Named("SbtnToolAeUnits", "ToolAeUnits"),
                     Named("SbtnToolSpiralRadUnits", "ToolSpiralRadUnits")},
                    "Btn40x28.bmp"),
             OkLine(), CancelLine(),
             Styled(A::Button, {Btn("SbtnSaveset", "ImgSaveSet", "LabSaveSet"), Named("SbtnOpenSet", "OpenSet")},
                    "Btn88x33.bmp"),
             Styled(A::Button, {Named("SbtnSpolpar", "Spolpar")}, "Btn138x28.bmp"),
             Styled(A::Button,
                    {Named("BtnKonstPrirustek", "KonstPrirustek"), Btn("BtnDelTab", "ImgDelTab", "LabDeltab")},
                    "Btn136x23.bmp"),
             Styled(A::Button, {Named("BtnOtevriNastroj", "OtevriNastroj"), Named("BtnUlozNastroj", "UlozNastroj")},
                    "Btn73x33.bmp")}};
}

// The controls are all listed by name here, with no sweep, so labels and edits added to the form
// need adding here too. Letter case follows names such as newToolpanel and labother and should not
// be tidied on this side alone.
FormEntry NewToolDialogEntry() {
    return {"TNewToolDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("newToolpanel")}),
             Styled(A::FlatGroupBox, Ctls({"GrBoxToolLoc", "GrBoxToolLive", "GrBoxFeedSpeed"})),
             Styled(A::DescLabel, Ctls({"LabMagPos", "LabMaxLive", "LabToolLiveUnit", "LabWarn", "LabWarnUnit",
                                        "LabFeedOver", "LabSpindleOver", "labother", "LabWear"})),
             Styled(A::DescCheckBox, Ctls({"ChBoxRefTool", "ChBoxToolIsProbe"})),
             Styled(A::Edit, Ctls({"EditToolMaxLive", "EditToolWarnlive", "EditFeedOver", "EditSpindleOver",
                                   "EditToolOther", "EditWear"})),
             Styled(A::ComboBox, {Ctl("CboxToolmagPos")}),
             Styled(A::Button, {Named("SBtnToolManual", "ToolManual"), Named("SBtnToolAuto", "ToolAuto")},
                    "Btn95x40.bmp"),
             OkLine(), CancelLine()}};
}

FormEntry ToolMagDialogEntry() {
    // The legend shapes keep their own colours: they tell the grid's states.
    return {"TToolMagDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("ToolManPanel")}), Styled(A::FlatGroupBox, {Ctl("GRBoxWorkPoint")}),
             Styled(A::DescLabel, Ctls({"LabAktTool", "LabFreePos", "LabToolsUsed", "LabToolsman", "LabToolMagState",
                                        "LbToolmagStatus", "LabUse"})),
             Styled(A::DescCheckBox, Ctls({"ChBoxWorkPtUseX", "ChBoxWorkPtUseY", "ChBoxWorkPtUseZ"})),
             Styled(A::Grid, {Ctl("StrGRidToolNumPos")}), Styled(A::AxisLabel, Ctls({"LabX", "LabY", "LabZ"})),
             Styled(A::Button,
                    {Named("SbtnNewTool", "NewTool"), Named("SBtnDelTool", "DelTool"),
                     Btn("SBtnMeaAktTool", "ImgMeaTool", "LabMeaToolAkt"), Named("SBtnMeaToolAll", "MeaToolAll")},
                    "Btn95x40.bmp"),
             OkLine()}};
}

// This is the one entry in the table built on FormColour::Panel instead of FormColour::Form.
// LbToolsToMea appears in two DirectOf lines because each line sets one property: first the
// warning text colour, then the matching background. Change them as a pair, or text and background
// may come from different colour sets.
FormEntry ToolMeaDialogEntry() {
    return {"TToolMeaDialog", 1, FormColour::Panel,
            {Styled(A::Button,
                    {Named("SbtnAllTool", "AllTool"), Named("SbtnMagTool", "MagTool"),
                     Btn("SbtnmanTool", "ImgmanTool", "LabManTool")},
                    "Btn186x33.bmp"),
             CancelLine(), DirectOf(DirectProp::FontColour, F::LabInfoWarnTextCol, {Ctl("LbToolsToMea")}),
             DirectOf(DirectProp::Colour, F::LabInfoWarnBckCol, {Ctl("LbToolsToMea")})}};
}

// All five action buttons share one bitmap and so fit in one line. The OK button comes from
// OkLine, and there is no CancelLine.
FormEntry SpindleCheckDialogEntry() {
    return {"TSpindleCheckDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("SpindleCheckpanel")}),
             Styled(A::Button,
                    {Named("SbtnIgnoreSpinCheckErr", "IgnoreSpinCheckErr"), Named("SbtnMagControl", "MagControl"),
                     Named("SbtnSetSpindleEmpty", "SetSpindleEmpty"),
                     Btn("SbtnSetToolInSpindle", "ImgSetToolinSpindle", "LabSetToolinSpindle"),
                     Named("SbtnToolFree", "ToolFree")},
                    "Btn186x33.bmp"),
             OkLine()}};
}

FormEntry ViewDialogEntry() {
    // This line is made by hand: only its step is set, and it names no controls, unlike the lines
    // returned by Styled or DirectOf.
    EntryLine rows;
    rows.step = EntryStep::ViewRows;
    // The hand-made line goes into the same list as the others, between the memo and the OK line,
    // so it keeps a fixed place in the order.
    return {"TViewDialog", 1, FormColour::Form,
            {Styled(A::DescLabel, Ctls({"LabColor", "LabShow", "LabUse", "LabMat", "LabClamp", "LabDim", "LabOrig"})),
             Styled(A::HelpMemo, {Ctl("MemoViewDg")}), rows, OkLine(), CancelLine(),
             Styled(A::Button, {Named("SbtnSpolpar", "Spolpar")}, "Btn138x28.bmp")}};
}

// PanelSpolpar gets only its background from PanelCol through DirectOf; no panel applier is used
// for it.
FormEntry GenParamDialogEntry() {
    return {"TGenParamDialog", 1, FormColour::Form,
            {Styled(A::DescLabel, Ctls({"LabRapid", "LabRapidHeight", "LabClampHeight", "LabOriginNote",
                                        "LabStockNote", "LabMatNote", "LabGeneralNote", "LabDefSpeed",
                                        "LabDefSpeedNote", "LabDefSpindleRpm", "LabSpindleDelay", "LabApproachDist"})),
             Styled(A::Edit, Ctls({"EditRychloposuv", "EditVyskaMat", "EditVyskaUpin", "EditPocatekXY",
                                   "EditDefSpinDelay", "EditAproachDist", "EditRozmerPolotovaru", "EditMatPolotovaru",
                                   "EditDefaultPosuv", "EditDefaultOtacky", "EditPoznamka"})),
             OkLine(), CancelLine(), DirectOf(DirectProp::Colour, F::PanelCol, {Ctl("PanelSpolpar")})}};
}

// Two labels get a text and background pair each: LbOutIntr the warning colours, LabOutIntrCause
// the information colours. The three buttons are written with Btn because the letter case varies
// between image and caption, as in ImgoutIgnore and Laboutignore. There is no OkLine or
// CancelLine, so these three are the only buttons styled.
FormEntry OutRetryDialogEntry() {
    return {"TOutRetryDialog", 1, FormColour::Form,
            {Styled(A::Button,
                    {Btn("SbtnOutRetry", "ImgOutRetry", "LaboutRetry"),
                     Btn("SbtnOutIgnore", "ImgoutIgnore", "Laboutignore"), Btn("SbtnoutEnd", "ImgOutEnd", "LabOutEnd")},
                    "Btn186x33.bmp"),
             DirectOf(DirectProp::FontColour, F::LabInfoWarnTextCol, {Ctl("LbOutIntr")}),
             DirectOf(DirectProp::Colour, F::LabInfoWarnBckCol, {Ctl("LbOutIntr")}),
             DirectOf(DirectProp::FontColour, F::LabInfoTextCol, {Ctl("LabOutIntrCause")}),
             DirectOf(DirectProp::Colour, F::LabInfoBckCol, {Ctl("LabOutIntrCause")})}};
}

// The three buttons follow the common pattern after the BitBtn prefix: BitBtnAtcEnd goes with
// ImgAtcEnd and LabAtcEnd.
FormEntry AtcRetryDialogEntry() {
    return {"TAtcRetryDialog", 1, FormColour::Form,
            {Styled(A::DescLabel, Ctls({"LabTCheckInfo", "LabTCStartInfo", "LabAtcUnloadInfo", "LabAtcLoadInfo",
                                        "LabLenMeaInfo", "labAtcEndInfo"})),
             Styled(A::Button,
                    {Named("BitBtnAtcRetry", "AtcRetry"), Named("BitBtnAtcEnd", "AtcEnd"),
                     Named("BitBtnAtcExit", "AtcExit")},
                    "Btn186x33.bmp")}};
}

// Generates the control names for a stem that is repeated over four axes and three suffixes,
// twelve in all. StatsDialogEntry uses it for the stems Show and LabDist, so an axis or suffix
// added here changes both sets, and the form must have controls for each new name.
std::vector<StyledControl> StatsAxes(const std::string& stem) {
    std::vector<StyledControl> controls;
    // The suffix is the outer loop, so the four axes of one suffix stay together. Stem LabDist
    // with axis Y and suffix 3 gives LabDistY3.
    for (const char* suffix : {"", "2", "3"})
        for (const char* axis : {"X", "Y", "Z", "A"}) controls.push_back(Ctl(stem + axis + suffix));
    return controls;
}

FormEntry StatsDialogEntry() {
    // "Lb" labels show numbers; the six scale labels of the graphs keep the
    // colours the graphs give them.
    std::vector<StyledControl> panels = Ctls({"StatsPanelSys", "StatsPanelOut", "StatPanelAxis", "StatPanelRef",
                                              "StatsPanelSpindle", "StatsPanelTools", "StatsPanelIndepZ",
                                              "StatsPanelProbe"});
    // The Show controls are also styled as AxisRadioButton further down; adding them here gives
    // them the panel background as well. The list grows from 8 names to 20.
    for (const StyledControl& show : StatsAxes("Show")) panels.push_back(show);
    // The two EveryNamed lines use the same prefix with opposite flags, and the six names given
    // with NumLabel are the scale labels to be left alone. Value labels that start with Lab do not
    // match the prefix, so they are named in explicit lines after the sweeps. The zoom buttons
    // pass only panel and image, having no caption. LBoxTabs needs two DirectOf lines, one for
    // background and one for font, while ChListPChars gets a background only.
    return {"TStatsDialog", 1, FormColour::Form,
            {Styled(A::FlatGroupBox, Ctls({"GrBoxGraphDataRef", "GrBoxGraphdataSpin"})),
             EveryNamed(A::DescLabel, "Lb", true, Ctls({"Label1", "Label2", "Label3", "Label4", "Label5"})),
             Styled(A::Edit, {Ctl("EditFilter")}), Styled(A::Grid, Ctls({"StrGridToolsUse", "StrGridErrList"})),
             Styled(A::ValueFrame,
                    Ctls({"ShStatSysValFrame", "ShFrame1", "ShFrame2", "ShFrame3", "ShFrame4", "ShFrame5", "ShFrame6",
                          "ShFrame7", "ShFrame8", "ShAxisDistMmIp", "ShAxisDistMmIp2", "ShAxisDistMmIp3",
                          "ShAxisDistMIp", "ShAxisDistMIp2", "ShAxisDistMIp3", "ShAxisDistKmIp", "ShAxisDistKmIp2",
                          "ShAxisDistKmIp3", "ShRefKumDist", "ShRefKumDist2", "ShRefKumDist3", "ShRefErrCnt",
                          "ShRefErrCnt2", "ShRefErrCnt3", "ShRefGrafFrame", "ShSpindleValFrame",
                          "ShSpindleGraphFrame", "ShindepZ"})),
             EveryNamed(A::NumLabel, "Lb", false,
                        Ctls({"LbPos0", "LbPosLim", "LbSpdSetMax", "LbSpdSetMin", "LbSpdCalcMin", "LbSpdCalcmax"})),
             Styled(A::NumLabel, Ctls({"LabPcharDateVal", "LabPcharTimeVal", "LabPCharDVal", "LabPcharPtCntVal"})),
             Styled(A::AxisLabel, StatsAxes("LabDist")), Styled(A::OkLabel, Ctls({"LabDistmax", "LabDistMin"})),
             Styled(A::ErrLabel, Ctls({"LabMaxCumul", "LabMinCumul", "LabUseIndepZ"})),
             Styled(A::AxisRadioButton, StatsAxes("Show")), OkLine(),
             Styled(A::Button,
                    {Btn("SbtnSortTnum", "ImgSortTnum", "LabSortTNum"), Named("SbtnSortTc", "SortTc"),
                     Btn("SbtnSortmag", "ImgSortMag", "LabSortMag"), Named("SbtnSortMea", "SortMea")},
                    "Btn118x33.bmp"),
             Styled(A::Button, {Btn("SbtnProbeZoomIn", "ImgProbeZoomIn")}, "PlusBtn33x33.bmp"),
             Styled(A::Button, {Btn("SbtnProbeZoomout", "ImgProbeZoomOut")}, "MinusBtn33x33.bmp"),
             Styled(A::Button, {Named("SbtnDelGraph", "DelGraph")}, "Btn88x28.bmp"),
             DirectOf(DirectProp::Colour, F::PanelCol, panels),
             DirectOf(DirectProp::Colour, F::VertMnuBckCol, {Ctl("LBoxTabs")}),
             DirectOf(DirectProp::FontColour, F::VertMnuItemsCol, {Ctl("LBoxTabs")}),
             DirectOf(DirectProp::Colour, F::VertMnuBckCol, {Ctl("ChListPChars")})}};
}

// Both OK and Cancel are styled here, while TLengthDialog below has only OK.
FormEntry CorrectionDialogEntry() {
    return {"TCorrectionDialog", 1, FormColour::Form,
            {Styled(A::Grid, {Ctl("StrGridCorrection")}), OkLine(), CancelLine()}};
}

// Apart from the class name, this entry is the same as the one for TTimeDialog: the grids StrGrid
// and StrGridSum and an OK button.
FormEntry LengthDialogEntry() {
    return {"TLengthDialog", 1, FormColour::Form, {Styled(A::Grid, Ctls({"StrGrid", "StrGridSum"})), OkLine()}};
}

}  // namespace

// Returns a reference to the shared vector, so callers read it in place and cannot alter it
// through this reference.
const std::vector<FormEntry>& ToolDialogEntries() {
    // Growing is applied here and not inside the builders, so a builder alone does not show
    // whether its form gets it; five of the twelve do. When adding a form, decide that here as
    // well, because a builder left out of this list contributes nothing.
    static const std::vector<FormEntry> entries = {
        Growing(ToolDialogEntry()),         Growing(NewToolDialogEntry()), Growing(ToolMagDialogEntry()),
        ToolMeaDialogEntry(),               Growing(SpindleCheckDialogEntry()), ViewDialogEntry(),
        GenParamDialogEntry(),              OutRetryDialogEntry(),         AtcRetryDialogEntry(),
        Growing(StatsDialogEntry()),        LengthDialogEntry(),           CorrectionDialogEntry()};
    return entries;
}

}  // namespace tolvex
