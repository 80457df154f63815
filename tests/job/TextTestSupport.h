#pragma once
#include <string>
#include <vector>

#include "job/geometry/Entities.h"
#include "job/text/FontSlots.h"

namespace tolvex::test {

// Fonts of a test: the slots are emptied before and after, and fonts are
// put in from SHP text.
class FontsScope {
public:
    FontsScope();
    ~FontsScope();
    FontsScope(const FontsScope&) = delete;
    FontsScope& operator=(const FontsScope&) = delete;

    // A font named `name` from its SHP text, in the first free slot.
    FontSlot& Add(const std::string& name, const std::string& shpText);
};

// The records of a list from `head` on, in list order.
std::vector<EntityRecord*> RecordsFrom(EntityRecord* head);

// A list a test owns, freed at its end.
struct OwnedList {
    EntityRecord* head = nullptr;
    EntityRecord* tail = nullptr;
    ~OwnedList();
    std::vector<EntityRecord*> Records() const;
};

}  // namespace tolvex::test
