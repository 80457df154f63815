#include "cam/CamReset.h"

#include "cam/CamOps.h"
#include "cam/JobSetValues.h"
#include "cam/LayerView.h"
#include "cam/MillSetFile.h"
#include "cam/ToolTypes.h"

namespace tolvex {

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
