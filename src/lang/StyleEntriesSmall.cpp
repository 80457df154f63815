/*
 * Builds the style table for a group of small dialogs: for each form, its class name, its form
 * colour and a list of lines that pair an applier with the controls it is to dress. One builder
 * per form returns this data by value, and SmallDialogEntries gathers the results into a single
 * vector on its first call and hands out that same vector afterwards. Controls are referred to by
 * name strings, so the compiler cannot tell when a name here and a name on the form drift apart.
 * The builders share no state and can be edited independently.
 */
#include "lang/StyleEntries.h"

namespace tolvex {
namespace {

using A = Applier;
using F = CsField;


// Three buttons share two appliers: SbtnNo takes the cancel look, while SbtnYes and SbtnOk sit in
// one OkButton line and take the same look.
FormEntry TolvMsgDialogEntry() {
    // The warning label LabMsgWarn keeps the colours the message gives it.
    return {"TTolvMsgDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("PanelMsg")}), Styled(A::DescLabel, Ctls({"LabMsgText", "LabMsgCnt", "LabMsg"})),
             Styled(A::CancelButton, {Btn("SbtnNo", "ImgNo", "LabNo")}),
             Styled(A::OkButton, {Btn("SbtnYes", "ImgYes", "LabYes"), Btn("SbtnOk", "ImgOk", "LabOk")})}};
}

FormEntry AutoDetectDialogEntry() {
    return {"TAutoDetectDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("PanelAutoDetect")}),
             Styled(A::DescLabel, Ctls({"LabAutodetect", "LabDetectPort", "LabDetectbaud"}))}};
}

// A Styled line carries one applier for its whole control list, so panel, group box, labels and
// check boxes each need a line of their own.
FormEntry PlcEventPropDialogEntry() {
    return {"TPlcEventPropDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("PlcEventproppanel")}), Styled(A::FlatGroupBox, {Ctl("RGrQuit")}),
             Styled(A::DescLabel, Ctls({"LabEventProp", "LabAlwaysRun"})),
             Styled(A::DescCheckBox, Ctls({"ChBoxRetry", "ChBoxIgnore", "ChBoxCtrlRepeat", "ChBoxAlwaysRun"})),
             OkLine(), CancelLine()}};
}

FormEntry MessageDialogEntry() {
    // Its only button is called Cancel but closes the message like an OK.
    return {"TMessageDialog", 1, FormColour::Form,
            {Styled(A::HelpMemo, {Ctl("MemoMessage")}),
             Styled(A::OkButton, {Btn("SbtnCancel", "ImgCancel", "LabCancel")})}};
}

FormEntry ConfirmDialogEntry() { return {"TConfirmDialog", 1, FormColour::Form, {OkLine(), CancelLine()}}; }

// LabInfo1 to LabInfo4 go through DirectOf, which sets a single property from a colour field. They
// are given a font colour here and no label applier.
FormEntry LocalDialogEntry() {
    return {"TLocalDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("Localpanel")}), Styled(A::Grid, {Ctl("StrGrid")}),
             Styled(A::Button, {Btn("BtnNull", "ImgNull", "LabNull")}, "Btn88x28.bmp"), OkLine(), CancelLine(),
             DirectOf(DirectProp::FontColour, F::TextNormCol, Ctls({"LabInfo1", "LabInfo2", "LabInfo3", "LabInfo4"}))}};
}

FormEntry EndDialogEntry() {
    return {"TEndDialog", 1, FormColour::Form,
            {Styled(A::DescLabel, {Ctl("LabInfo")}),
             Styled(A::Button, {Btn("SbtnReturn", "ImgReturn", "LabReturn")}, "RepeatBtn138x33.bmp"), OkLine(),
             CancelLine()}};
}

FormEntry SetDialogEntry() {
    std::vector<StyledControl> keys;
    // The keys differ only in their ending, so "7" gives Sbtn7, Img7 and Lab7. The prefix must be
    // a std::string because two plain character pointers cannot be added.
    for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Dot", "SignSwitch"})
        keys.push_back(Btn(std::string("Sbtn") + k, std::string("Img") + k, std::string("Lab") + k));
    return {"TSetDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("KeypadPanel")}), Styled(A::InputEdit, {Ctl("EditSet")}),
             Styled(A::Button, keys, "Btn63x63.bmp"),
             Styled(A::DisplayPanel, {Btn("PanelDisp", "ImgDisp")}, "Display230x55.bmp"), OkLine(), CancelLine()}};
}

