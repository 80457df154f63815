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
};

extern TRstatistic Rstatistic;

}  // namespace tolvex
