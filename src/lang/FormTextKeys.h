#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The keys a form's section of the language file knows: the form's window
// caption, captions of its controls, hints, menu captions and the named texts
// its code shows. A key may name another control than the one it sets, and
// one key may set several controls.
enum class FormKeyKind { FormCaption, Caption, Hint, Menu, Named };

struct FormKey {
    const char* key;
    FormKeyKind kind;
    // The controls it sets; empty: the control the key names (for a hint, the
    // key without its "Hint"). Unused for the form caption and named texts.
    std::vector<const char*> targets = {};
};

struct FormKeyTable {
    const char* section;  // "[ConfirmDg]"
    const char* form;     // the form's class name, "TConfirmDialog"
    std::vector<FormKey> keys;
    // The three large forms name their caption keys by rule: a key no entry
    // takes sets the caption of the control of that name (any case).
    bool captionsByRule = false;
};

// What a form is told to show, through the display target the forms
// register: one caption, hint or menu caption of a control, the window
// caption (control empty) or a caption by rule (control = the key).
enum class FormTextKind { Caption, Hint, Menu, WindowCaption, CaptionByRule };

// Each text goes to the forms on Display::FormText.
struct FormText {
    std::string form;
    std::string control;
    FormTextKind kind = FormTextKind::Caption;
    std::string value;
};
std::string EncodeFormText(const FormText& text);
bool DecodeFormText(const std::string& encoded, FormText& text);

// One line of a table's section: every entry whose key equals `key` (upper
// case, as the reader gives it) acts; a key no entry knows changes nothing,
// unless the table takes captions by rule.
void ApplyFormKeyLine(const FormKeyTable& table, const std::string& key, const std::string& value);

// Hands the table's section to its applier (the table lives as long as the program).
void RegisterFormKeys(const FormKeyTable& table);

// The named texts, by their keys: each owner registers where its text lives;
// a key may have several places (a text the main window and a core routine
// keep apart), all set by one line. A key nobody registered sets nothing.
void RegisterNamedText(const std::string& key, std::string* text);
// Sets every place of the key (any case) to the value's first 255
// characters, a place whose text ends with a blank keeping it
// (ReplacementText); false when no place is registered.
bool SetNamedText(const std::string& key, const std::string& value);
// Whether any place is registered for the key (any case).
bool NamedTextKnown(const std::string& key);
// The text at the key's first place; empty when none is registered.
std::string NamedTextValue(const std::string& key);
void ClearNamedTexts();

}  // namespace tolvex
