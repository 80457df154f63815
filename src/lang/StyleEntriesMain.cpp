/*
 * Builds the style entries for the main window and for a group of dialogs around it, such as the
 * job list, the presets and the interrupt dialog. Small helpers expand axis names, join control
 * lists and make special lines, and one builder per entry puts these together into a form entry.
 * MainWindowEntries collects the results once and hands out the same list on each call. The main
 * form has two entries, one for the work panels and one for the status bar, and they carry
 * different numbers. Within an entry the order of lines is part of the data, since some steps have
 * to follow the line they refine.
 */
#include "lang/StyleEntries.h"

namespace tolvex {
namespace {

using A = Applier;
using D = DirectProp;
using K = CsField;

// The four axis twins of a name ("LbMinX" .. "LbMinA").
std::vector<StyledControl> Axes(const std::string& prefix) {
    // The axis letter is appended to the prefix, so "LbMin" gives LbMinX, LbMinY, LbMinZ and
    // LbMinA, in that order. It suits controls whose names end in a capital axis letter and that
    // exist for all four axes; other names have to be listed by hand.
    std::vector<StyledControl> out;
    for (const char axis : {'X', 'Y', 'Z', 'A'}) out.push_back(Ctl(prefix + axis));
    return out;
}

// Puts several control lists end to end so that one line can cover them. Order is kept, an empty
// list adds nothing, and duplicates are not removed. The elements are copied, because the contents
// of an initializer list are const and cannot be moved from.
std::vector<StyledControl> Join(std::initializer_list<std::vector<StyledControl>> lists) {
    std::vector<StyledControl> out;
    for (const auto& l : lists) out.insert(out.end(), l.begin(), l.end());
    return out;
}

// An axis value line with its kind set. Kind 0 is used for the local and work positions and for
// the limits, kind 1 for the global and machine positions. Styled has no argument for the kind in
// the calls here, so it is set on the finished line.
EntryLine AxisValues(int kind, std::vector<StyledControl> controls) {
    EntryLine l = Styled(A::AxisValueLabel, std::move(controls));
    l.kind = kind;
    return l;
}

// A line that asks for a special step in place of a named applier. Just the step and the controls
// are filled in; the other fields keep the defaults of EntryLine, so whatever the step shows has
// to be worked out when the line is carried out.
EntryLine Step(EntryStep step, std::vector<StyledControl> controls) {
    EntryLine l;
    l.step = step;
    l.controls = std::move(controls);
    return l;
}

EntryLine Ok() { return OkLine(); }
EntryLine Cancel() { return CancelLine(); }

// The combo boxes are taken by kind with no exceptions, so the slot lists need not be named, and a
// combo box added to this dialog falls under the same line.
FormEntry InputLedCfgEntry() {
    return {"TInputLedCfgDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("PanelInputLedCfg")}),
             Styled(A::DescLabel, {Ctl("LabInputCnt"), Ctl("LabInputLedHeight"), Ctl("LabInputLedWidth")}),
             Styled(A::Edit, {Ctl("EditInputledHeight"), Ctl("EditInputledWidth")}),
             // CboxInputCnt and the 32 slot lists
             EveryOf(A::ComboBox), Ok(), Cancel()}};
}

FormEntry UsrPanelBtnCfgEntry() {
    return {"TTolvUsrPanelBtnCfgDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("Tolvusrbtnpanel")}),
             Styled(A::DescLabel, {Ctl("LabBtnCapt"), Ctl("LabBtnVal"), Ctl("LabBtnIco"), Ctl("LabBtnFunc")}),
             Styled(A::Edit, {Ctl("EditBtnCapt"), Ctl("EditBtnVal"), Ctl("EditBtnIco")}),
             DirectOf(D::Colour, K::VertMnuBckCol, {Ctl("LBoxUsrFunc")}),
             Styled(A::Button, {Btn("BitBtnPick2DDir", "ImgPick2DDir")}, "Btn33x33.bmp"), Ok(), Cancel()}};
}

FormEntry UsrPanelLineEntry() {
    return {"TTolvUsrPanelLineDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("TolvusrLinepanel")}),
             Styled(A::DescLabel, {Ctl("LabLineHeight"), Ctl("LabBtnSpace"), Ctl("LabBtnCnt")}),
             Styled(A::Edit, {Ctl("EditLineHeight"), Ctl("EditBtnSpace"), Ctl("EditBtnCnt")}), Ok(), Cancel()}};
}

