#pragma once
#include <string>

namespace tolvex {

// The forms' side of the language file's form sections: the core tells a
// caption, hint or menu caption through the display target FormTextTarget
// (lang/FormTextKeys.h); every form of the named class that exists takes it.
// Controls are found by name in any case of a..z, as the file writes them.
void ShowFormText(const std::string& encoded);

// Makes the forms show FormTextTarget (done with the styling walk's
// registration; repeated calls change nothing).
void RegisterFormTexts();

}  // namespace tolvex
