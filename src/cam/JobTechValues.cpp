#include "cam/JobTechValues.h"

namespace tolvex {

long double VyskaZapichRez = 0;
long double Rychloposuv = 0;
std::string VelUnit;

}  // namespace tolvex