// The work panels. The operator screen's labels, memo, grids and edit, the
// state line and the run panel's own buttons are not the entry's: they keep
// the colours their code gives them.
FormEntry MainWorkPanelsEntry() {
    // The view buttons and their pictures are two parallel lists matched by position, eight in
    // each. Insert, remove or reorder in both at once.
    const std::vector<StyledControl> views = {
        Btn("SbtnViewTop", "ImgBtnTop"),         Btn("SbtnViewLeft", "imgbtnleft"),
        Btn("SbtnViewFront", "ImgBtnFront"),     Btn("SbtnViewZoomIn", "ImgBtnZoomIn"),
        Btn("SbtnViewZoomout", "ImgBtnZoomOut"), Btn("SbtnViewlimits", "ImgbtnLimits"),
        Btn("SbtnViewobjects", "ImgBtnObjects"), Btn("SbtnViewToolView", "ImgBtnToolView")};
    // A plain array has no bounds check, and the loop below runs to the length of the button list.
    // A ninth button without a ninth picture would read past the end of this array.
    const char* const viewPictures[] = {"BtnTopView46x46.bmp",     "BtnLeftView46x46.bmp",   "BtnFrontView46x46.bmp",
                                        "BtnZoomInView46x46.bmp",  "BtnZoomOutView46x46.bmp", "BtnLimitsView46x46.bmp",
                                        "BtnAllObjView46x46.bmp",  "BtnToolView46x46.bmp"};
    // The lines are held in a local vector so that the view buttons can be appended before the
    // entry is made. Two pairs of similar names need care: LabRefStatX and its twins are axis
    // captions styled as labels, while RefStatX and its twins are the states handled by the
    // RefStates step. The number line covers 4 distances and 10 feed and spindle values, 14
    // controls. The warning shape and its label take four lines, since a DirectOf line sets one
    // property from one colour field.
    std::vector<EntryLine> lines = {
        Styled(A::FlatPanel, {Ctl("PanelSet"), Ctl("PanelInputLed"), Ctl("PanelMill"), Ctl("PanelFeed"),
                              Ctl("PanelSpindle")}),
        Styled(A::FlatGroupBox,
               {Ctl("GrBoxRefBod"), Ctl("GrBoxMinMax"), Ctl("GrBoxMachRefState"), Ctl("GrBoxFileOpen"),
                Ctl("GrBoxTolvUsrPanel"), Ctl("GrBoxCycleCounterIdle"), Ctl("GrBoxTolvFRO"), Ctl("GrBoxTolvSRO"),
                Ctl("GrBoxIntrs"), Ctl("GrBoxCycleStart"), Ctl("GrBoxOnLine"), Ctl("GrBoxView")}),
        Styled(A::DescLabel, {Ctl("LabLoc"), Ctl("LabGlob"), Ctl("LbLocGlob"), Ctl("LabRefState"), Ctl("LabRefDist"),
                              Ctl("LabCyclesDone"), Ctl("LabRunFeedPct"),
                              Ctl("LbIdleFeedUnit"), Ctl("LbIdleSpindlePct"), Ctl("LbIdleSpindleUnits"),
                              Ctl("LbIdleFeedPct"), Ctl("LabWarning"), Ctl("LbTool"), Ctl("LabRunFeed"), Ctl("LbRunFeedUnit"),
                              Ctl("LabRunSpindlePct"), Ctl("LabRunSpindle"), Ctl("LbRunSpindleUnits")}),
        Styled(A::AxisLabel, Join({Axes("LabRefPt"), Axes("LabMinmax"), Axes("LabRefStat")})),
        AxisValues(0, Join({Axes("LbRefBodLoc"), Axes("LbMin"), Axes("LbMax")})),
        AxisValues(1, Axes("LbRefBodGlob")),
        Styled(A::NumLabel, Join({Axes("RefDist"),
                                  {Ctl("LbIdlePosuvProc"), Ctl("LbIdlePosuv"), Ctl("LbIdleOtackyProc"),
                                   Ctl("LbIdleOtacky"), Ctl("LbRunPosuv"), Ctl("LbRunAktPosuv"), Ctl("LbRunOtacky"),
                                   Ctl("LbRunAktOtacky"), Ctl("LbRunPosuvProc"), Ctl("LbRunOtackyProc")}})),
        // after RefDistA: by the text each shows now
        Step(EntryStep::RefStates, Axes("RefStat")),
        Styled(A::Counter, {Btn("LabCycleCounter", "ShCycleCounter")}),
        DirectOf(D::Brush, K::IntrWarnShBrushOnCol, {Ctl("ShIntrWarn")}),
        DirectOf(D::Pen, K::IntrWarnShPenCol, {Ctl("ShIntrWarn")}),
        DirectOf(D::Colour, K::IntrWarnLabBckCol, {Ctl("LabIntr")}),
        DirectOf(D::FontColour, K::IntrWarnLabTextCol, {Ctl("LabIntr")}),
        Styled(A::ProgressBar,
               {Ctl("PrgbarRunFOver"), Ctl("PrgbarIdleFOver"), Ctl("PrgBarRunSover"), Ctl("PrgBarIdleSover")}),
        Styled(A::HelpMemo, {Ctl("MemoPozn")}),
        Styled(A::Grid, {Ctl("StringGrid1"), Ctl("StrGridInputLed")}),
        Styled(A::Button,
               {Btn("SbtnChangeLoc", "ImgChangeLoc", "LabChangeLoc"), Btn("SbtnChangeGlob", "ImgChangeGlob", "LabChangeGlob"),
                Btn("SBtnPanelOpen2D", "ImgPanelOpen2D", "LabPanelOpen2D"),
                Btn("SbtnPanelOpen3D", "ImgPanelOpen3D", "LabPanelOpen3D"),
                Btn("SbtnPanelSave2D", "ImgpanelSave2D", "LabpanelSave2D"),
                Btn("SbtnpanelEdit", "ImgPanelEdit", "LabPanelEdit")},
               "Btn88x28.bmp"),
        Styled(A::Button, {Btn("SBtnLocGlob", "ImgLocGlob", "LabLocGlob")}, "Btn138x28.bmp"),
        Styled(A::Button, {Btn("SbtnResetCycleCounter", "ImgResetCycleCounter", "LbResetCycleCounter")},
               "Btn58x28.bmp"),
        Styled(A::Button, {Btn("SbtnCycleStart", "ImgBtnCycleStart")}, "CycleStartBtn48x48.bmp"),
        Styled(A::Button, {Btn("SbtnSingleBlock", "ImgSingleBlock")}, "SingleBlockBtn48x48.bmp"),
        // right after it: the picture of the mode in force
        Step(EntryStep::SingleBlock, {Ctl("ImgSingleBlock")}),
        Styled(A::Button, {Btn("SBtnPosuvPlus", "ImgPosuvPlus"), Btn("SbtnOtackyPlus", "ImgOtackyPlus")},
               "PlusBtn33x33.bmp"),
        Styled(A::Button, {Btn("SBtnPosuvMinus", "ImgPosuvMinus"), Btn("SbtnOtackyMinus", "ImgOtackyMinus")},
               "MinusBtn33x33.bmp"),
    };
    // Each view button needs a line of its own because a line carries a single picture. With i =
    // 3, SbtnViewZoomIn is paired with BtnZoomInView46x46.bmp.
    for (size_t i = 0; i < views.size(); ++i) lines.push_back(Styled(A::Button, {views[i]}, viewPictures[i]));
    // The form colour is None here and in the status bar entry, whereas the dialogs in this list
    // ask for Form or Panel. The number 1 sets this entry apart from the status bar's, which has
    // the same class name and the number 2.
    return {"TMainForm", 1, FormColour::None, lines};
}

