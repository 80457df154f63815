#pragma once
#include <initializer_list>
#include <vector>

#include "lang/FormTextKeys.h"

namespace tolvex::keyrows {

// Short rows for the areas' key tables, so that a table reads like the list
// translators write against.
inline FormKey Form(const char* key) { return {key, FormKeyKind::FormCaption}; }
inline FormKey Cap(const char* key, std::initializer_list<const char*> targets = {}) {
    return {key, FormKeyKind::Caption, targets};
}
inline FormKey Hint(const char* key, std::initializer_list<const char*> targets = {}) {
    return {key, FormKeyKind::Hint, targets};
}
inline FormKey Menu(const char* key) { return {key, FormKeyKind::Menu}; }
inline FormKey Named(const char* key) { return {key, FormKeyKind::Named}; }

inline void AddAll(std::vector<FormKey>& keys, FormKey (*row)(const char*), std::initializer_list<const char*> names) {
    for (const char* n : names) keys.push_back(row(n));
}
inline FormKey CapRow(const char* key) { return Cap(key); }
inline FormKey HintRow(const char* key) { return Hint(key); }

}  // namespace tolvex::keyrows
