#include "cam/JobTechValues.h"

namespace tolvex {

long double VyskaZapichRez = 0;

}  // namespace tolvex