FormEntry PlasmaSetEntry() {
    return {"TPlasmaSetDialog", 1, FormColour::Form,
            {Styled(A::DescLabel, {Ctl("LabThcState"), Ctl("LabTorchState"), Ctl("LabThcVel"), Ctl("LabThcHeight"),
                                   Ctl("LabThcMax"), Ctl("LabThcMin")}),
             Styled(A::NumLabel,
                    {Ctl("LbTorchState"), Ctl("LbThcVel"), Ctl("LbThcheight"), Ctl("LbThcMax"), Ctl("LbThcMin")}),
             Styled(A::ValueFrame, {Ctl("ShThcGraph")}), Styled(A::Grid, {Ctl("StrGridPlasmaSet")}),
             Styled(A::FlatGroupBox, {Ctl("GrBoxPlasmaState"), Ctl("GrBoxPlasmaGraph")})}};
}

// Its four buttons are plain buttons with the OK, cancel and save pictures.
FormEntry PresetSelectEntry() {
    // The list box needs two lines, one for its background and one for the text of its items.
    // Delete and Cancel share one line because they use the same picture.
    return {"TPresetSelectDialog", 1, FormColour::Form,
            {DirectOf(D::Colour, K::VertMnuBckCol, {Ctl("LboxPresets")}),
             DirectOf(D::FontColour, K::VertMnuItemsCol, {Ctl("LboxPresets")}),
             Styled(A::Button, {Btn("SbtnSave", "ImgSave", "LabSave")}, "SaveBtn88x33.bmp"),
             Styled(A::Button, {Btn("SbtnDelete", "ImgDelete", "LabDelete"), Btn("SbtnCancel", "ImgCancel", "LabCancel")},
                    "CancelBtn88x33.bmp"),
             Styled(A::Button, {Btn("SbtnOk", "ImgOk", "LabOk")}, "OkBtn88x33.bmp")}};
}

