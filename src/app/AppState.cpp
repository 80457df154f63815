#include "app/AppState.h"

namespace tolvex {

int UiMode = -1;

}  // namespace tolvex
