/*
 * Builds the key tables of four dialogs and hands them to the language registry. Each table ties a
 * section name and a form class to the rows of keys for that section. Registration walks the
 * tables first, then binds the keys of free-standing strings to the variables that hold them. The
 * path length keys come from one list that feeds both steps.
 */
#include "job/readers/JobLanguageKeys.h"

#include "job/estimate/PathLengths.h"
#include "job/program/GcodeEditor.h"
#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

namespace {

// Pairs each key with the member it fills, as a pointer to member, so a row added here reaches
// both the table and the registration.
const std::pair<const char*, std::string TLengthTexts::*> kLengthTexts[] = {
    {"StrLayers", &TLengthTexts::StrLayers},         {"StrLengths", &TLengthTexts::StrLengths},
    {"StrEngages", &TLengthTexts::StrEngages},       {"StrWorkFeeds", &TLengthTexts::StrWorkFeeds},
    {"StrRapidFeeds", &TLengthTexts::StrRapidFeeds}, {"StrDwells", &TLengthTexts::StrDwells},
    {"StrSum", &TLengthTexts::StrSum},               {"StrLengthUnits", &TLengthTexts::StrLengthUnits},
    {"StrTimeUnits", &TLengthTexts::StrTimeUnits}};

}  // namespace

const std::vector<const FormKeyTable*>& JobLanguageKeys() {
    static const FormKeyTable dxf{"[DxfInDg]",
                                  "TDxfInputDialog",
                                  {Form("DxfInputDialog"), Cap("ChBoxGlobPlaneRapid"), Cap("LbLoc", {"GrBoxLocRefZero"}),
                                   Cap("RGroupPlane"), Cap("BtnBottomLeft", {"LabBottomleft"}), Cap("Btn00", {"Lab00"})}};
    static const FormKeyTable edit{"[EditGcodeDg]",
                                   "TEditGcodeDialog",
                                   {Cap("SBtnUse", {"LabOk"}), Cap("SBtnReRead", {"LabReread"}),
                                    Cap("SBtnCancel", {"LabCancel"}), Hint("HintSBtnUse", {"LabOk"}),
                                    Hint("HintSBtnReRead", {"LabReread"}), Hint("HintSBtnCancel", {"LabCancel"}),
                                    Named("StrEditGcodeDialog")}};
    static const FormKeyTable hp{"[HPInputDg]",
                                 "THPInputDialog",
                                 {Form("HPInputDialog"), Cap("LabScale"), Cap("LabScaleX"), Cap("LabScaleY"), Cap("Lab00"),
                                  Cap("ZachovatPolohu"), Cap("BottomLeft"), Cap("BitBtnOK", {"LabOk"}),
                                  Cap("BitBtnCancel", {"LabCancel"})}};
    // Built by a lambda because its last rows are appended from kLengthTexts, after the form and
    // button rows.
    static const FormKeyTable length = [] {
        FormKeyTable t{"[LengthDg]", "TLengthDialog", {Form("LengthDialog"), Cap("BitBtnOK", {"SbtnOk"})}};
        for (const auto& text : kLengthTexts) t.keys.push_back(Named(text.first));
        return t;
    }();
    // Holds addresses only: the tables are function statics, so the pointers stay valid after the
    // return.
    static const std::vector<const FormKeyTable*> tables = {&dxf, &edit, &hp, &length};
    return tables;
}

void RegisterJobLanguageKeys() {
    for (const FormKeyTable* t : JobLanguageKeys()) RegisterFormKeys(*t);
    // The key is spelled as in the edit table's Named row; renaming one means renaming both.
    RegisterNamedText("StrEditGcodeDialog", &StrEditGcodeDialog);
    // Applies the member pointer to the global LengthTexts, giving the address of that one string.
    for (const auto& [key, text] : kLengthTexts) RegisterNamedText(key, &(LengthTexts.*text));
}

}  // namespace tolvex
