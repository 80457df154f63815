#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "cam/JobSetValues.h"
#include "config/ToolLayerRecord.h"

namespace tolvex {

// What the machining-parameters dialog shows, kept apart from its widgets so
// that every rule of the dialog runs without a window. The form copies what
// the operator can change (texts, checks, list index, grid cells) into the
// view before a handler and shows the whole view afterwards; controls are
// found by the names they carry as objects.

// A label's or an edit's colour from the visual style; Unchanged keeps the
// one the style gave the control.
enum class Paint { Unchanged, Desc, Err, EditText };

// The dialog's texts; the language file may replace them.
extern std::string StrToolDlgSetCaption;    // "Parametry obrábění: "
extern std::string StrToolDlgSetFilter;     // "Parametry obrábění"
extern std::string StrToolDlgGeoFilter;     // "Geometrie nástroje"
extern std::string StrToolDlgUnknownFeed;   // "?": a pass's plunge feed of -1
extern std::string StrToolDlgUnitMm;        // "(mm)"
extern std::string StrToolDlgUnitPct;       // "(%)"
extern std::string StrToolDlgUnitMmps;      // "(mm/s)"
extern std::string StrToolDlgUnitMmpmin;    // "(mm/min)"
extern std::string StrToolDlgNotAllowed;    // "---"
extern std::string StrToolDlgEdgeLength;    // "B - Délka břitu"
extern std::string StrToolDlgMaxDepth;      // "B - Max.hloubka" (tool type 6)
extern std::array<std::string, 4> StrToolDlgCoolants;

struct ControlState {
    std::string text;     // an edit's or a label's text, a button's caption
    bool checked = false; // check boxes and radio buttons
    bool enabled = true;
    bool visible = true;
    Paint paint = Paint::Unchanged;
    std::string picture;  // a picture control's file ("" keeps what it shows)
    int index = 0;        // a list's chosen item
    std::vector<std::string> items;  // a list's items
};

constexpr int PassGridColumns = 5;  // pass number, depth, plunge feed, feed, speed
// The labels that caption the columns, by the names the language file uses.
constexpr const char* PassGridLabels[PassGridColumns] = {"LabPass", "LabDepth", "LabPlunge", "LabFeed", "LabSpinRpm"};
using PassGridRow = std::array<std::string, PassGridColumns>;
using PassGrid = std::vector<PassGridRow>;

struct ToolDialogView {
    std::map<std::string, ControlState> controls;
    PassGrid grid = PassGrid(ToolPassCount);
    std::string caption;

    ControlState& operator[](const std::string& name) { return controls[name]; }
    const std::string& Text(const std::string& name) { return controls[name].text; }
    bool Checked(const std::string& name) { return controls[name].checked; }
};

// The dialog between its events: the layer tab (0..63, layer tab + 1 shown),
// the plunge class of the plunge page (0..5) and the plunge method stored in
// that class when it was shown, and the layers as they were when the dialog
// opened (Cancel puts them back).
struct ToolDialogState {
    int tab = 0;
    int plungeClass = 0;
    int plungeMethod = 0;
    ToolDialogView view;
    std::vector<TRTool> layersBefore;
    TJobSetValues setValuesBefore;
    std::string setFileBefore;
    int feedUnitBefore = 0;  // a set file may switch the configuration's feed unit
    int Layer() const { return tab + 1; }
};

}  // namespace tolvex
