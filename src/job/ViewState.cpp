#include "job/ViewState.h"

namespace tolvex {

TViewState ViewState;

}  // namespace tolvex
