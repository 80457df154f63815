/*
 * Builds the tables that tie six dialogs' language file sections to their form texts, and hands
 * them over for registration. The tables are built once, on the first call of DialogLanguageKeys,
 * and later calls return the same list. RegisterDialogLanguageKeys passes on each table and then
 * ties the named texts to the string variables that hold them.
 */
#include "dialogs/DialogLanguageKeys.h"

#include "dialogs/SmallDialogs.h"
#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

const std::vector<const FormKeyTable*>& DialogLanguageKeys() {
    static const FormKeyTable confirm{
        "[ConfirmDg]", "TConfirmDialog", {Form("ConfirmDialog"), Cap("BitBtnYes", {"LabOk"}), Cap("BitBtnNo", {"LabCancel"})}};
    static const FormKeyTable end{"[EndDg]",
                                  "TEndDialog",
                                  {Form("EndDialog"), Cap("LabOk"), Cap("LabNo", {"LabCancel"}), Cap("LabReturn"),
                                   Cap("LabInfo")}};
    static const FormKeyTable ignore{"[IgnoreDg]", "TFormIgnore", {Form("IgnoreDIalog"), Cap("BitBtnOK", {"SbtnOk"})}};
    static const FormKeyTable local{"[LocalDg]",
                                    "TLocalDialog",
                                    {Form("LocalDialog"), Cap("LabInfo1"), Cap("LabInfo2"), Cap("LabInfo3"),
                                     Cap("LabInfo4"), Cap("BitBtnOK", {"LabOk"}), Cap("BitBtnCancel", {"LabCancel"})}};
    static const FormKeyTable message{"[MessageDg]", "TMessageDialog", {Cap("BitBtn", {"LabCancel"}), Named("StrWarning"), Named("StrMsgCount")}};
    static const FormKeyTable time{"[TimeDg]",
                                   "TTimeDialog",
                                   {Form("TimeDialog"), Cap("BitBtnOK", {"SbtnOk"}), Named("StrToolLayer"),
                                    Named("StrTime"), Named("StrTotal")}};
    // The list holds bare addresses, so the tables above must be static: plain locals would be
    // gone on return and leave the pointers dangling.
    static const std::vector<const FormKeyTable*> tables = {&confirm, &end, &ignore, &local, &message, &time};
    return tables;
}

void RegisterDialogLanguageKeys() {
    for (const FormKeyTable* t : DialogLanguageKeys()) RegisterFormKeys(*t);
    // These names are the Named entries of the message and time tables, spelled the same; the
    // variable's address is passed, not its present text.
    RegisterNamedText("StrWarning", &StrWarning);
    RegisterNamedText("StrMsgCount", &StrMsgCount);
    RegisterNamedText("StrToolLayer", &StrToolLayer);
    RegisterNamedText("StrTime", &StrTime);
    RegisterNamedText("StrTotal", &StrTotal);
}

}  // namespace tolvex
