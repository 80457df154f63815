/*
 * Builds the key tables of three dialogs, each tying a section of the language file to a form
 * class and its rows, and passes them to the form-key registry. The tables are static locals built
 * on the first call, so the pointers in the returned list stay good afterwards. Registration walks
 * that same list and then adds the editor's named text, which is a variable and not part of a
 * form.
 */
#include "job/program/JobLanguageKeys.h"

#include "job/program/GcodeEditor.h"
#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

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
    // Holds addresses of the tables above, so a new table must be static as well and be added
    // here, or RegisterJobLanguageKeys passes it by.
    static const std::vector<const FormKeyTable*> tables = {&dxf, &edit, &hp};
    return tables;
}

void RegisterJobLanguageKeys() {
    for (const FormKeyTable* t : JobLanguageKeys()) RegisterFormKeys(*t);
    // The name is the one in the edit table's Named row; the variable behind it is given here by
    // address.
    RegisterNamedText("StrEditGcodeDialog", &StrEditGcodeDialog);
}

}  // namespace tolvex
