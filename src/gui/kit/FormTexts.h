#pragma once
#include <string>
#include <vector>

class QPlainTextEdit;

namespace tolvex {

// The forms' side of the language file's form sections: the core tells a
// caption, hint or menu caption through the display target Display::FormText
// (lang/FormTextKeys.h); every form of the named class that exists takes it.
// Controls are found by name in any case of a..z, as the file writes them.
void ShowFormText(const std::string& encoded);

// Makes the forms show Display::FormText (done with the styling walk's
// registration; repeated calls change nothing).
void RegisterFormTexts();

// The language's help file for this memo (Language/, found by the memo's
// name, lang/HelpTexts.h), when it has one, in place of the memo's own or
// HelpFile/ text; without one the memo keeps what it shows. Read-only
// memos, so showing it again at every opening changes nothing.
void ShowLanguageHelp(QPlainTextEdit* memo);

// A help memo's lines as its text; a memo without text is hidden.
void ShowMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines);

}  // namespace tolvex
