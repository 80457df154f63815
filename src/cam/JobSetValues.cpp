/*
 * Copies four configuration defaults into the job's shared set values; the texts and MatIndex keep
 * what they held.
 */
#include "cam/JobSetValues.h"

#include "config/Glob.h"

namespace tolvex {

TJobSetValues SetValues;

void SetValuesFromConfiguration() {
    SetValues.Rychloposuv = Glob.DefaultRychloposuv;
    SetValues.PrejezdNadMat = Glob.DefaultPrejezdNadMat;
    SetValues.PrejezdNadUpin = Glob.DefaultPrejezdNadUpin;
    SetValues.VyskaZapichRez = Glob.VzdalenostPriblizeni;
}

}  // namespace tolvex
