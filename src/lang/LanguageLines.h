#pragma once
#include <string>

namespace tolvex {

// One line of the language file, cut into its key and value.
struct LangLine {
    std::string key;
    std::string value;
};

// The language file's grammar for one line (as read, UTF-8): at most 255
// characters count; a comment runs from the first ";" to the end; blanks and
// control characters at both ends go. With an "=", the key is the trimmed text
// before the first one, with a..z upper-cased, and the value is everything
// after it as it stands (a blank after the "=" stays, further "=" belong to
// it). Without one, the whole line is the key as written and the value is empty.
LangLine ReadLangLine(const std::string& line);

// The text a language line's value puts in place of `replaced`. A text that
// ends with a blank is joined to what follows it ("Špatné číslo: " and the
// entry), and a line loses its trailing blanks: such a replacement gets its
// closing blank back. Any other value stands as it is.
std::string ReplacementText(const std::string& replaced, const std::string& value);

// A key "[...]" starts a section.
bool IsSectionKey(const std::string& key);

// The number n when `key` (upper-cased) is `prefix` (upper case) followed by n
// in decimal without sign or leading zeros and first <= n <= last; else -1.
int NumberedKey(const std::string& key, const char* prefix, int first, int last);

}  // namespace tolvex
