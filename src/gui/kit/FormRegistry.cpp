/*
 * Keeps the made forms in a list for lookup by name and ordered destruction.
 */
#include "gui/kit/FormRegistry.h"

#include <cstring>
#include <utility>
#include <vector>

namespace tolvex {
namespace {

// In the order they were made.
std::vector<std::pair<const char*, QWidget*>> made;

}  // namespace

// Only the pointer to the name is kept, so the string must outlive the registry.
void RememberForm(const char* className, QWidget* form) { made.emplace_back(className, form); }

QWidget* FormByName(const char* className) {
    for (const auto& [name, form] : made)
        if (std::strcmp(name, className) == 0) return form;
    return nullptr;
}

void DestroyForms() {
    while (!made.empty()) {
        QWidget* form = made.back().second;
        // Removed before the delete, so a destructor that calls FormByName does not get this form.
        made.pop_back();
        delete form;
    }
}

}  // namespace tolvex
