#include "lang/StyleEntries.h"

namespace tolvex {
namespace {

using A = Applier;

FormEntry ConfirmDialogEntry() {
    return {"TConfirmDialog", 1, FormColour::Form,
            {Styled(A::OkButton, {Btn("SbtnOk", "ImgOk", "LabOk")}),
             Styled(A::CancelButton, {Btn("SbtnCancel", "ImgCancel", "LabCancel")})}};
}

FormEntry SetDialogEntry() {
    std::vector<StyledControl> keys;
    for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Dot", "SignSwitch"})
        keys.push_back(Btn(std::string("Sbtn") + k, std::string("Img") + k, std::string("Lab") + k));
    return {"TSetDialog", 1, FormColour::Form,
            {Styled(A::FlatPanel, {Ctl("KeypadPanel")}), Styled(A::InputEdit, {Ctl("EditSet")}),
             Styled(A::Button, keys, "Btn63x63.bmp"),
             Styled(A::DisplayPanel, {Btn("PanelDisp", "ImgDisp")}, "Display230x55.bmp"),
             Styled(A::OkButton, {Btn("SbtnOk", "ImgOk", "LabOk")}),
             Styled(A::CancelButton, {Btn("SbtnCancel", "ImgCancel", "LabCancel")})}};
}

}  // namespace

const std::vector<FormEntry>& SmallDialogEntries() {
    static const std::vector<FormEntry> entries = {ConfirmDialogEntry(), SetDialogEntry()};
    return entries;
}

}  // namespace tolvex