// The status bar, in its order: the rows, the cells' bevels, the captions,
// the values, the cells' colours, the one-tool cell by the menu's state.
FormEntry MainStatusBarEntry() {
    // Adds the common start of the cell names before the axis letters are appended: cells("Wcs")
    // gives StatbarWcsX to StatbarWcsA. The captions and values in these cells use the spelling
    // WCS and MCS, so they are built with Axes directly.
    auto cells = [](const char* prefix) { return Axes(std::string("Statbar") + prefix); };
    // The time and angle cells, kept in one list because they are needed twice: for the bevels and
    // again for the colours.
    const std::vector<StyledControl> others = {Ctl("StatbarTime1"), Ctl("StatbarTime2"), Ctl("StatbarAnglePos1"),
                                               Ctl("StatBarAnglepos2")};
    EntryLine rowsColour = DirectOf(D::Colour, K::StatbarCol, {Ctl("StatbarHi"), Ctl("StatBarLo")});
    EntryLine rowsBevel = DirectOf(D::Bevel, K::StatbarBorderOut, {Ctl("StatbarHi"), Ctl("StatBarLo")});
    // Covers 4 + 4 axis cells, the 4 time and angle cells, the one-tool cell and the state cell,
    // 14 in all. The rows get the outer border field and these cells the inner one.
    EntryLine cellBevels = DirectOf(
        D::Bevel, K::StatbarBorderIn,
        Join({cells("Wcs"), cells("Mcs"), others, {Ctl("StatbarOneTool"), Ctl("StatbarState")}}));
    // The same 14 cells are coloured in three parts: 8 axis cells, then the one-tool cell through
    // its own step, then the 4 time and angle cells with the state cell. The one-tool cell is left
    // out of both plain colour lines because its look depends on a state; adding it to the last
    // line would paint over what the step has set.
    return {"TMainForm", 2, FormColour::None,
            {rowsColour, rowsBevel, cellBevels, Styled(A::DescLabel, {Ctl("LabStatWCS"), Ctl("LabStatMCS")}),
             Styled(A::AxisLabel, Join({Axes("StatbarWCSChar"), Axes("StatbarMCSChar")})),
             AxisValues(0, Axes("StatbarWCSPos")), AxisValues(1, Axes("StatbarMCSPos")),
             Styled(A::NumLabel, {Ctl("StatbarTimeVal1"), Ctl("StatbarTimeVal2"), Ctl("StatbarAnglePosVal1"),
                                  Ctl("StatBarAnglePosVal2")}),
             DirectOf(D::Colour, K::AxisValText1BckCol, Join({cells("Wcs"), cells("Mcs")})),
             Step(EntryStep::OneTool, {Ctl("StatbarOneTool")}),
             DirectOf(D::Colour, K::AxisValText1BckCol, Join({others, {Ctl("StatbarState")}}))}};
}

FormEntry NotesEntry() {
    return {"TNotesDialog", 1, FormColour::Form, {Styled(A::HelpMemo, {Ctl("MemoNotes")}), Ok()}};
}

FormEntry CtrlInputCheckEntry() {
    return {"TCtrlInputCheckDialog", 1, FormColour::Form,
            {Styled(A::Grid, {Ctl("StrGridVstupyCtrl")}), Styled(A::FlatPanel, {Ctl("CtrlInputCheckpanel")}),
             Styled(A::Button,
                    {Btn("BitBtnCtrlInputCheckPolSwap", "ImgCtrlInputCheckPolSwap", "LabCtrlInputCheckPolSwap"),
                     Btn("BitBtnCtrlInputCheckSetOff", "ImgCtrlInputCheckSetOff", "LabCtrlInputCheckSetOff"),
                     Btn("BitBtnCtrlInputCheckIgnore", "ImgCtrlInputCheckIgnore", "LabCtrlInputCheckIgnore")},
                    "Btn88x33.bmp")}};
}

