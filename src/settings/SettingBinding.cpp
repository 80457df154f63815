/*
 * Carries settings between the records' fields and the dialog's controls, driven by table rows. A
 * row gives its field directly or by a configuration key, and since FieldRef is a variant of
 * pointers, the helpers choose the conversion by the pointer's type. Showing runs from FillRows
 * through FillRow and FillValue to FillByForm; taking back runs from TakeRows through TakeRow to
 * TakeByForm or the row's own `take`. A dry pass converts and judges on the real field, then puts
 * its value back, so refusals are known before anything is kept.
 */
#include "settings/SettingBinding.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/UnitAddress.h"
#include "config/ValueForms.h"
#include "dialogs/MessageBox.h"

namespace tolvex {
namespace {

// Reals, texts and single characters are not whole; TakeNumber relies on this to round and
// range-check only the integer fields.
bool IsWholeField(FieldRef f) {
    return std::holds_alternative<int32_t*>(f) || std::holds_alternative<uint8_t*>(f) ||
           std::holds_alternative<int64_t*>(f);
}

// The casts do not look at the range, which is why TakeNumber asks FieldHolds first. A text, a
// character or an empty reference stores nothing.
void StoreWhole(FieldRef f, int64_t v) {
    if (auto* p = std::get_if<int32_t*>(&f)) **p = static_cast<int32_t>(v);
    else if (auto* p = std::get_if<uint8_t*>(&f)) **p = static_cast<uint8_t>(v);
    else if (auto* p = std::get_if<int64_t*>(&f)) **p = v;
    else if (auto* p = std::get_if<long double*>(&f)) **p = static_cast<long double>(v);
}

// The range a whole field holds.
bool FieldHolds(FieldRef f, long double v) {
    if (std::holds_alternative<uint8_t*>(f)) return v >= 0 && v <= 255;
    if (std::holds_alternative<int32_t*>(f))
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    // Kept a little under the int64_t limit of about 9.223e18, so the cast in TakeNumber cannot
    // overflow even where long double is no wider than double.
    return std::fabs(v) < 9.2e18L;
}

// Compares without regard to case; the first match wins, and -1 means that nothing is selected.
int ItemOf(const std::vector<std::string>& items, const std::string& text) {
    const std::string wanted = UpperCaseStr(text);
    for (size_t i = 0; i < items.size(); ++i)
        if (UpperCaseStr(items[i]) == wanted) return static_cast<int>(i);
    return -1;
}

bool IsUnitDigit(int index) { return index >= 0 && index <= 7; }

// The control as the display form shows the stored value.
void FillByForm(const TSettingRow& row, FieldRef f, TControlValue& c) {
    // Writes only the member its form uses. The forms X and S need the control's items in place
    // already.
    switch (row.shown) {
        case Shown::T: c.text = FieldText(f); break;
        case Shown::F:
            c.text = IsWholeField(f) ? std::to_string(static_cast<int64_t>(FieldNumber(f))) : FormatCfgReal(FieldNumber(f));
            break;
        case Shown::I: c.text = std::to_string(TruncFloat(FieldNumber(f))); break;
        case Shown::M: c.text = FloatToTrimStr(FieldNumber(f)); break;
        case Shown::B: c.checked = FieldNumber(f) != 0; break;
        case Shown::X: {
            const long double v = FieldNumber(f);
            // A stored value past the list selects nothing: with three items, 2 selects the last
            // and 3 gives -1.
            c.index = v >= 0 && v < static_cast<long double>(c.items.size()) ? static_cast<int>(v) : -1;
            break;
        }
        case Shown::S: c.index = ItemOf(c.items, FieldText(f)); break;
        case Shown::C: c.color = static_cast<uint32_t>(FieldNumber(f)); break;
        // The track bar counts in tenths: 2.5 stands at position 25, and TakeByForm divides by ten
        // again.
        case Shown::K: c.position = static_cast<int>(TruncFloat(FieldNumber(f) * 10)); break;
    }
    // An address outside "0".."7" shows as not used, whatever it matched.
    if (row.notUsedRule && !IsUnitDigit(c.index)) c.index = 8;
}

// Compares just the members FillByForm can change; the items and the enabled state say nothing
// about the value.
bool SameDisplay(const TControlValue& a, const TControlValue& b) {
    return a.text == b.text && a.index == b.index && a.checked == b.checked && a.color == b.color &&
           a.position == b.position;
}

// Without a valid selection the field keeps its value. Form X stores the index itself; form S
// stores what the item says, as a character, a text or a parsed number, depending on the field.
Taken TakeSelected(const TSettingRow& row, FieldRef f, const TControlValue& c) {
    if (c.index < 0 || c.index >= static_cast<int>(c.items.size())) return Taken::Kept;
    if (row.shown == Shown::X) {
        StoreWhole(f, c.index);
        return Taken::Stored;
    }
    const std::string& item = c.items[static_cast<size_t>(c.index)];
    if (auto* p = std::get_if<char*>(&f)) {
        // The not-used entry stores the marker the rest of the program looks
        // for, also when a translated entry starts otherwise.
        **p = IsUnitDigit(c.index) ? item[0] : NotUsedMarker();
        return Taken::Stored;
    }
    if (auto* p = std::get_if<std::string*>(&f)) {
        **p = CutShort(item);
        return Taken::Stored;
    }
    int64_t v = 0;
    // An item that does not read as a number leaves the field as it was.
    if (!ParseCfgInt64(item, v)) return Taken::Kept;
    StoreWhole(f, v);
    return Taken::Stored;
}

Taken TakeByForm(const TSettingRow& row, FieldRef f, const TControlValue& c) {
    switch (row.shown) {
        case Shown::T:
            // An empty entry becomes '\0' in a character field, which FieldText turns back into
            // empty text.
            if (auto* p = std::get_if<std::string*>(&f)) **p = row.longText ? c.text : CutShort(c.text);
            else if (auto* p = std::get_if<char*>(&f)) **p = c.text.empty() ? '\0' : c.text[0];
            return Taken::Stored;
        case Shown::F:
        case Shown::I:
        case Shown::M: {
            const Taken t = TakeNumber(c.text, f, row.sign, row.message);
            // Rounds a real field only after it was taken. In the default rounding mode halves go
            // to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
            if (t == Taken::Stored && row.whole)
                if (auto* p = std::get_if<long double*>(&f)) **p = std::nearbyint(**p);
            return t;
        }
        case Shown::B: StoreWhole(f, c.checked ? 1 : 0); return Taken::Stored;
        case Shown::X:
        case Shown::S: return TakeSelected(row, f, c);
        case Shown::C: StoreWhole(f, static_cast<int64_t>(c.color)); return Taken::Stored;
        case Shown::K:
            if (auto* p = std::get_if<long double*>(&f)) **p = static_cast<long double>(c.position) / 10;
            return Taken::Stored;
    }
    return Taken::Kept;
}

// A field's value, to put back after a dry pass.
using FieldCopy = std::variant<std::monostate, uint8_t, int32_t, int64_t, long double, std::string, char>;

// Needs a branch for each field type, as PutBack does: a type left out here would keep its changed
// value after a dry pass.
FieldCopy CopyOf(FieldRef f) {
    if (auto* p = std::get_if<uint8_t*>(&f)) return **p;
    if (auto* p = std::get_if<int32_t*>(&f)) return **p;
    if (auto* p = std::get_if<int64_t*>(&f)) return **p;
    if (auto* p = std::get_if<long double*>(&f)) return **p;
    if (auto* p = std::get_if<std::string*>(&f)) return **p;
    if (auto* p = std::get_if<char*>(&f)) return **p;
    return std::monostate{};
}

// `v` must come from CopyOf on the same field, because std::get throws when the types differ. An
// empty reference is passed over.
void PutBack(FieldRef f, const FieldCopy& v) {
    if (auto* p = std::get_if<uint8_t*>(&f)) **p = std::get<uint8_t>(v);
    else if (auto* p = std::get_if<int32_t*>(&f)) **p = std::get<int32_t>(v);
    else if (auto* p = std::get_if<int64_t*>(&f)) **p = std::get<int64_t>(v);
    else if (auto* p = std::get_if<long double*>(&f)) **p = std::get<long double>(v);
    else if (auto* p = std::get_if<std::string*>(&f)) **p = std::get<std::string>(v);
    else if (auto* p = std::get_if<char*>(&f)) **p = std::get<char>(v);
}

}  // namespace

TSettingRow Row(std::string control, std::string key, Shown shown) {
    TSettingRow r;
    r.control = std::move(control);
    r.key = std::move(key);
    r.shown = shown;
    return r;
}

// The row's own field goes before its key. An unknown key gives an empty reference, which showing
// and taking back both pass over.
FieldRef FieldOf(const TSettingRow& row) {
    if (!std::holds_alternative<std::monostate>(row.field)) return row.field;
    const CfgKey* k = FindCfgKey(row.key);
    return k ? k->field : FieldRef{};
}

long double FieldNumber(FieldRef f) {
    if (auto* p = std::get_if<uint8_t*>(&f)) return **p;
    if (auto* p = std::get_if<int32_t*>(&f)) return **p;
    if (auto* p = std::get_if<int64_t*>(&f)) return static_cast<long double>(**p);
    if (auto* p = std::get_if<long double*>(&f)) return **p;
    // A character counts as its code, '5' as 53, and the unsigned cast keeps codes above 127
    // positive.
    if (auto* p = std::get_if<char*>(&f)) return static_cast<unsigned char>(**p);
    return 0;
}

std::string FieldText(FieldRef f) {
    if (auto* p = std::get_if<std::string*>(&f)) return **p;
    if (auto* p = std::get_if<char*>(&f)) return **p ? std::string(1, **p) : std::string();
    // A real field loses its fraction here: 3.9 reads "3".
    return std::to_string(static_cast<int64_t>(FieldNumber(f)));
}

namespace {

void FillValue(const TSettingRow& row, TControlValue& c) {
    // A row's own `fill` replaces the whole standard path, the field lookup included.
    if (row.fill) {
        row.fill(c);
        return;
    }
    const FieldRef f = FieldOf(row);
    if (std::holds_alternative<std::monostate>(f)) return;
    FillByForm(row, f, c);
}

// A value that must stay under another entry's (a pulse under its period):
// judged against what that control holds now, so the dry pass judges as OK
// does. A bound that is no positive number sets no limit. Only a pair the
// operator changed is judged: a file may hold any pair, and refusing the
// stored one would refuse every OK, also while the settings lock keeps its
// page out of reach. The bound's row comes later, so its setting still
// holds the stored value here, in the dry pass as in OK.
bool BelowItsBound(const TSettingRow& row, FieldRef f, const FieldCopy& before, const std::string& entry,
                   const TConfigControls& controls) {
    if (row.below.empty()) return true;
    const auto other = controls.find(row.below);
    long double bound = 0;
    if (other == controls.end() || ParseNumber(other->second.text, bound, AnySign, false) != 1 || bound <= 0)
        return true;
    // Equal is not below: with a bound of 5, an entry of 4 passes and 5 does not.
    if (FieldNumber(f) < bound) return true;
    const CfgKey* boundKey = FindCfgKey(row.belowKey);
    // Both halves must be unchanged. A stored 8 over a bound of 5 passes while both entries stay,
    // but is refused once the bound is edited to 6.
    if (CopyOf(f) == before && boundKey && FieldNumber(boundKey->field) == bound) return true;
    if (row.message) ShowMsg(Msg(74) + entry, MkError, MbOk);
    return false;
}

}  // namespace

void FillRow(const TSettingRow& row, TConfigControls& controls) {
    TControlValue& c = controls[row.control];
    // A negative cellRow means that the row is the control itself, not a cell of a grid.
    if (row.cellRow < 0) {
        FillValue(row, c);
        return;
    }
    // The cell is filled through a temporary control that starts with the present text, so a row
    // without a field leaves the cell unchanged. Only the text returns to the grid.
    TControlValue cell;
    cell.text = CellText(c, row.cellRow, row.cellCol);
    FillValue(row, cell);
    SetCell(c, row.cellRow, row.cellCol, cell.text);
}

void FillRows(const TSettingRows& rows, TConfigControls& controls) {
    for (const TSettingRow& row : rows) FillRow(row, controls);
}

// A blank entry is kept silently when messages are off; with them on it goes to ParseNumber like
// any other text. `value` is written only on Stored.
Taken ParseEntry(const std::string& text, long double& value, int sign, bool message) {
    if (!message && Trim(text).empty()) return Taken::Kept;
    long double v = 0;
    if (ParseNumber(text, v, sign, message) != 1) return Taken::Refused;
    value = v;
    return Taken::Stored;
}

Taken TakeNumber(const std::string& text, FieldRef f, int sign, bool message) {
    long double v = 0;
    const Taken t = ParseEntry(text, v, sign, message);
    if (t != Taken::Stored) return t;
    if (auto* p = std::get_if<long double*>(&f)) {
        **p = v;
        return Taken::Stored;
    }
    if (!IsWholeField(f)) return Taken::Kept;
    // Rounded before the range check: for a byte field 254.6 becomes 255 and fits, while 255.6
    // becomes 256 and is refused instead of wrapping to 0.
    const long double whole = std::nearbyint(v);
    if (!FieldHolds(f, whole)) {
        if (message) ShowMsg(Msg(74) + text, MkError, MbOk);
        return Taken::Refused;
    }
    StoreWhole(f, static_cast<int64_t>(whole));
    return Taken::Stored;
}

// Takes one entry back and adds its control to `refused` when it cannot be stored. A control or
// cell that is absent counts as Kept, so a partly filled set of controls changes only what it
// holds.
Taken TakeRow(const TSettingRow& row, const TConfigControls& controls, std::vector<std::string>& refused,
              bool dry) {
    const auto it = controls.find(row.control);
    if (it == controls.end()) return Taken::Kept;
    TControlValue cell;
    if (row.cellRow >= 0) {
        // A cell the grid does not have is nothing to take.
        const auto& cells = it->second.cells;
        if (static_cast<size_t>(row.cellRow) >= cells.size() ||
            static_cast<size_t>(row.cellCol) >= cells[static_cast<size_t>(row.cellRow)].size())
            return Taken::Kept;
        cell.text = CellText(it->second, row.cellRow, row.cellCol);
    }
    const TControlValue& c = row.cellRow >= 0 ? cell : it->second;
    const FieldRef f = FieldOf(row);
    // Shows the stored value in a copy of the control and compares: an entry the operator left
    // alone is not taken, so digits the display drops are not lost from the field.
    if (row.keepUnchanged) {
        TControlValue shown = c;
        FillByForm(row, f, shown);
        if (SameDisplay(shown, c)) return Taken::Kept;
    }
    // Copied before anything is taken, since the conversion writes straight into the field.
    const FieldCopy before = CopyOf(f);
    Taken t = Taken::Kept;
    if (row.take) t = row.take(c);
    else if (!std::holds_alternative<std::monostate>(f)) t = TakeByForm(row, f, c);
    // The bound is judged on the field's new value, so this comes after the store and a refusal
    // has to undo it.
    if (t == Taken::Stored && !BelowItsBound(row, f, before, c.text, controls)) {
        PutBack(f, before);
        t = Taken::Refused;
    }
    // Whatever the result, a dry pass leaves the field as it found it.
    if (dry) PutBack(f, before);
    if (t == Taken::Refused) {
        refused.push_back(row.control);
        return t;
    }
    // Only a value really stored goes on to the key's and the row's follow-up steps.
    if (t != Taken::Stored || dry) return t;
    if (const CfgKey* k = FindCfgKey(row.key)) {
        // The file's own rule holds for the dialog too (PackLen within 4..64),
        // and so does what a stored value sets off (the link's transport).
        if (k->hold) HoldKey(*k);
        if (k->afterTaken) k->afterTaken();
    }
    // Last, so that it runs after the key's hold rule and follow-up have been applied.
    if (row.afterStored) row.afterStored();
    return t;
}

// Goes on after a refusal, so `refused` names every entry that failed. The order of the rows
// matters: a row with a bound must come before the bound's own row.
void TakeRows(const TSettingRows& rows, const TConfigControls& controls, std::vector<std::string>& refused,
              bool dry) {
    for (const TSettingRow& row : rows) TakeRow(row, controls, refused, dry);
}

}  // namespace tolvex
