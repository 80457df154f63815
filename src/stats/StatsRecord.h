#pragma once
#include <cstdint>

namespace tolvex {

// The statistics record; the history sizes come from the configuration file.
struct TRstatistic {
    uint8_t UseIndepZStat = 0;
    int32_t SpinSmpCnt = 0;
    int32_t RefSmpCnt = 0;
    int32_t Sens1SmpCnt = 0;
    int32_t Sens2SmpCnt = 0;
    int32_t ProbeSmpCnt = 0;
    int32_t IndepZSmpCnt = 0;
    int64_t PlcStart = 0;  // PLC event runs
    // Distance totals of every accepted move block, whole millimetres
    // (degrees for A of Ip1), per interpolator.
    int64_t DistX = 0, DistY = 0, DistZ = 0, DistA = 0;
    int64_t DistX2 = 0, DistY2 = 0, DistZ2 = 0, DistA2 = 0;
    int64_t DistX3 = 0, DistY3 = 0, DistZ3 = 0, DistA3 = 0;
};

extern TRstatistic Rstatistic;

}  // namespace tolvex
