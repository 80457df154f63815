/*
 * Turns the lines of a form's section in the language file into texts shown on that form or stored
 * in named strings. RegisterFormKeys ties a table to its section; each line then reaches
 * ApplyFormKeyLine, which matches its key against the table. Captions, hints and menus go through
 * Tell, packed by EncodeFormText, to Display::FormText, and DecodeFormText takes such a packed
 * text apart. Named keys write straight into strings registered with RegisterNamedText, so a place
 * registered after a line was applied misses that line.
 */
#include "lang/FormTextKeys.h"

#include <map>

#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "lang/LanguageLines.h"
#include "lang/LanguageSections.h"

namespace tolvex {
namespace {

// Texts of a language line cannot hold it, so it parts the fields.
constexpr char kSeparator = '\x1f';

std::map<std::string, std::vector<std::string*>>& NamedPlaces() {
    static std::map<std::string, std::vector<std::string*>> places;
    return places;
}

void Tell(const std::string& form, const std::string& control, FormTextKind kind, const std::string& value) {
    Op().Show(Display::FormText, EncodeFormText({form, control, kind, value}));
}

// A hint key names its control after "Hint" unless the entry names it.
std::string HintControl(const char* key) {
    // HintStart gives Start; a key without exactly this prefix is taken whole as the control's
    // name.
    const std::string k(key);
    return k.rfind("Hint", 0) == 0 ? k.substr(4) : k;
}

}  // namespace

std::string EncodeFormText(const FormText& text) {
    return text.form + kSeparator + text.control + kSeparator + std::to_string(static_cast<int>(text.kind)) +
           kSeparator + text.value;
}

bool DecodeFormText(const std::string& encoded, FormText& text) {
    const size_t a = encoded.find(kSeparator);
    const size_t b = a == std::string::npos ? a : encoded.find(kSeparator, a + 1);
    const size_t c = b == std::string::npos ? b : encoded.find(kSeparator, b + 1);
    // The kind is one digit, so the third separator must stand two places after the second. The
    // value may hold separators itself, as the search stops at the third. A refused text leaves
    // the output untouched.
    if (c == std::string::npos || c != b + 2) return false;
    const int kind = encoded[b + 1] - '0';
    if (kind < 0 || kind > static_cast<int>(FormTextKind::CaptionByRule)) return false;
    text.form = encoded.substr(0, a);
    text.control = encoded.substr(a + 1, b - a - 1);
    text.kind = static_cast<FormTextKind>(kind);
    text.value = encoded.substr(c + 1);
    return true;
}

void ApplyFormKeyLine(const FormKeyTable& table, const std::string& key, const std::string& value) {
    bool known = false;
    // The whole list: a key that sets two controls may stand twice.
    for (const FormKey& entry : table.keys) {
        // Only the comparison is upper-cased; Tell gets the name in the case the table wrote it.
        if (UpperCaseStr(entry.key) != key) continue;
        known = true;
        switch (entry.kind) {
        case FormKeyKind::FormCaption:
            Tell(table.form, {}, FormTextKind::WindowCaption, value);
            break;
        case FormKeyKind::Caption:
        case FormKeyKind::Menu: {
            const FormTextKind kind = entry.kind == FormKeyKind::Menu ? FormTextKind::Menu : FormTextKind::Caption;
            if (entry.targets.empty()) Tell(table.form, entry.key, kind, value);
            for (const char* target : entry.targets) Tell(table.form, target, kind, value);
            break;
        }
        case FormKeyKind::Hint:
            if (entry.targets.empty()) Tell(table.form, HintControl(entry.key), FormTextKind::Hint, value);
            for (const char* target : entry.targets) Tell(table.form, target, FormTextKind::Hint, value);
            break;
        case FormKeyKind::Named:
            // The key counts as known even when no place is registered, so it does not fall
            // through to the caption rule below.
            SetNamedText(entry.key, value);
            break;
        }
    }
    // The section line and empty lines name no control.
    if (!known && table.captionsByRule && !key.empty() && key.front() != '[')
        Tell(table.form, key, FormTextKind::CaptionByRule, value);
}

void RegisterFormKeys(const FormKeyTable& table) {
    // The lambda keeps a reference, so a temporary table would dangle once the registration
    // returns.
    RegisterLanguageSection(table.section,
                            [&table](const std::string& key, const std::string& value) { ApplyFormKeyLine(table, key, value); });
}

void RegisterNamedText(const std::string& key, std::string* text) {
    // Only the pointer is kept: the string must outlive its entry, which ClearNamedTexts removes.
    if (text) NamedPlaces()[UpperCaseStr(key)].push_back(text);
}

bool SetNamedText(const std::string& key, const std::string& value) {
    const auto it = NamedPlaces().find(UpperCaseStr(key));
    if (it == NamedPlaces().end()) return false;
    // Each place is judged by its own old text. The cut comes last, so a closing blank added after
    // 255 characters is lost again.
    for (std::string* place : it->second) *place = CutShort(ReplacementText(*place, value), 255);
    return true;
}

bool NamedTextKnown(const std::string& key) { return NamedPlaces().count(UpperCaseStr(key)) != 0; }

std::string NamedTextValue(const std::string& key) {
    const auto it = NamedPlaces().find(UpperCaseStr(key));
    return it == NamedPlaces().end() || it->second.empty() ? std::string() : *it->second.front();
}

void ClearNamedTexts() { NamedPlaces().clear(); }

}  // namespace tolvex
