#include "machine/IndepZState.h"

namespace tolvex {

long double IndepZCalPos = 0;
long double IndepZHeightMax = 0;
long double IndepZHeightMin = 0;

}  // namespace tolvex
