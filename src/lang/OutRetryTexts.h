#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tolvex {

// The headings the callers of the output retry dialog put over its cause
// (lang/NamedTexts.h), by their keys in the language file's "[OutRetryDg]"
// section, in the order the section lists them.
const std::vector<std::pair<const char*, std::string*>>& OutRetryHeadings();

// One line of the section: the key (upper case, as the language reader
// gives it) names a heading, whose text becomes the value.
void ApplyOutRetryTextLine(const std::string& key, const std::string& value);

}  // namespace tolvex
