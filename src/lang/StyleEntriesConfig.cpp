/*
 * Builds the style entries for the configuration dialog and the two analog-input dialogs opened
 * from it. An entry pairs a form class name and a form colour with a list of lines, and a line
 * ties controls, given by name, to an applier or to one colour field of the scheme. Nothing is
 * coloured here: the builders return descriptions, and ConfigDialogEntries keeps them in one list
 * for its callers. The configuration dialog mostly works by kind of control with named exceptions,
 * while the two smaller dialogs name their controls one by one. Line order matters in the first
 * entry, because broad lines come before lines that name some of the same controls again.
 */
#include "lang/StyleEntries.h"

namespace tolvex {
namespace {

using A = Applier;
using F = CsField;

// "AIO1In0" .. "AIO3In7": the analog inputs of the three AIO units (their
// bars PrBarAIO1In0 .. are every progress bar of the dialog).
std::vector<std::string> AnalogInputs() {
    // The endings come out unit by unit, with both loop bounds included, so there are 3 x 8 = 24
    // of them. AIO2In5, for example, sits at index (2 - 1) * 8 + 5 = 13. Units count from 1 but
    // inputs count from 0.
    std::vector<std::string> endings;
    for (int unit = 1; unit <= 3; ++unit)
        for (int input = 0; input <= 7; ++input)
            endings.push_back("AIO" + std::to_string(unit) + "In" + std::to_string(input));
    return endings;
}

// The buttons that share the 58x28 picture: 24 made from the analog-input endings plus the two
// event transfer buttons, 26 in total. They must all suit that one picture size, since the dialog
// entry passes this list to a single line with one bitmap.
std::vector<StyledControl> SmallButtons() {
    std::vector<StyledControl> buttons;
    // One ending yields the three names of a button: AIO1In0 gives SbtnCfgAIO1In0 for the button,
    // ImgCfgAIO1In0 for its picture and LabCfgAIO1In0 for its caption. An input whose controls
    // break this pattern would have to be added by hand, as the two buttons below are.
    for (const std::string& e : AnalogInputs()) buttons.push_back(Btn("SbtnCfg" + e, "ImgCfg" + e, "LabCfg" + e));
    buttons.push_back(Btn("SBtnPlcEventExport", "ImgPlcEventExport", "LabPlcEventExport"));
    buttons.push_back(Btn("SBtnPlcEventImport", "ImgPlcEventImport", "LabPlcEventImport"));
    return buttons;
}

// The dialog has several hundred controls: its entry styles them by kind,
// with the exceptions that keep their own look (labels and check boxes the
// pages colour by state, such as the test and microstep displays).
FormEntry ConfigDialogEntry() {
    // Broad lines stand first and narrower ones follow. ChBoxProbe1MeaX is not among the
    // exceptions of the check box line, so that line covers it too, and the later AxisCheckBox
    // line names it again; swapping the two would leave it with the general look. MemoEventScript
    // is instead excepted from the memo line and gets its text and background from two DirectOf
    // lines. The RGr radio groups need a place in both of their DirectOf lists, one for background
    // and one for text. Radio buttons are listed by name, so a new one must be added here.
    FormEntry e{"TYarvilConfigDialog", 1, FormColour::Form,
                {EveryOf(A::FlatPanel, {Ctl("CfgPanelAutoDetect")}),
                 // the radio groups are no group boxes of their own: they take the colours set below
                 EveryNamed(A::FlatGroupBox, "RGr", true),
                 EveryOf(A::DescLabel, Ctls({"LabFeedChange", "LabRpmChange", "Label20", "LabSensStatStart",
                                             "labInputTestNum", "LabYkc33MicrostepX", "LabYkc33MicrostepY",
                                             "LabYkc33MicrostepZ", "LabYkc33MicrostepA"})),
                 EveryOf(A::DescCheckBox,
                         Ctls({"ChBoxOverResetF",         "ChBoxOverResetS",         "ChBoxRapidFOver",
                               "ChBoxRefAfterMasterAxis", "ChBoxIndepZSetAnalog",    "ChBoxSenzStatUseA",
                               "ChBoxSenzStatUseZ",       "ChBoxSenzStatUseY",       "ChBoxSenzStatUseX",
                               "ChBoxSenzMobUseX",        "ChBoxSenzMobUseY",        "ChBoxSenzMobUseZ",
                               "ChBoxSenzMobUseA",        "ChBoxProbe3MeaX",         "ChBoxProbe3MeaY",
                               "ChBoxProbe3MeaZ",         "ChBoxProbe4MeaX",         "ChBoxProbe4MeaY",
                               "ChBoxProbe4MeaZ",         "ChBoxIoClampOnIdleOpen",  "ChBoxIoLubOnIdleOn",
                               "ChBoxIoLubOnWaitOn",      "ChBoxIoLubOnRunOn",       "ChBoxIoRotAxisLockOnIdleOpen",
                               "ChBoxIoSPindleCCWOnIdleOpen"})),
                 Styled(A::DescRadioButton,
                        Ctls({"RbtnMpg6", "RbtnMpg4", "RbtnMpgOff1", "RbtnMpgoff2", "RbtnCalOnStart", "RbtnCalOnTouch",
                              "RBtnNoSensor", "RBtnPohybSens", "RBtnPevnySens", "RBtnObaSens", "RBtnProbeNone",
                              "RBtnProbeMan", "RBtnProbeAuto", "RBtnIoIdleStateTest", "RBtnIoWaitStateTest",
                              "RBtnIoRunStateTest", "RBtnAtcStaticCorr", "RbtnAtcDynamicCorr"})),
                 EveryOf(A::Edit, {Ctl("EditTestOtackyCCW")}), EveryOf(A::ComboBox),
                 EveryOf(A::HelpMemo, {Ctl("MemoEventScript")}), EveryOf(A::Grid), EveryOf(A::ProgressBar),
                 Styled(A::AxisLabel,
                        Ctls({"LabIndepZPos", "LabIndepZScatter", "LabSnzX1", "LabSnzY1", "LabSnzZ1", "LabSnzA1",
                              "LabSnzX2", "LabSnzY2", "LabSnzZ2", "LabSnzA2", "LabT", "LabPmonTolX", "LabPmonTolY",
                              "LabPmonTolZ", "LabPmonTolA", "LabPmonResX", "LabPmonResY", "LabPmonResZ",
                              "LabPmonResA"})),
                 Styled(A::NumLabel,
                        Ctls({"LbIndepZPos", "LbIndepZScatter", "LabPlcEventsCount", "LabPlcVarsCount",
                              "LabPlcCmdsCount", "LabPlcMsgCount", "LabPlcMovesCount", "LabPlcCondsCount",
                              "LabPlcCasesCount", "LabPlcSleepCount", "LabPlcOutsCount", "LabPlcInputsCount",
                              "LabPlcAdrsCount", "labPlcCmdModesCount", "labPlcInsModesCount"})),
                 Styled(A::AxisCheckBox,
                        Ctls({"ChBoxProbe1MeaX",          "ChBoxProbe1MeaY",          "ChBoxProbe1MeaZ",
                              "ChBoxProbe2MeaX",          "ChBoxProbe2MeaY",          "ChBoxProbe2MeaZ",
                              "ChBoxIoOnIdleOpenDisabX",  "ChBoxIoOnIdleOpenDisabY",  "ChBoxIoOnIdleOpenDisabZ",
                              "ChBoxIoOnIdleOpenDisabA",  "ChBoxIoOnIdleOpenDisabX2", "ChBoxIoOnIdleOpenDisabY2",
                              "ChBoxIoOnIdleOpenDisabZ2", "ChBoxIoOnIdleOpenDisabA2", "ChBoxIoOnIdleOpenDisabX3",
                              "ChBoxIoOnIdleOpenDisabY3", "ChBoxIoOnIdleOpenDisabZ3", "ChBoxIoOnIdleOpenDisabA3",
                              "ChBoxPmonUseX",            "ChBoxPmonUseY",            "ChBoxPmonUseZ",
                              "ChBoxPmonUseA"})),
                 Styled(A::ValueFrame, {Ctl("ShPlcStat")}),
                 OkLine(), CancelLine(),
                 Styled(A::Button,
                        {Btn("BtnCteniCfg", "ImgCteniCfg"), Btn("BitBtnPick2DDir", "ImgPick2DDir"),
                         Btn("BitBtnPick3DDir", "ImgPick3DDir"), Btn("SbtnPlcEventListLoad", "ImgPlcEventListLoad")},
                        "OpenBtn33x33.bmp"),
                 Styled(A::Button,
                        {Btn("BtnZapisCfg", "ImgZapisCfg"), Btn("SBtnPlcEventListSave", "ImgPlcEventListSave")},
                        "SaveBtn33x33.bmp"),
                 Styled(A::Button, {Btn("BtnLock", "ImgLock")}, "LockOpenBtn33x33.bmp"),
                 Styled(A::Button,
                        {Btn("SbtnIndepZTest", "ImgIndepZTest", "LabIndepZTest"),
                         Btn("SbtnPlcTestEvent", "ImgPlcTestEvent", "LabPlcTestEvent")},
                        "WarnBtn78x28.bmp"),
                 Styled(A::Button, SmallButtons(), "Btn58x28.bmp"),
                 Styled(A::Button, {Btn("BtnAllPark", "ImgAllPark", "LabAllPark")}, "Btn138x28.bmp"),
                 Styled(A::Button,
                        {Btn("BtnNewPark", "ImgNewpark", "LabNewPark"),
                         Btn("SbtnPlcEventProp", "ImgPlcEventProp", "LabPlcEventProp")},
                        "Btn78x28.bmp"),
                 Styled(A::Button, {Btn("SbtnStyleDel", "ImgStyleDel", "LabStyleDel")}, "CancelBtn88x33.bmp"),
                 Styled(A::Button, {Btn("SbtnStyleSaveAs", "ImgStyleSaveAs", "LabStyleSaveAs")}, "SaveBtn88x28.bmp"),
                 Styled(A::Button, {Btn("SbtnInputLedCfg", "ImgInputLedCfg")}, "CfgBtn33x33.bmp"),
                 DirectOf(DirectProp::Colour, F::VertMnuBckCol, {Ctl("LboxTabs")}),
                 DirectOf(DirectProp::FontColour, F::VertMnuItemsCol, {Ctl("LboxTabs")}),
                 DirectOf(DirectProp::Colour, F::GrBoxCol, Ctls({"PanelGlCfg", "ScrollBox4"})),
                 DirectOf(DirectProp::Colour, F::GrBoxCol,
                          Ctls({"RGrIndepZMulCmd", "RGrPathMode", "RGrAtcDynToolPos"})),
                 DirectOf(DirectProp::FontColour, F::GrBoxTextCol,
                          Ctls({"RGrIndepZMulCmd", "RGrPathMode", "RGrAtcDynToolPos"})),
                 DirectOf(DirectProp::FontColour, F::TextNormCol, {Ctl("MemoEventScript")}),
                 DirectOf(DirectProp::Colour, F::TextNormBckCol, {Ctl("MemoEventScript")}),
                 DirectOf(DirectProp::Colour, F::VertMnuBckCol, Ctls({"LBoxEventList", "ListBoxStyles"}))}};
    // its pages come page by page
    return Growing(e);
}

// The analog-input set-up and its point dialog, opened from the dialog's
// analog page.
FormEntry AnaInCfgDialogEntry() {
    // Unlike the configuration dialog, this entry has no line by kind, so a control added to the
    // form stays out of the entry until its name is put in the matching list. The list box takes
    // its background from the same menu colour field as the lists of the configuration dialog. The
    // three point buttons are separate lines because a line carries one picture and each of them
    // has its own.
    return {"TAnaInCfgDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("AnaInCfgpanel")}),
             Styled(A::FlatGroupBox, Ctls({"GrBoxAnaInbasic", "GrBoxLinearize", "GrBoxAnaInTreshold"})),
             Styled(A::DescLabel,
                    Ctls({"LabAnaInName", "LabAnaInUnits", "LabAnainThrsOut", "LabAnaInThrsSel", "LabThresholdHi",
                          "LabThresholdLo", "LabAnaInthrsWinin", "LabAnaIn10V", "LabAnaIn0V", "LabAnaInVoltage",
                          "LbValMin", "LbValmax", "LabAnainValue", "LabVoltage", "LabValue", "LbVoltage", "LbValue",
                          "LabVoltageUnits", "LabValueUnits", "LabAnaInHyst", "LabAnaInMaxChange"})),
             Styled(A::DescCheckBox, {Ctl("ChBoxTest")}),
             Styled(A::Edit, Ctls({"EditAnaInName", "EditAnaInValueUnits", "EditAnaInThreshHi", "EditAnaInThreshLo",
                                   "EditAnaInHyst", "EditAnaInMaxChange"})),
             Styled(A::ComboBox, Ctls({"CBoxThreshOut", "CboxThreshSel", "CboxThreshWinIn", "CboxAInFunc"})),
             Styled(A::ValueFrame, {Ctl("ShAnaInGrFrame")}), OkLine(), CancelLine(),
             Styled(A::Button,
                    {Btn("SbtnSavepoints", "ImgSavepoints", "labSavePoints"),
                     Btn("SbtnLoadPoints", "ImgLoadpoints", "LabLoadPoints")},
                    "Btn73x33.bmp"),
             Styled(A::Button, {Btn("SbtnAddPt", "ImgAddPt")}, "PlusBtn33x33.bmp"),
             Styled(A::Button, {Btn("SbtnDelPt", "ImgDelPt")}, "MinusBtn33x33.bmp"),
             Styled(A::Button, {Btn("SbtnEditpt", "ImgEditPt")}, "CfgBtn33x33.bmp"),
             DirectOf(DirectProp::Colour, F::VertMnuBckCol, {Ctl("LBoxLinPoints")})}};
}

// LabAnaInVoltage also occurs in the analog-input set-up entry. The two are different controls on
// different forms, told apart by the class name of the entry, so renaming one must not touch the
// other.
FormEntry AnaInLinDialogEntry() {
    return {"TAnaInLinDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("AnaInLinPanel")}),
             Styled(A::DescLabel, Ctls({"LabAnaInVoltage", "LabAnaInValue", "LabAnaInVunits", "LabAnaInOutUnits"})),
             Styled(A::Edit, Ctls({"EditAnaInVoltage", "EditAnainValue"})), OkLine(), CancelLine()}};
}

}  // namespace

// Callers get a reference to one shared list that stays valid until the program ends its static
// objects, so there is no need to copy it, and it cannot be changed through this reference.
const std::vector<FormEntry>& ConfigDialogEntries() {
    // The list is built on the first call and reused afterwards; the language guarantees that this
    // happens once even when threads arrive together. ConfigDialogEntry has already passed its own
    // entry through Growing, so just the other two are wrapped here.
    static const std::vector<FormEntry> entries = {ConfigDialogEntry(), Growing(AnaInCfgDialogEntry()),
                                                   Growing(AnaInLinDialogEntry())};
    return entries;
}

}  // namespace tolvex
