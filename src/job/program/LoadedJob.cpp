#include "job/program/LoadedJob.h"

namespace tolvex {

TLoadedJob LoadedJob;

}  // namespace tolvex
