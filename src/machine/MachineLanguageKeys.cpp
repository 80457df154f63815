/*
 * Builds the language-key table of the output retry dialog once and hands it to the form-key
 * registry.
 */
#include "machine/MachineLanguageKeys.h"

#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

const std::vector<const FormKeyTable*>& MachineLanguageKeys() {
    // Static because the list below stores its address, which must stay valid after the return.
    static const FormKeyTable retry{
        "[OutRetryDg]", "TOutRetryDialog", {Cap("SbtnOutRetry"), Cap("SbtnOutIgnore"), Cap("SbtnOutEnd")}};
    static const std::vector<const FormKeyTable*> tables = {&retry};
    return tables;
}

void RegisterMachineLanguageKeys() {
    for (const FormKeyTable* t : MachineLanguageKeys()) RegisterFormKeys(*t);
}

}  // namespace tolvex
