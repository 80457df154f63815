#include "job/view/ViewState.h"

namespace tolvex {

TViewState ViewState;

}  // namespace tolvex
