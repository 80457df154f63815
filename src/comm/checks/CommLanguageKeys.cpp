/*
 * Builds the key table of the control-input check on first use and registers it with the language
 * keys. Both statics last for the whole run, so the returned reference and its pointer stay valid.
 */
#include "comm/checks/CommLanguageKeys.h"

#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

const std::vector<const FormKeyTable*>& CommLanguageKeys() {
    static const FormKeyTable check{"[CtrlInputCheckDg]",
                                    "TCtrlInputCheckDialog",
                                    {Form("CtrlInputCheckDialog"), Cap("BitBtnCtrlInputCheckPolSwap"),
                                     Cap("BitBtnCtrlInputCheckSetOff"), Cap("BitBtnCtrlInputCheckIgnore")}};
    static const std::vector<const FormKeyTable*> tables = {&check};
    return tables;
}

void RegisterCommLanguageKeys() {
    for (const FormKeyTable* t : CommLanguageKeys()) RegisterFormKeys(*t);
}

}  // namespace tolvex
