/*
 * Hands the dialog's caption table to RegisterFormKeys; the table is built on the first call of
 * StatsLanguageKeys and stays valid until program exit.
 */
#include "stats/StatsLanguageKeys.h"

#include "lang/FormKeyRows.h"

namespace tolvex {

using namespace keyrows;

const std::vector<const FormKeyTable*>& StatsLanguageKeys() {
    static const FormKeyTable stats{"[StatsDg]", "TStatsDialog", {Form("StatsDialog")}, true};
    static const std::vector<const FormKeyTable*> tables = {&stats};
    return tables;
}

void RegisterStatsLanguageKeys() {
    for (const FormKeyTable* t : StatsLanguageKeys()) RegisterFormKeys(*t);
}

}  // namespace tolvex
