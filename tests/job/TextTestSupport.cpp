/*
 * Keeps fonts and lists from outliving a test: font slots are freed at both ends of a scope, and a
 * list's records are deleted with their owner.
 */
#include "TextTestSupport.h"

#include "job/text/ShpFont.h"

namespace tolvex::test {

FontsScope::FontsScope() { FreeFonts(); }
FontsScope::~FontsScope() { FreeFonts(); }

FontSlot& FontsScope::Add(const std::string& name, const std::string& shpText) {
    FontSlot& slot = FontSlots[FirstFreeFontSlot()];
    slot.Name = name;
    ReadShpText(shpText, slot);
    return slot;
}

OwnedList::~OwnedList() { DeleteObjectList(head, tail, 6); }

// The pointers stay owned by the list.
std::vector<EntityRecord*> RecordsFrom(EntityRecord* head) {
    std::vector<EntityRecord*> out;
    for (EntityRecord* r = head; r; r = r->Next) out.push_back(r);
    return out;
}

std::vector<EntityRecord*> OwnedList::Records() const { return RecordsFrom(head); }

}  // namespace tolvex::test
