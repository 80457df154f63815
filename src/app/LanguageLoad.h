#pragma once

namespace tolvex {

// The start-up's reading of the language file and, when there is one, of the
// translated help texts, from the program folder. A failure is logged by the
// reader and shown as message 342 followed by the file and the cause, or as
// message 343 (the help texts); the
// start-up goes on either way.
void LoadLanguage();

}  // namespace tolvex
