#pragma once
#include <functional>
#include <string>

namespace tolvex {

// Takes the key (a..z upper-cased by the reader) and the value of one line of
// its section; every line of the section comes, the section line and empty
// lines included. A key it does not know changes nothing.
using LanguageApplier = std::function<void(const std::string& key, const std::string& value)>;

// The language file's sections, in the order a section line is tested.
constexpr int LanguageSectionCount = 37;
const char* LanguageSectionName(int index);

// The areas hand the sections of their forms to their appliers here, at the
// program's wiring; a section may have several (a form's captions and a
// table of its texts kept elsewhere). False, and nothing kept, for a section
// the file does not have. "[MStats]", "[Messages]" and "[DIoFuncList]" are
// this area's own tables and need none.
bool RegisterLanguageSection(const std::string& section, LanguageApplier applier);
void ClearLanguageSections();

// The lines of one section, by its name as written in the file (any case of
// a..z); a section the file does not have takes nothing.
void ApplySectionLine(const std::string& section, const std::string& key, const std::string& value);

// The numbered tables' appliers: MStat1..49 (20 characters), Msg1..MsgTableSize (80),
// Func0..51 (16).
void ApplyMStatLine(const std::string& key, const std::string& value);
void ApplyMessageLine(const std::string& key, const std::string& value);
void ApplyDioFuncLine(const std::string& key, const std::string& value);

}  // namespace tolvex
