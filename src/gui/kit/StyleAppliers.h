#pragma once
#include <cstdint>
#include <string>

#include <QColor>

#include "lang/ColourSet.h"
#include "lang/StyleLooks.h"

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QWidget;

namespace tolvex {

// A Windows colour of a style as Qt draws it; the common system colours
// follow the application's palette, the others the desktop's defaults.
QColor QtColour(int32_t colour);

// The style appliers on their Qt widgets. The control kinds of the style
// map to: flat panel = a plain QWidget or QFrame, flat group box = QGroupBox,
// label = QLabel, check box, radio button, edit = QLineEdit, combo box, memo
// = QPlainTextEdit or QTextEdit, string grid = a QAbstractItemView (its
// headers are the fixed cells), flat progress bar = QProgressBar, shape = a
// QFrame (fill and outline), picture holder = a QLabel. A picture button is
// its panel (a TPictureButton), picture holder and caption label. A style's
// colours replace what a widget's own style sheet set for it.
void StyleFlatPanel(QWidget* panel, const TColourSet& set);
void StyleFlatGroupBox(QGroupBox* box, const TColourSet& set);
void StyleDescLabel(QLabel* label, const TColourSet& set);
void StyleOkLabel(QLabel* label, const TColourSet& set);
void StyleErrLabel(QLabel* label, const TColourSet& set);
void StyleAxisLabel(QLabel* label, const TColourSet& set);
void StyleNumLabel(QLabel* label, const TColourSet& set);
void StyleDescCheckBox(QCheckBox* box, const TColourSet& set);
void StyleAxisCheckBox(QCheckBox* box, const TColourSet& set);
void StyleDescRadioButton(QRadioButton* button, const TColourSet& set);
void StyleAxisRadioButton(QRadioButton* button, const TColourSet& set);
void StyleEdit(QLineEdit* edit, const TColourSet& set);
void StyleInputEdit(QLineEdit* edit, const TColourSet& set);
void StyleComboBox(QComboBox* box, const TColourSet& set);
void StyleAxisValueLabel(QLabel* label, uint8_t kind, const TColourSet& set);
void StyleHelpMemo(QWidget* memo, const TColourSet& set);
void StyleProgressBar(QProgressBar* bar, const TColourSet& set);
void StyleCounter(QLabel* label, QFrame* shape, const TColourSet& set);
void StyleValueFrame(QFrame* shape, const TColourSet& set);
void StyleGrid(QAbstractItemView* grid, const TColourSet& set);

void StyleOkButton(QWidget* panel, QLabel* picture, QLabel* caption, const TColourSet& set);
void StyleCancelButton(QWidget* panel, QLabel* picture, QLabel* caption, const TColourSet& set);
// Panel, picture and caption may each be absent (nullptr); an empty file
// name loads "Btn<width>x<height>.bmp".
void StyleButton(QWidget* panel, QLabel* picture, QLabel* caption, int width, int height, const std::string& file,
                 const TColourSet& set);
void StyleJogButton(QWidget* panel, QLabel* picture, QLabel* caption, int width, int height,
                    const std::string& file, const TColourSet& set);
void StyleBackspaceButton(QWidget* panel, QLabel* picture, int width, int height, const std::string& file,
                          const TColourSet& set);
// The background "Display<width>x<height>.bmp" (or `file`), stretched, only
// when it exists; the button-picture switch does not apply.
void StyleDisplayPanel(QWidget* panel, QLabel* picture, int width, int height, const TColourSet& set,
                       const std::string& file = {});

// A one-control applier by its role, on whatever widget the role fits
// (nothing happens for a widget of another kind). Used by the walk and by
// the labels whose colour a machine operation chooses.
void ApplyLook(QWidget* control, Applier applier, const TColourSet& set, int kind = 0);
void StyleLabelColour(QLabel* label, LabelColour colour, const TColourSet& set);
// The control kind an applier goes to when an entry styles every control of
// that kind on a form.
bool IsControlOfKind(const QWidget* control, Applier applier);

// Direct settings of an entry: background, font colour, a shape's fill or
// outline, a panel's bevel width, a grid's fixed cells.
void SetBackground(QWidget* control, int32_t colour);
void SetFontColour(QWidget* control, int32_t colour);
void SetBold(QWidget* control, bool bold);
void SetShapeColours(QFrame* shape, const ControlLook& look);
void SetPanelBevel(QWidget* panel, int width);
void SetFixedColour(QAbstractItemView* grid, int32_t colour);

// The frame a style painted around a panel, as a test reads it back.
struct PaintedFrame {
    bool present = false;
    bool raised = false;
    int bevelWidth = 0;
    int borderWidth = 0;
    QColor highlight, shadow;
};
PaintedFrame PaintedFrameOf(const QWidget* panel);

}  // namespace tolvex
