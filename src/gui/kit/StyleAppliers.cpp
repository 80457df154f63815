/*
 * Turns a style's colour set into palettes, fonts, pictures and painted frames on Qt widgets.
 * Roles that concern one control go through ApplyLook, which hands over to a function for that
 * kind or puts the plain look on with PutLook; picture buttons share StylePictureButton.
 * SetBackground and SetFontColour first drop the widget's own style sheet, which would win over
 * the palette. Frames are drawn by an event filter owned by the widget and found again through a
 * dynamic property, so styling a widget twice changes one painter instead of stacking two.
 */
#include "gui/kit/StyleAppliers.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>

#include "config/StylePaths.h"
#include "gui/kit/PictureButton.h"
#include "lang/WindowsColours.h"
#include "gui/kit/ButtonImage.h"

namespace tolvex {
namespace {

// Holds the widget's FramePainter as a QObject pointer; PainterOf and PaintedFrameOf must read the
// same key.
constexpr const char* kFrameProperty = "tolvexStyleFrame";

// Paints the frame a style gives a panel over the panel's background: the
// flat panel's two-coloured border, a raised bevel, or a one-colour box.
// A picture button keeps its picture inside the frame (SetFrameInset).
class FramePainter final : public QObject {
public:
    // The panel is the painter's parent, so the painter is deleted with it and its pointer in the
    // property does not outlive the panel.
    explicit FramePainter(QWidget* panel) : QObject(panel) { panel->installEventFilter(this); }

    PaintedFrame frame;
    bool box = false;  // one colour (`highlight`) all round

    // A filter sees the paint event before the widget's own paintEvent, but after Qt has
    // auto-filled the background. The frame therefore lands on the background, and returning false
    // lets the widget paint its content afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) Paint(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void Paint(QWidget* w) const {
        // Just one of the two widths is drawn: the bevel when raised, the border when flat.
        const int width = frame.raised ? frame.bevelWidth : frame.borderWidth;
        // A flat button's border is only space around its picture.
        if (width <= 0 || (!frame.raised && !frame.highlight.isValid())) return;
        QPainter p(w);
        // The bevel colours are read at each paint, so they follow a palette that changes after
        // SetFrame; the flat colours were fixed when the frame was set.
        const QColor light = frame.raised ? w->palette().color(QPalette::Light) : frame.highlight;
        const QColor dark = frame.raised ? w->palette().color(QPalette::Dark) : (box ? frame.highlight : frame.shadow);
        const QRect r = w->rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), width), light);
        p.fillRect(QRect(r.left(), r.top(), width, r.height()), light);
        // The dark edges come last and so take the bottom left and top right corners. QRect's
        // right() and bottom() name the last pixel inside, hence the + 1: in a panel 100 wide with
        // a width of 2 the right edge starts at 99 - 2 + 1 = 98 and covers columns 98 and 99.
        p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), dark);
        p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), dark);
    }
};

FramePainter* PainterOf(QWidget* panel) {
    // A widget without the property yields an invalid variant, which casts to null, and the
    // dynamic_cast of null falls through to making a new painter.
    auto* existing = qvariant_cast<QObject*>(panel->property(kFrameProperty));
    if (auto* painter = dynamic_cast<FramePainter*>(existing)) return painter;
    auto* painter = new FramePainter(panel);
    panel->setProperty(kFrameProperty, QVariant::fromValue(static_cast<QObject*>(painter)));
    return painter;
}

// Replaces the whole frame, so nothing of an earlier style's widths or colours remains.
void SetFrame(QWidget* panel, const PaintedFrame& frame, bool box = false) {
    FramePainter* painter = PainterOf(panel);
    painter->frame = frame;
    // Tells a frame that was set, even an invisible one, from the default that PaintedFrameOf
    // returns for an unstyled widget.
    painter->frame.present = true;
    painter->box = box;
    // Both widths count here although Paint draws one of them: with a bevel of 2 and a border of 3
    // the picture is kept 5 pixels from the edge.
    const int inset = frame.bevelWidth + frame.borderWidth;
    if (auto* button = qobject_cast<TPictureButton*>(panel)) button->SetFrameInset(inset);
    panel->update();
}

// The test spares widgets without a sheet the re-polish that setStyleSheet brings.
void DropOwnSheet(QWidget* w) {
    if (!w->styleSheet().isEmpty()) w->setStyleSheet(QString());
}

// Compares the exact class name, because a cast to QFrame would also accept labels, scroll areas
// and other subclasses. Unnamed widgets and Qt's internal ones, whose names start with "qt_", do
// not count.
bool IsPlainContainer(const QWidget* w) {
    const QString cls = w->metaObject()->className();
    if (cls != "QWidget" && cls != "QFrame") return false;
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith("qt_");
}