// The form itself takes the Panel colour here, where the other dialogs of this list take Form.
FormEntry JobListEntry() {
    return {"TJobListdialog", 1, FormColour::Panel,
            {Styled(A::FlatPanel, {Ctl("PanelJobList")}), Styled(A::Grid, {Ctl("StrGridJobList")}),
             Styled(A::DescCheckBox, {Ctl("ChBoxFullPath")}),
             Styled(A::Button, {Btn("SbtnAddjob", "ImgAddjob")}, "PlusBtn33x33.bmp"),
             Styled(A::Button, {Btn("SbtnDelJob", "ImgDelJob")}, "MinusBtn33x33.bmp"),
             Styled(A::Button, {Btn("SbtnEditJob", "ImgEditJob")}, "CfgBtn33x33.bmp"),
             Styled(A::Button, {Btn("SbtnLoadJob", "ImgLoadJob")}, "OpenBtn33x33.bmp"),
             Styled(A::Button, {Btn("SbtnSavejob", "ImgSaveJob")}, "SaveBtn33x33.bmp"), Ok(), Cancel()}};
}

FormEntry NewJobEntry() {
    return {"TNewJobDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("panelNewjob")}),
             Styled(A::DescLabel, {Ctl("LabNewjobFile"), Ctl("LabNewJobPlc"), Ctl("LabCyclesCount")}),
             Styled(A::DescCheckBox, {Ctl("ChBoxFirstTc"), Ctl("ChBoxByOneTool"), Ctl("ChBoxShowNotes")}),
             Styled(A::Edit, {Ctl("EditJobFile"), Ctl("EditJobCycles")}), Styled(A::ComboBox, {Ctl("CboxJobPlc")}),
             Styled(A::Button, {Btn("SbtnPickFile", "ImgPickFile")}, "OpenBtn33x33.bmp"), Ok(), Cancel()}};
}

FormEntry IntrEntry() {
    std::vector<StyledControl> buttons;
    // Six buttons whose three names differ just in the prefix: "Park" gives BtnPark, ImgPark and
    // LabPark.
    for (const char* b : {"Exit", "Park", "Reference", "Cont", "Diag", "NewGlobZ"})
        buttons.push_back(Btn(std::string("Btn") + b, std::string("Img") + b, std::string("Lab") + b));
    // Added by hand because its caption is spelled LabMerpevnySens, with a small p, so the pattern
    // of the loop would give a different name.
    buttons.push_back(Btn("BtnMerPevnySens", "ImgMerPevnySens", "LabMerpevnySens"));
    std::vector<StyledControl> sensors;
    // Two groups of three axes make six labels, LbPohybSensX first and LbPevnySensZ last. Axes is
    // not used because it would also add names ending in A.
    for (const char* s : {"LbPohybSens", "LbPevnySens"})
        for (const char axis : {'X', 'Y', 'Z'}) sensors.push_back(Ctl(std::string(s) + axis));
    return {"TYarvilIntrDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("IntrPanel")}),
             DirectOf(D::FontColour, K::LabInfoTextCol, {Ctl("MemoPozn")}),
             DirectOf(D::Colour, K::LabInfoBckCol, {Ctl("MemoPozn")}),
             DirectOf(D::FontColour, K::LabInfoWarnTextCol, {Ctl("LbPricina")}),
             DirectOf(D::Colour, K::LabInfoWarnBckCol, {Ctl("LbPricina")}),
             Styled(A::DescLabel, {Ctl("LabInfo"), Ctl("LabSensMob"), Ctl("LabSensStat")}),
             Styled(A::AxisLabel, {Ctl("labInfoX"), Ctl("LabInfoY"), Ctl("LabInfoZ")}), AxisValues(1, sensors),
             Styled(A::Button, buttons, "Btn186x33.bmp")}};
}

}  // namespace

const std::vector<FormEntry>& MainWindowEntries() {
    // Built on the first call and shared afterwards, twelve entries in all. TMainForm appears
    // twice, fourth and seventh, so a search by class name alone that stops at the first hit would
    // miss the status bar.
    static const std::vector<FormEntry> entries = {
        InputLedCfgEntry(), UsrPanelBtnCfgEntry(), UsrPanelLineEntry(), MainWorkPanelsEntry(),
        PlasmaSetEntry(),   PresetSelectEntry(),   MainStatusBarEntry(), NotesEntry(),
        CtrlInputCheckEntry(), JobListEntry(),     NewJobEntry(),        IntrEntry()};
    return entries;
}

}  // namespace tolvex
