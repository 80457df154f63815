/*
 * Turns a colour set into the concrete looks of controls: colours, bold flags, border widths,
 * button frames and picture names. Callers first choose an applier, directly or through the two
 * functions at the end that derive one from a label colour or a state text, then pass it with the
 * set to the look functions. The results are plain values; no widget is touched and no state is
 * kept between calls. A field left empty in a look is meaningful, since it tells the caller to
 * leave that property as the control has it.
 */
#include "lang/StyleLooks.h"

namespace tolvex {
namespace {

using F = CsField;

// Leaves the background absent, so labels styled through this alone keep the one they have.
ControlLook Text(const TColourSet& s, F text, F bold) {
    ControlLook l;
    l.text = CsValue(s, text);
    l.bold = CsFlag(s, bold);
    return l;
}

// All three fields have the same type, so the compiler won't catch a swapped order: background,
// then text, then bold.
ControlLook TextOn(const TColourSet& s, F background, F text, F bold) {
    ControlLook l = Text(s, text, bold);
    l.background = CsValue(s, background);
    return l;
}

}  // namespace

ControlLook LookOf(Applier applier, const TColourSet& s, int kind) {
    ControlLook l;
    switch (applier) {
    case Applier::FlatPanel:
        l.background = CsValue(s, F::PanelCol);
        l.highlight = CsValue(s, F::PanelHlCol);
        l.shadow = CsValue(s, F::PanelShCol);
        l.borderWidth = CsValue(s, F::PanelBordWidth);
        return l;
    case Applier::FlatGroupBox:
        l = TextOn(s, F::GrBoxCol, F::GrBoxTextCol, F::GrBoxBold);
        l.border = CsValue(s, F::GrBoxBordCol);
        l.borderWidth = CsValue(s, F::GrBoxBordWidth);
        return l;
    case Applier::DescLabel:
    case Applier::DescCheckBox:
    case Applier::DescRadioButton:
        return Text(s, F::LabDescCol, F::LabDescBold);
    case Applier::OkLabel:
        return Text(s, F::LabOkTextCol, F::LabOkTextBold);
    case Applier::ErrLabel:
        return Text(s, F::LabErrTextCol, F::LabErrTextBold);
    case Applier::AxisLabel:
    case Applier::AxisCheckBox:
    case Applier::AxisRadioButton:
        return Text(s, F::LabAxisCol, F::LabAxisBold);
    case Applier::NumLabel:
        return TextOn(s, F::LabNumBckCol, F::LabNumCol, F::LabNumBold);
    case Applier::Edit:
    case Applier::ComboBox:
        return TextOn(s, F::EditBckCol, F::EditTextCol, F::EditBold);
    // Differs from Edit in the background only; text colour and bold flag are shared, so changing
    // those fields affects both.
    case Applier::InputEdit:
        return TextOn(s, F::EditInputBckCol, F::EditTextCol, F::EditBold);
    case Applier::HelpMemo:
        return TextOn(s, F::HelpBckCol, F::HelpTextCol, F::HelpTextBold);
    case Applier::AxisValueLabel:
        // With a kind of 2, say, neither test matches and the text stays absent, while background
        // and bold below are still written.
        if (kind == 0) l.text = CsValue(s, F::AxisValText1LocCol);
        if (kind == 1) l.text = CsValue(s, F::AxisValText1GlobCol);
        l.background = CsValue(s, F::AxisValText1BckCol);
        l.bold = CsFlag(s, F::AxisValText1Bold);
        return l;
    case Applier::Counter:
        return TextOn(s, F::CounterBckCol, F::CounterTextCol, F::CounterTextBold);
    case Applier::Grid:
        l = TextOn(s, F::TabEditCol, F::TabTextCol, F::TabTextBold);
        l.fixed = CsValue(s, F::TabFixCol);
        return l;
    case Applier::ValueFrame:
        l.brush = CsValue(s, F::ValFrameBckCol);
        l.pen = CsValue(s, F::ValFramePenCol);
        return l;
    case Applier::ProgressBar:
        l.background = CsValue(s, F::PrgbarBackCol);
        l.element = CsValue(s, F::PrgbarValCol);
        l.border = CsValue(s, F::PrgbarBordCol);
        return l;
    // The button and display panel appliers end here with an empty look; their values come from
    // the button, frame and picture functions below.
    default:
        return l;
    }
}

// The fill is the same field as the counter label's background, so label and shape match.
ControlLook CounterShapeLook(const TColourSet& s) {
    ControlLook l;
    l.pen = CsValue(s, F::CounterFrameCol);
    l.brush = CsValue(s, F::CounterBckCol);
    return l;
}

ControlLook PageTabLook(const TColourSet& s, bool active) {
    ControlLook l;
    l.background = CsValue(s, active ? F::TabsActiveBckCol : F::TabsOtherBckCol);
    l.text = CsValue(s, active ? F::TabsActiveTextCol : F::TabsOtherTextCol);
    l.bold = CsFlag(s, active ? F::TabsActiveTextBold : F::TabsOtherTextBold);
    return l;
}

// A BtnBevel of 2 gives {true, 2, 0}; the shipped style's 0 gives {false, 0, 1}, so bevel and
// border never appear together.
PanelFrame ButtonFrame(const TColourSet& s) {
    const int bevel = CsValue(s, F::BtnBevel);
    if (bevel != 0) return {true, bevel, 0};
    return {false, 0, 1};
}

PanelFrame DisplayFrame() { return {false, 0, 0}; }

ButtonLook ButtonLookOf(Applier applier, const TColourSet& s) {
    switch (applier) {
    case Applier::OkButton:
        return {CsValue(s, F::OkBtnCol), CsValue(s, F::OkBtnTextCol), CsFlag(s, F::OkBtnTextBold)};
    case Applier::CancelButton:
        return {CsValue(s, F::CancBtnCol), CsValue(s, F::CancBtnTextCol), CsFlag(s, F::CancBtnTextBold)};
    case Applier::JogButton:
        return {CsValue(s, F::JogBtnCol), CsValue(s, F::JogBtnTextCol), CsFlag(s, F::JogBtnTextBold)};
    // Button and BackspaceButton both take the general button colours here.
    default:
        return {CsValue(s, F::BtnCol), CsValue(s, F::BtnTextCol), CsFlag(s, F::BtnTextBold)};
    }
}

// The order of the tests matters: OK and Cancel return before `file` is looked at, so a given file
// name or size has no effect on them.
std::string PictureNameOf(Applier applier, int width, int height, const std::string& file) {
    if (applier == Applier::OkButton) return "OkBtn88x33.bmp";
    if (applier == Applier::CancelButton) return "CancelBtn88x33.bmp";
    if (!file.empty()) return file;
    const char* base = applier == Applier::BackspaceButton ? "BacksBtn"
                       : applier == Applier::DisplayPanel  ? "Display"
                                                           : "Btn";
    // A BackspaceButton of 40 by 30 without a file gives "BacksBtn40x30.bmp".
    return base + std::to_string(width) + "x" + std::to_string(height) + ".bmp";
}

Applier LabelColourApplier(LabelColour colour) {
    switch (colour) {
    case LabelColour::Ok:
        return Applier::OkLabel;
    case LabelColour::Error:
        return Applier::ErrLabel;
    default:
        return Applier::NumLabel;
    }
}

// An empty text, or "OK" without the exclamation mark, therefore shows as an error.
Applier RefStateApplier(const std::string& text) {
    if (text == "N/A") return Applier::NumLabel;
    if (text == "OK!") return Applier::OkLabel;
    return Applier::ErrLabel;
}

}  // namespace tolvex
