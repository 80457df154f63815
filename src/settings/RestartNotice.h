#pragma once

namespace tolvex {

// The restart notice (message 60), shown only once the start-up is done.
void NeedRestart();

}  // namespace tolvex
