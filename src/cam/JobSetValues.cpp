#include "cam/JobSetValues.h"
#include "cam/LayerView.h"

#include "cam/CamOps.h"
#include "cam/ToolTypes.h"
#include "cam/MillSetFile.h"
#include "config/Glob.h"

namespace tolvex {

TJobSetValues SetValues;

void SetValuesFromConfiguration() {
    SetValues.Rychloposuv = Glob.DefaultRychloposuv;
    SetValues.PrejezdNadMat = Glob.DefaultPrejezdNadMat;
    SetValues.PrejezdNadUpin = Glob.DefaultPrejezdNadUpin;
    SetValues.VyskaZapichRez = Glob.VzdalenostPriblizeni;
}

void ResetCamState() {
    SetValues = TJobSetValues{};
    TOpList = CamOpTable{};
    SetFileName.clear();
    ResetLayerView();
    // Every run of the program has the built-in catalogue from its start-up on.
    ToolTypes.clear();
    SetBuiltInToolTypes();
}

}  // namespace tolvex
