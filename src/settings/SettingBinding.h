#pragma once
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigKeys.h"
#include "settings/ConfigControls.h"

namespace tolvex {

// The binding of the configuration dialog's controls to the settings: every
// page is a table of rows, one per control, naming the setting by its
// configuration-file key (the key table gives the field). Filling shows the
// field in the control by the row's display form; taking back turns the
// control into the field by the kind of control and the row's rules.

// How a value is shown.
enum class Shown : uint8_t {
    T,  // edit: the text unchanged
    F,  // edit: the number as the configuration writer writes it
    I,  // edit: a whole number in decimal
    M,  // edit: at most 12 decimals, trailing zeros removed
    B,  // check box: checked when the byte is not 0
    X,  // combo box / radio group: the item at the stored position
    S,  // combo box: the item whose text equals the stored text or number
    C,  // colour swatch
    K,  // track bar: the value times 10, truncated
};

// The sign rules of number entries (ParseNumber's).
enum SignRule : int { NotNegative = 1, AnySign = 0, NotPositive = -1 };

enum class Taken : uint8_t {
    Stored,   // the control's value went into the field
    Kept,     // nothing to take (no selection, an empty silent entry, a display that did not change)
    Refused,  // the entry is no acceptable value; the field keeps its value
};

struct TSettingRow {
    std::string control;
    std::string key;     // names the field through the key table
    Shown shown = Shown::T;
    int sign = NotNegative;
    bool message = false;       // a refused entry shows message 74
    bool notUsedRule = false;   // an optional unit's address: outside "0".."7" shows the not-used item
    bool longText = false;      // a text setting of any length (else cut at 255 characters)
    bool keepUnchanged = false; // a display that loses precision: an unchanged control keeps the value
    bool whole = false;         // a number rounded to a whole one, though its field holds fractions
    std::string below;          // a number that must stay under this control's positive number
    std::string belowKey;       // the setting that control shows (its row comes after this one)
    int cellRow = -1;           // a grid's cell: the control is the grid
    int cellCol = -1;
    FieldRef field;             // a setting without a key of its own
    std::function<void(TControlValue&)> fill;           // replaces the form's filling
    std::function<Taken(const TControlValue&)> take;    // replaces the form's taking back
    std::function<void()> afterStored;                  // once the entry went in (besides the key's own)

    TSettingRow& Message() { message = true; return *this; }
    TSettingRow& Sign(int s) { sign = s; return *this; }
    TSettingRow& NotUsedRule() { notUsedRule = true; return *this; }
    TSettingRow& KeepUnchanged() { keepUnchanged = true; return *this; }
    TSettingRow& Whole() { whole = true; return *this; }
    TSettingRow& Below(std::string other, std::string otherKey) {
        below = std::move(other), belowKey = std::move(otherKey);
        return *this;
    }
    TSettingRow& Field(FieldRef f) { field = f; return *this; }
    TSettingRow& Cell(int row, int col) { cellRow = row, cellCol = col; return *this; }
    TSettingRow& FillBy(std::function<void(TControlValue&)> f) { fill = std::move(f); return *this; }
    TSettingRow& TakeBy(std::function<Taken(const TControlValue&)> f) { take = std::move(f); return *this; }
    TSettingRow& After(std::function<void()> f) { afterStored = std::move(f); return *this; }
};

TSettingRow Row(std::string control, std::string key, Shown shown);

using TSettingRows = std::vector<TSettingRow>;

// The field a row names: its own, else its key's; monostate when neither.
FieldRef FieldOf(const TSettingRow& row);

// Shows the row's setting in its control (the control is made when missing);
// a cell row shows it in its grid's cell as an edit would.
void FillRow(const TSettingRow& row, TConfigControls& controls);
void FillRows(const TSettingRows& rows, TConfigControls& controls);

// Takes the control back into the row's setting. A refused entry leaves the
// field as it was and is added to `refused` (the control's name). A dry
// pass only judges the entries (and reports them): every field keeps its
// value and nothing is set off.
Taken TakeRow(const TSettingRow& row, const TConfigControls& controls, std::vector<std::string>& refused,
              bool dry = false);
void TakeRows(const TSettingRows& rows, const TConfigControls& controls, std::vector<std::string>& refused,
              bool dry = false);

// A number entry into a field: parsed with the sign rule (message 74 with
// `message`), then stored by the field's type: a real as parsed, a whole
// field rounded half to even; a value the field cannot hold (a byte beyond
// 0..255, a 32-bit word beyond its range) is refused rather than wrapped.
// An empty entry taken silently is Kept.
Taken TakeNumber(const std::string& text, FieldRef field, int sign, bool message);
// The same into a value of the caller's (a setting with its own rule).
Taken ParseEntry(const std::string& text, long double& value, int sign, bool message);

// The stored value as the display forms read it (a number, a text).
long double FieldNumber(FieldRef field);
std::string FieldText(FieldRef field);

}  // namespace tolvex
