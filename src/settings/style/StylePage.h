#pragma once
#include <string>
#include <vector>

#include "lang/ColourSet.h"
#include "settings/ConfigControls.h"

namespace tolvex {

// The configuration dialog's style page: the style list of Img/*.ysf, the
// swatches, flags and widths of the edited style, choosing (with a preview
// on every form), copying with the pictures, and deleting.
//
// The list's selection, the edited style's name and colours
// (ConfigStyleEdit) and the configuration's style name stay in step: the
// page always shows the colours of the style it names, so no style file is
// ever written with another style's colours.

enum class StyleRowKind { Swatch, Check, Edit };
struct StyleRow {
    StyleRowKind kind;
    const char* control;
    const char* caption;
    CsField key;
};
struct StyleGroup {
    const char* name;
    const char* caption;
    std::vector<StyleRow> rows;
};
// The 17 group boxes, those of the left column first, each top-down.
const std::vector<StyleGroup>& StyleGroups();
constexpr int StyleGroupsLeft = 5;

// The style names of Img/*.ysf (file names a style may take only).
std::vector<std::string> ReadStyles();
// The entry of that name in any case, 0 when none.
int StyleIndexByname(const std::vector<std::string>& styles, const std::string& name);

// A colour set onto the page's controls, and the page into a set (the widths
// that are no number of 0 or more keep the set's value).
void ColSetToEdit(const TColourSet& set, TConfigControls& page);
void EditToColSet(const TConfigControls& page, TColourSet& set);

struct TStylePageState {
    std::vector<std::string> styles;
    int selected = -1;            // -1: the edited style is not listed
    std::string openedName;       // the configuration's style at the opening
    bool previewed = false;       // forms show a style that is not the configured one
};
extern TStylePageState StylePageState;

// The dialog's opening (after the frame took the edited style): lists the
// styles and selects the configured one.
void StylePageOpens();
// A style chosen: the shown style is saved only when the page changed it,
// then the chosen one is read, previewed on every form and shown.
void ChooseStyle(int index, TConfigControls& page);
// OK: the page into the edited colours, which OK makes the active set.
void StyleForOk(const TConfigControls& page);
// Leaving without OK: the configured style name and the forms' look are
// those of the opening again.
void StylePageCancelled();
// A configuration file was loaded into the dialog: its style is shown.
void StylePageAfterLoad(TConfigControls& page);
// Copy of the edited style (its colours as last read or saved) under the
// file the operator chose, with its pictures; the file must be a plain
// name in Img/. True when the copy was made.
bool CopyStyle(const std::string& target);
// Deletes a listed style after the operator's yes; deleting the shown style
// shows the configured (or first) one, read from its file.
void DeleteStyle(int index, TConfigControls& page);

}  // namespace tolvex
