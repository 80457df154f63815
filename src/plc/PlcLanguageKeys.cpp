/*
 * Describes the texts of the event properties dialog as one table and registers that table and two
 * named texts with the language code.
 */
#include "plc/PlcLanguageKeys.h"

#include "lang/FormKeyRows.h"
#include "lang/NamedTexts.h"

namespace tolvex {

using namespace keyrows;

const std::vector<const FormKeyTable*>& PlcLanguageKeys() {
    static const FormKeyTable props{"[PlcEventPropDg]",
                                    "TPlcEventPropDialog",
                                    {Form("PlcEventPropDialog"), Cap("ChBoxRetry"), Cap("ChBoxIgnore"),
                                     Cap("ChBoxCtrlRepeat"), Cap("RGrQuit"), Named("StrPlcErrInterupt"),
                                     Named("StrPlcErrEnd")}};
    // The list holds a pointer to `props`, so both are static and stay valid after the return.
    static const std::vector<const FormKeyTable*> tables = {&props};
    return tables;
}

void RegisterPlcLanguageKeys() {
    for (const FormKeyTable* t : PlcLanguageKeys()) RegisterFormKeys(*t);
    RegisterNamedText("StrPlcErrInterupt", &StrPlcErrInterupt);
    RegisterNamedText("StrPlcErrEnd", &StrPlcErrEnd);
}

}  // namespace tolvex