// Any label directly on a picture button counts, its caption included, so the label roles in
// IsControlOfKind pass over both.
bool IsPictureHolder(const QLabel* label) {
    return label->objectName().startsWith("Img") || qobject_cast<const TPictureButton*>(label->parentWidget());
}

void SetPictureTransparent(QLabel* picture) {
    picture->setAutoFillBackground(false);
    picture->setAttribute(Qt::WA_TranslucentBackground);
}

void LoadPicture(QWidget* panel, QLabel* picture, const std::string& name) {
    const std::string path = StylePicturePath(name);
    auto* button = qobject_cast<TPictureButton*>(panel);
    // The button keeps its normal picture itself, so a press shows it again.
    if (button && picture == button->PictureLabel())
        LoadButtonImage(button, path);
    else
        LoadButtonImage(picture, path);
}

// Styles the parts of a button that are present; a null part is skipped and the others are still
// done. Panel colour, text colour and weight come from ButtonLookOf, the frame from ButtonFrame,
// which depends on the set alone and not on the applier.
void StylePictureButton(Applier applier, QWidget* panel, QLabel* picture, QLabel* caption, int width, int height,
                        const std::string& file, const TColourSet& set) {
    const ButtonLook look = ButtonLookOf(applier, set);
    if (panel) {
        SetBackground(panel, look.panel);
        const PanelFrame f = ButtonFrame(set);
        // The colours stay invalid on purpose of the flat case: Paint then draws nothing, while
        // SetFrame still insets the picture by the border width.
        PaintedFrame frame;
        frame.raised = f.raised;
        frame.bevelWidth = f.bevelWidth;
        frame.borderWidth = f.borderWidth;
        SetFrame(panel, frame);
    }
    if (picture) {
        SetPictureTransparent(picture);
        LoadPicture(panel, picture, PictureNameOf(applier, width, height, file));
    }
    if (caption) {
        SetFontColour(caption, look.text);
        SetBold(caption, look.bold);
    }
}

// A field the look leaves empty keeps what the widget has. A null widget is fine, since each
// setter called here returns on null.
void PutLook(QWidget* w, const ControlLook& look) {
    if (look.background) SetBackground(w, *look.background);
    if (look.text) SetFontColour(w, *look.text);
    if (look.bold) SetBold(w, *look.bold);
}

}  // namespace

// The result is a fixed colour taken from the palette as it is at the call, so a later palette
// change shows only when the style is applied again.
QColor QtColour(int32_t colour) {
    if (IsSystemColour(colour)) {
        const QPalette pal = QApplication::palette();
        switch (SystemColourIndex(colour)) {
        case 4:
            return pal.color(QPalette::Window);
        case 5:
            return pal.color(QPalette::Base);
        case 7:
        case 8:
            return pal.color(QPalette::WindowText);
        case 13:
            return pal.color(QPalette::Highlight);
        case 14:
            return pal.color(QPalette::HighlightedText);
        case 15:
            return pal.color(QPalette::Button);
        case 18:
            return pal.color(QPalette::ButtonText);
        default:
            // System colours without a palette role here leave the switch and are converted below
            // like plain colours.
            break;
        }
    }
    return QColor::fromRgb(ColourToRgb(colour));
}

