#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "base/MainWindowControls.h"
#include "lang/ColourSet.h"

namespace tolvex {

// The style appliers, one per kind of control and role. Each reads the
// colour set it is given and sets nothing but the properties below on the
// controls it is handed (the forms' layer puts them on the widgets).
enum class Applier : uint8_t {
    FlatPanel, FlatGroupBox, DescLabel, OkLabel, ErrLabel, AxisLabel, NumLabel, DescCheckBox,
    AxisCheckBox, DescRadioButton, AxisRadioButton, Edit, InputEdit, ComboBox, AxisValueLabel,
    HelpMemo, ProgressBar, Counter, ValueFrame, Grid,
    // picture buttons and display panels
    OkButton, CancelButton, Button, JogButton, BackspaceButton, DisplayPanel,
};

// What a one-control applier writes; an absent value is left as the control
// has it. Colours are Windows colours of the set.
struct ControlLook {
    std::optional<int32_t> background;   // the control's own colour
    std::optional<int32_t> text;         // its font colour
    std::optional<bool> bold;            // bold exactly, or plain (italic and underline go too)
    std::optional<int32_t> highlight;    // flat panel: left and top border
    std::optional<int32_t> shadow;       // flat panel: right and bottom border
    std::optional<int32_t> border;       // group box frame, progress bar border
    std::optional<int32_t> borderWidth;  // flat panel, group box
    std::optional<int32_t> element;      // progress bar: the bar
    std::optional<int32_t> fixed;        // grid: fixed cells
    std::optional<int32_t> brush;        // shape: fill
    std::optional<int32_t> pen;          // shape: outline
};
// The look of a one-control applier. `kind` is StyleAxisValueLabel's: 0 work
// coordinates, 1 machine coordinates, any other keeps the text colour.
// StyleCounter's label look; CounterShapeLook is its shape's.
ControlLook LookOf(Applier applier, const TColourSet& set, int kind = 0);
ControlLook CounterShapeLook(const TColourSet& set);
// One tab of a page control as the style paints it: the active tab in
// TabsActiveBckCol with its caption in TabsActiveTextCol, bold with
// TabsActiveTextBold; every other tab in the Other colours and flag.
ControlLook PageTabLook(const TColourSet& set, bool active);

// A picture button's panel: BtnBevel > 0 gives a raised outer bevel of that
// many pixels and no border; 0 a flat panel with a one-pixel border.
struct PanelFrame {
    bool raised = false;
    int bevelWidth = 0;
    int borderWidth = 0;
};
PanelFrame ButtonFrame(const TColourSet& set);
// A display panel: flat, no bevel, no border (and no colour of the set).
PanelFrame DisplayFrame();

// The panel colour, caption colour and bold flag of a picture-button applier
// (the backspace key has no caption).
struct ButtonLook {
    int32_t panel = 0;
    int32_t text = 0;
    bool bold = false;
};
ButtonLook ButtonLookOf(Applier applier, const TColourSet& set);

// The picture a button or display applier loads: the OK and Cancel
// appliers their fixed pictures, the others `file` when given, else the base
// name ("Btn", "BacksBtn", "Display") with width "x" height ".bmp".
std::string PictureNameOf(Applier applier, int width, int height, const std::string& file);

// The role of a label whose colour a machine operation asks for.
Applier LabelColourApplier(LabelColour colour);
// The main window's reference-state labels by their text: "N/A" the number
// style, "OK!" the OK style, anything else the error style (compared exactly).
Applier RefStateApplier(const std::string& text);

}  // namespace tolvex
