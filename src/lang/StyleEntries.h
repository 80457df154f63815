#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "lang/ColourSet.h"
#include "lang/StyleLooks.h"

namespace tolvex {

// How the styling walk styles one form: its entry, as data. The forms' layer
// carries an entry out on the form's controls, found by their names.

// A control of an entry; a picture button or display panel names its panel,
// its picture holder and its caption label (empty where the applier gets none).
struct StyledControl {
    std::string name;
    std::string picture;
    std::string caption;
};

// A property that an entry sets straight from a key of the set.
enum class DirectProp : uint8_t { Colour, FontColour, Brush, Pen, Bevel, FixedColour };

enum class EntryStep : uint8_t {
    Style,        // `applier` (with `picture`, `kind`) on each control
    EveryOfKind,  // `applier` on every control of its kind, but those named
    Direct,       // `prop` of each control from `key`
    RefStates,    // each label by its text (RefStateApplier)
    AxisAOff,     // A axis not independent: `prop` from TextInactiveCol; else
                  // `applier` with `kind` when given, otherwise `prop` from `key`
    SingleBlock,  // the single-block picture by the GcodeStep setting
    ViewRows,     // the 64 layer rows of the layer view
    Picture,      // `picture` straight into each holder, no switch, no check
    OneTool,      // the one-tool cell by the state of its menu item (ByOneTool)
};

struct EntryLine {
    EntryStep step = EntryStep::Style;
    std::optional<Applier> applier;
    std::vector<StyledControl> controls;
    std::string picture;
    int kind = 0;
    DirectProp prop = DirectProp::Colour;
    CsField key = CsField::FormCol;
    // EveryOfKind: only the controls whose name begins with `prefix`, or
    // with `withoutPrefix` those whose name does not (empty: every name).
    std::string prefix;
    bool withoutPrefix = false;
};

enum class FormColour : uint8_t { None, Form, Panel };

struct FormEntry {
    std::string form;  // class name
    int piece = 1;     // the main window is styled in two pieces
    FormColour colour = FormColour::Form;
    std::vector<EntryLine> lines;
    // A form whose pages are still being built: a control it names but does
    // not have yet is skipped without a log line (its kind's rule covers
    // the controls it has).
    bool namedMayBeAbsent = false;
};

// Display::StyleAllForms has every form restyled: the text is the colour
// set (ColourSetToText); the forms' layer shows it.

// The walk's order: each step a form (class name) and its piece.
struct WalkStep {
    std::string form;
    int piece = 1;
};
const std::vector<WalkStep>& StyleWalkOrder();

// The entry of a form's piece; nullptr while none is filed for it: the
// walk then leaves the form as it is.
const FormEntry* FindFormEntry(const std::string& form, int piece);

// Entry builders, so the tables read like the entries.
StyledControl Ctl(const std::string& name);
std::vector<StyledControl> Ctls(std::initializer_list<const char*> names);
StyledControl Btn(const std::string& panel, const std::string& picture, const std::string& caption = {});
EntryLine Styled(Applier applier, std::vector<StyledControl> controls, const std::string& picture = {});
EntryLine EveryOf(Applier applier, std::vector<StyledControl> except = {});
// Every control of the kind whose name begins (or, with `without`, does not
// begin) with `prefix`.
EntryLine EveryNamed(Applier applier, const std::string& prefix, bool without, std::vector<StyledControl> except = {});
EntryLine DirectOf(DirectProp prop, CsField key, std::vector<StyledControl> controls);
// The OK and Cancel buttons most dialogs have: SbtnOk (ImgOk, LabOk), SbtnCancel (ImgCancel, LabCancel).
EntryLine OkLine();
EntryLine CancelLine();
// The entry of a form still short of controls it names (they come with the
// form's own issue): the walk styles what the form has.
FormEntry Growing(FormEntry entry);

// The entries of the message box, the entry dialogs and the small dialogs.
const std::vector<FormEntry>& SmallDialogEntries();
// The entries of the main window, its panels and the dialogs shown with it.
const std::vector<FormEntry>& MainWindowEntries();
// The configuration dialog's entry.
const std::vector<FormEntry>& ConfigDialogEntries();
// The entries of the tool, magazine, CAM and statistics dialogs.
const std::vector<FormEntry>& ToolDialogEntries();
// The entries of the manual-operation and probing dialogs.
const std::vector<FormEntry>& ManualDialogEntries();

}  // namespace tolvex