// Chooses the palette role by widget kind, since Qt fills an edit from Base and a plain widget
// from Window. The specific kinds are tested first; whatever is left, such as labels, group boxes
// and panels, takes the last branch.
void SetBackground(QWidget* w, int32_t colour) {
    if (!w) return;
    DropOwnSheet(w);
    const QColor c = QtColour(colour);
    QPalette p = w->palette();
    // Only the role the widget fills itself, so that its children keep theirs.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractScrollArea*>(w)) {
        // Memos and grids are scroll areas, so they are handled here along with the line edits.
        p.setColor(QPalette::Base, c);
    } else if (qobject_cast<QComboBox*>(w)) {
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Button, c);
    } else if (qobject_cast<TPictureButton*>(w)) {
        p.setColor(QPalette::Button, c);
        p.setColor(QPalette::Window, c);
    } else if (qobject_cast<QProgressBar*>(w)) {
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Window, c);
    } else {
        p.setColor(QPalette::Window, c);
        // A plain widget does not fill its own background by default, so the Window colour alone
        // would stay invisible.
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

// Sets the three foreground roles together, because labels draw with WindowText, edits with Text
// and buttons with ButtonText; callers need not know the kind.
void SetFontColour(QWidget* w, int32_t colour) {
    if (!w) return;
    DropOwnSheet(w);
    const QColor c = QtColour(colour);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// Sets the whole font style, not just the weight: italic, underline and strike-out are cleared for
// either value, while family and size stay.
void SetBold(QWidget* w, bool bold) {
    if (!w) return;
    QFont f = w->font();
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    w->setFont(f);
}

// Uses the look's brush and pen alone; a missing one leaves that part of the shape as it was.
void SetShapeColours(QFrame* shape, const ControlLook& look) {
    if (!shape) return;
    DropOwnSheet(shape);
    QPalette p = shape->palette();
    if (look.brush) {
        p.setColor(QPalette::Window, QtColour(*look.brush));
        shape->setAutoFillBackground(true);
    }
    // A plain frame draws its outline in the foreground colour.
    if (look.pen) p.setColor(QPalette::WindowText, QtColour(*look.pen));
    shape->setPalette(p);
}

// Replaces any frame set before, a flat panel's coloured border included. A width of 0 gives a
// flat frame without a colour, for which Paint draws nothing, so it also removes a bevel.
void SetPanelBevel(QWidget* panel, int width) {
    if (!panel) return;
    PaintedFrame frame;
    frame.raised = width > 0;
    frame.bevelWidth = width;
    SetFrame(panel, frame);
}

void SetFixedColour(QAbstractItemView* grid, int32_t colour) {
    auto* table = qobject_cast<QTableView*>(grid);
    // A view that is no table, such as a list, has no fixed cells and is left alone.
    if (!table) return;
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        QPalette p = header->palette();
        p.setColor(QPalette::Button, QtColour(colour));
        p.setColor(QPalette::Window, QtColour(colour));
        header->setPalette(p);
    }
    // A grid whose first rows or columns hold its headings as cells (marked
    // "fixedRows", "fixedCols" where it is made) paints them in the fixed
    // colour too, under the grid's own text colour.
    auto* cells = qobject_cast<QTableWidget*>(grid);
    // A missing property reads as 0. A table view that is no QTableWidget gets 0 for both, so the
    // return below also keeps the loops from using a null `cells`.
    const int rows = cells ? cells->property("fixedRows").toInt() : 0;
    const int cols = cells ? cells->property("fixedCols").toInt() : 0;
    if (rows <= 0 && cols <= 0) return;
    // With one fixed row and one fixed column in a grid of 3 rows and 4 columns, this colours the
    // 4 cells of row 0 and the first cell of rows 1 and 2, 6 in all. Cells without an item are
    // skipped, so items added later need another call.
    for (int r = 0; r < cells->rowCount(); ++r)
        for (int c = 0; c < cells->columnCount(); ++c)
            if (r < rows || c < cols)
                if (QTableWidgetItem* item = cells->item(r, c)) item->setBackground(QtColour(colour));
}

// Returns a copy; a widget that never got a frame gives the default one, with `present` false.
PaintedFrame PaintedFrameOf(const QWidget* panel) {
    auto* painter = dynamic_cast<FramePainter*>(qvariant_cast<QObject*>(panel->property(kFrameProperty)));
    return painter ? painter->frame : PaintedFrame{};
}

// Reads the widget tree as it is at the call: a container counts as a flat panel only once it has
// a name and at least one direct child widget, so a form must be built before it is asked. Roles
// not listed, such as the button parts, belong to no kind and give false.
bool IsControlOfKind(const QWidget* w, Applier applier) {
    switch (applier) {
    case Applier::FlatPanel:
        // A page of a page control is no panel, and a plain frame without
        // controls on it is a shape (a swatch, a unit's state).
        return IsPlainContainer(w) && !qobject_cast<const QStackedWidget*>(w->parentWidget()) &&
               w->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    case Applier::FlatGroupBox:
        return qobject_cast<const QGroupBox*>(w);
    case Applier::DescLabel:
    case Applier::NumLabel:  // a form's rule may give labels of a name another role
    case Applier::AxisLabel:
    case Applier::OkLabel:
    case Applier::ErrLabel: {
        auto* label = qobject_cast<const QLabel*>(w);
        return label && !IsPictureHolder(label);
    }
    case Applier::DescCheckBox:
        return qobject_cast<const QCheckBox*>(w);
    case Applier::DescRadioButton:
        return qobject_cast<const QRadioButton*>(w);
    case Applier::Edit:
        // the edit inside a combo box belongs to the combo box
        return qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    case Applier::ComboBox:
        return qobject_cast<const QComboBox*>(w);
    case Applier::HelpMemo:
        return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
    case Applier::Grid:
        // a string grid; list boxes and a grid's headers are views of other kinds
        return qobject_cast<const QTableView*>(w);
    case Applier::ProgressBar:
        return qobject_cast<const QProgressBar*>(w);
    default:
        return false;
    }
}

// Kinds that need more than background, text and weight have their own function, reached through a
// cast that drops a widget of the wrong type. The default branch checks no type and puts the look
// on whatever widget it gets. `kind` matters in that branch alone, where it is passed to LookOf.
void ApplyLook(QWidget* w, Applier applier, const TColourSet& set, int kind) {
    if (!w) return;
    switch (applier) {
    case Applier::FlatPanel:
        StyleFlatPanel(w, set);
        return;
    case Applier::FlatGroupBox:
        if (auto* box = qobject_cast<QGroupBox*>(w)) StyleFlatGroupBox(box, set);
        return;
    case Applier::HelpMemo:
        if (IsControlOfKind(w, Applier::HelpMemo)) StyleHelpMemo(w, set);
        return;
    case Applier::Grid:
        if (auto* grid = qobject_cast<QAbstractItemView*>(w)) StyleGrid(grid, set);
        return;
    case Applier::ProgressBar:
        if (auto* bar = qobject_cast<QProgressBar*>(w)) StyleProgressBar(bar, set);
        return;
    case Applier::ValueFrame:
        if (auto* shape = qobject_cast<QFrame*>(w)) StyleValueFrame(shape, set);
        return;
    case Applier::Counter:
    case Applier::OkButton:
    case Applier::CancelButton:
    case Applier::Button:
    case Applier::JogButton:
    case Applier::BackspaceButton:
    case Applier::DisplayPanel:
        return;  // these take several controls; the walk hands them over
    default:
        PutLook(w, LookOf(applier, set, kind));
    }
}

void StyleLabelColour(QLabel* label, LabelColour colour, const TColourSet& set) {
    ApplyLook(label, LabelColourApplier(colour), set);
}

// Relies on LookOf filling the background, border width, highlight and shadow for this role; they
// are read without a test.
void StyleFlatPanel(QWidget* panel, const TColourSet& set) {
    if (!panel) return;
    const ControlLook look = LookOf(Applier::FlatPanel, set);
    SetBackground(panel, *look.background);
    PaintedFrame frame;
    frame.borderWidth = *look.borderWidth;
    frame.highlight = QtColour(*look.highlight);
    frame.shadow = QtColour(*look.shadow);
    // Turns off the frame QFrame draws itself, which would otherwise show together with the
    // painted one.
    if (auto* f = qobject_cast<QFrame*>(panel)) f->setFrameShape(QFrame::NoFrame);
    SetFrame(panel, frame);
}

// The border is drawn as a box, so `highlight` colours all four sides and `shadow` is left unset.
// Setting the group box flat reduces the frame Qt draws for it. LookOf must fill the border and
// its width for this role.
void StyleFlatGroupBox(QGroupBox* box, const TColourSet& set) {
    if (!box) return;
    const ControlLook look = LookOf(Applier::FlatGroupBox, set);
    PutLook(box, look);
    box->setFlat(true);
    PaintedFrame frame;
    frame.borderWidth = *look.borderWidth;
    frame.highlight = QtColour(*look.border);
    SetFrame(box, frame, true);
}

// These wrappers only name the role; the null test is ApplyLook's.
void StyleDescLabel(QLabel* l, const TColourSet& s) { ApplyLook(l, Applier::DescLabel, s); }
void StyleOkLabel(QLabel* l, const TColourSet& s) { ApplyLook(l, Applier::OkLabel, s); }
void StyleErrLabel(QLabel* l, const TColourSet& s) { ApplyLook(l, Applier::ErrLabel, s); }
void StyleAxisLabel(QLabel* l, const TColourSet& s) { ApplyLook(l, Applier::AxisLabel, s); }
void StyleNumLabel(QLabel* l, const TColourSet& s) { ApplyLook(l, Applier::NumLabel, s); }
void StyleDescCheckBox(QCheckBox* b, const TColourSet& s) { ApplyLook(b, Applier::DescCheckBox, s); }
void StyleAxisCheckBox(QCheckBox* b, const TColourSet& s) { ApplyLook(b, Applier::AxisCheckBox, s); }
void StyleDescRadioButton(QRadioButton* b, const TColourSet& s) { ApplyLook(b, Applier::DescRadioButton, s); }
void StyleAxisRadioButton(QRadioButton* b, const TColourSet& s) { ApplyLook(b, Applier::AxisRadioButton, s); }
void StyleEdit(QLineEdit* e, const TColourSet& s) { ApplyLook(e, Applier::Edit, s); }
void StyleInputEdit(QLineEdit* e, const TColourSet& s) { ApplyLook(e, Applier::InputEdit, s); }
void StyleComboBox(QComboBox* b, const TColourSet& s) { ApplyLook(b, Applier::ComboBox, s); }

// `kind` goes on to LookOf, which picks the look by it.
void StyleAxisValueLabel(QLabel* label, uint8_t kind, const TColourSet& set) {
    ApplyLook(label, Applier::AxisValueLabel, set, kind);
}

void StyleHelpMemo(QWidget* memo, const TColourSet& set) {
    if (!memo) return;
    PutLook(memo, LookOf(Applier::HelpMemo, set));
}

// Background, bar colour and outline take three routes: SetBackground, the Highlight role that Qt
// fills the done part with, and a one-pixel painted box.
void StyleProgressBar(QProgressBar* bar, const TColourSet& set) {
    if (!bar) return;
    const ControlLook look = LookOf(Applier::ProgressBar, set);
    SetBackground(bar, *look.background);
    // Read after SetBackground; a palette copied earlier would put the old background back when it
    // is set.
    QPalette p = bar->palette();
    p.setColor(QPalette::Highlight, QtColour(*look.element));
    bar->setPalette(p);
    PaintedFrame frame;
    frame.borderWidth = 1;
    frame.highlight = QtColour(*look.border);
    SetFrame(bar, frame, true);
}

// Either control may be null: the setters behind PutLook and SetShapeColours both return on null.
void StyleCounter(QLabel* label, QFrame* shape, const TColourSet& set) {
    PutLook(label, LookOf(Applier::Counter, set));
    SetShapeColours(shape, CounterShapeLook(set));
}

void StyleValueFrame(QFrame* shape, const TColourSet& set) { SetShapeColours(shape, LookOf(Applier::ValueFrame, set)); }

// PutLook colours the cells and text; the fixed colour then goes to the headers and heading cells,
// so LookOf must fill `fixed` for this role.
void StyleGrid(QAbstractItemView* grid, const TColourSet& set) {
    if (!grid) return;
    const ControlLook look = LookOf(Applier::Grid, set);
    PutLook(grid, look);
    SetFixedColour(grid, *look.fixed);
}

// Size and file are not the caller's choice: PictureNameOf gets 88 by 33 and an empty file name.
void StyleOkButton(QWidget* panel, QLabel* picture, QLabel* caption, const TColourSet& set) {
    StylePictureButton(Applier::OkButton, panel, picture, caption, 88, 33, {}, set);
}

void StyleCancelButton(QWidget* panel, QLabel* picture, QLabel* caption, const TColourSet& set) {
    StylePictureButton(Applier::CancelButton, panel, picture, caption, 88, 33, {}, set);
}

void StyleButton(QWidget* panel, QLabel* picture, QLabel* caption, int width, int height, const std::string& file,
                 const TColourSet& set) {
    StylePictureButton(Applier::Button, panel, picture, caption, width, height, file, set);
}

void StyleJogButton(QWidget* panel, QLabel* picture, QLabel* caption, int width, int height,
                    const std::string& file, const TColourSet& set) {
    StylePictureButton(Applier::JogButton, panel, picture, caption, width, height, file, set);
}

// There is no caption, so the look's text colour and weight go unused.
void StyleBackspaceButton(QWidget* panel, QLabel* picture, int width, int height, const std::string& file,
                          const TColourSet& set) {
    StylePictureButton(Applier::BackspaceButton, panel, picture, nullptr, width, height, file, set);
}

// The colour set is unnamed because nothing here depends on it: the frame comes from DisplayFrame
// and the picture from its size or `file`. The panel's background colour is left as it is.
void StyleDisplayPanel(QWidget* panel, QLabel* picture, int width, int height, const TColourSet&,
                       const std::string& file) {
    if (panel) {
        const PanelFrame f = DisplayFrame();
        PaintedFrame frame;
        frame.raised = f.raised;
        frame.bevelWidth = f.bevelWidth;
        frame.borderWidth = f.borderWidth;
        SetFrame(panel, frame);
    }
    if (!picture) return;
    // Stretches the picture to the label, whose size need not match the width and height that pick
    // the file.
    picture->setScaledContents(true);
    LoadDisplayImage(picture, StylePicturePath(PictureNameOf(Applier::DisplayPanel, width, height, file)));
}

}  // namespace tolvex
