#include "cam/JobSetValues.h"

#include "cam/CamOps.h"

namespace tolvex {

TJobSetValues SetValues;

void ResetCamState() {
    SetValues = TJobSetValues{};
    TOpList = CamOpTable{};
}

}  // namespace tolvex