FormEntry SetTextDialogEntry() {
    // The caption labels keep the letter case the form was drawn with.
    std::vector<StyledControl> keys;
    // Thirty keys: the 26 letters and four signs that go by a word instead of a character.
    for (const char* k : {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D", "F", "G",
                          "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M", "Lin", "Dot", "Excl", "Quest"}) {
        const std::string key = k;
        // Only the caption departs from the pattern: "U" gives Labu, "D" gives labD, and "Q" falls
        // through to LabQ. Button and image names use the key unchanged.
        const std::string caption = key == "U" ? "Labu" : key == "D" ? "labD" : "Lab" + key;
        keys.push_back(Btn("Btn" + key, "Img" + key, caption));
    }
    // The bitmap belongs to the whole Styled line, so shift and space cannot join the letter keys,
    // which all use Btn63x63.bmp.
    return {"TSetTextDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("KeypadPanel")}),
             Styled(A::DescLabel, Ctls({"LabPol", "LabIntr", "LabAlm1", "LabAlm2", "LabCrit", "LabTest"})),
             Styled(A::ComboBox, Ctls({"CboxPol", "CboxIntr", "CboxAlm1", "CboxAlm2", "CboxCrit", "CboxTest"})),
             Styled(A::InputEdit, {Ctl("EditSet")}),
             Styled(A::DisplayPanel, {Btn("PanelDisp", "ImgDisp")}, "Display710x55.bmp"),
             Styled(A::Button, keys, "Btn63x63.bmp"),
             Styled(A::BackspaceButton, {Btn("BtnBackSpace", "ImgbackSpace")}, "BacksBtn88x33.bmp"),
             Styled(A::Button, {Btn("BtnShift", "ImgShift", "labShift")}, "Btn133x63.bmp"),
             Styled(A::Button, {Btn("BtnSpace", "ImgSpace")}, "Btn270x63.bmp"), OkLine(), CancelLine()}};
}

// Lab00 is a plain label on this form but a button caption in TDxfInputDialog, so a control name
// means something only together with its form class.
FormEntry HPInputDialogEntry() {
    return {"THPInputDialog", 1, FormColour::Form,
            {Styled(A::DescLabel, Ctls({"LabScale", "Lab00"})),
             Styled(A::DescRadioButton, Ctls({"ZachovatPolohu", "BottomLeft"})),
             Styled(A::Edit, Ctls({"EditXscale", "EditYscale"})),
             Styled(A::AxisLabel, Ctls({"LabScaleX", "LabScaleY"})), OkLine(), CancelLine(),
             DirectOf(DirectProp::Colour, F::PanelCol, Ctls({"HPinPanelGear", "HPinPanelWCS"}))}};
}

FormEntry FormIgnoreEntry() {
    return {"TFormIgnore", 1, FormColour::Form, {Styled(A::HelpMemo, {Ctl("MemoIgnore")}), OkLine()}};
}

FormEntry TimeDialogEntry() {
    return {"TTimeDialog", 1, FormColour::Form, {Styled(A::Grid, Ctls({"StrGrid", "StrGridSum"})), OkLine()}};
}

// The sweep over labels stands before the line that names the value labels. Keep that order: taken
// from top to bottom, the named ones end as NumLabel.
FormEntry ComStatDialogEntry() {
    return {"TComStatDialog", 1, FormColour::Form,
            {EveryOf(A::DescLabel),
             Styled(A::NumLabel,
                    Ctls({"LabLoad", "LabErrCnt", "LabRprCnt", "LabPacksCnt", "LabCmdSpd", "LabCharSpd", "LabPacksSpd",
                          "LabMaxLoadInfo", "LabGcodeSpd", "LabCharCmdSpd", "LabAktLoadInfo", "LabIndexComYKC",
                          "LabIndexComSW", "LabAktIntTimerBtn", "LabAktIntTimerDet", "LabAktIntTimerInt",
                          "LabAktIntTimerEna", "LabAktIntTimerInterval", "LabAktAioInResp1", "LabAktAioInResp2",
                          "LabAktAioInResp3", "LabAktPosResp1", "LabAktPosResp2", "LabAktPosResp3",
                          "LabAktAdetectTime"}))}};
}

FormEntry DxfInputDialogEntry() {
    return {"TDxfInputDialog", 1, FormColour::Form,
            {Styled(A::FlatGroupBox, {Ctl("GrBoxLocRefZero")}), Styled(A::DescCheckBox, {Ctl("ChBoxSaveOpt")}),
             Styled(A::Button, {Btn("Btn00", "Img00", "Lab00"), Btn("BtnBottomLeft", "ImgBottomleft", "LabBottomleft")},
                    "Btn186x33.bmp")}};
}

FormEntry EditGcodeDialogEntry() {
    return {"TEditGcodeDialog", 1, FormColour::Form,
            {Styled(A::HelpMemo, {Ctl("MemoCodeList")}), OkLine(), CancelLine(),
             Styled(A::Button, {Btn("SbtnReread", "ImgReread", "LabReread")}, "RepeatBtn138x33.bmp")}};
}

}  // namespace

// The builders are local to this file, so a new one reaches the rest of the program only when it
// is added to this list.
const std::vector<FormEntry>& SmallDialogEntries() {
    // A function-local static is initialised once, on the first call, even with several threads.
    // The returned reference therefore refers to the same vector on each call.
    static const std::vector<FormEntry> entries = {
        TolvMsgDialogEntry(), AutoDetectDialogEntry(), PlcEventPropDialogEntry(), MessageDialogEntry(),
        ConfirmDialogEntry(), LocalDialogEntry(),      EndDialogEntry(),          SetDialogEntry(),
        SetTextDialogEntry(), HPInputDialogEntry(),    FormIgnoreEntry(),         TimeDialogEntry(),
        ComStatDialogEntry(), Growing(DxfInputDialogEntry()), EditGcodeDialogEntry()};
    return entries;
}

}  // namespace tolvex
