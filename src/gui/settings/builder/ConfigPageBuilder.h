#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <map>
#include <string>
#include <vector>

namespace tolvex {

// Building the configuration dialog's pages: controls placed top-down in
// columns, a caption on the left and the control on the right, each
// registered under its name for the binding of its setting.

constexpr int ConfigRowHeight = 24;

class Column {
public:
    Column(QWidget* page, std::map<std::string, QWidget*>& reg, int x = 8, int captionWidth = 190, int y = 8)
        : page_(page), reg_(reg), x_(x), y_(y), top_(y), captionWidth_(captionWidth) {}

    // A new column at x, from the top the column started at.
    void Next(int x, int captionWidth = 190) { x_ = x, y_ = top_, captionWidth_ = captionWidth; }
    void Skip(int rows = 1) { y_ += rows * ConfigRowHeight / 2; }
    // A heading also starts a new group of radio buttons.
    // A named heading takes the caption of the group it heads (a language
    // key and the page's rules name it).
    QLabel* Heading(const char* text, const char* name = nullptr);
    // A heading no setting binds: named only for its language key.
    QLabel* Title(const char* text, const char* name);

    QLineEdit* Edit(const char* name, const char* caption, int width = 90);
    QCheckBox* Check(const char* name, const char* caption);
    QRadioButton* Radio(const char* name, const char* caption);
    QComboBox* Combo(const char* name, const char* caption, int width = 120);
    QFrame* Swatch(const char* name, const char* caption);
    QSlider* Track(const char* name, const char* caption);
    // A radio group: one setting, its buttons the group's items (written
    // with the items); `rows` the buttons it has room for.
    QGroupBox* RadioGroup(const char* name, const char* caption, int rows, int width = 330);
    // A label the core writes (a value shown only).
    QLabel* Label(const char* name, int width = 250);
    // A unit's state shape beside the last control.
    QFrame* Shape(const char* name, QWidget* beside);

    // A line of several controls: each placed `dx` right of the column's
    // left edge on the current row; NextLine moves below them.
    QCheckBox* CheckAt(const char* name, const char* caption, int dx, int width);
    QLineEdit* EditAt(const char* name, int dx, int width);
    QComboBox* ComboAt(const char* name, int dx, int width);
    void NextLine() { y_ += ConfigRowHeight; }

    QWidget* Page() const { return page_; }
    int Y() const { return y_; }

private:
    QLabel* Caption(const char* text, const char* control);
    // The caption greys with its control from now on.
    template <class W>
    W* Followed(QLabel* caption, W* control);
    template <class W>
    W* Place(W* w, const char* name, int width);
    template <class W>
    W* PlaceAt(W* w, const char* name, int dx, int width);

    QWidget* page_;
    std::map<std::string, QWidget*>& reg_;
    int x_;
    int y_;
    int top_;
    int captionWidth_;
    QButtonGroup* radios_ = nullptr;
};

// The name of the label that captions a control ("LabEditZoomStep" for
// "EditZoomStep"): the language file's key of that caption.
QString CaptionName(const char* control);

// One row of a page's table.
enum class W : uint8_t { Heading, Title, Edit, Check, Combo, Radio, Skip, Group, Label };
struct TWidgetRow {
    W kind;
    const char* name = nullptr;     // without the unit's suffix
    const char* caption = nullptr;
    int width = 90;                 // of an edit or a list; the rows of a group
};
using TWidgetRows = std::vector<TWidgetRow>;

// Builds the rows into the column; `suffix` goes on every control's name
// (an auxiliary unit's sub-page: "2", "3").
void BuildRows(Column& column, const TWidgetRows& rows, const std::string& suffix = {});

// A page laid out by coordinates, put into a scroll area that fills it: where
// the page shows less than its controls take, it scrolls to the last of
// them; where it shows more, it looks as before.
void MakePageScroll(QWidget* page);

// The radio group's items and chosen item as the core sees them.
bool IsRadioGroup(const QWidget* w);
std::vector<std::string> RadioGroupItems(const QGroupBox* group);
int RadioGroupIndex(const QGroupBox* group);
// New items replace the buttons; -1 checks none.
void SetRadioGroup(QGroupBox* group, const std::vector<std::string>& items, int index);

// A string grid: no headers of its own (its first rows and columns hold
// them as cells, which cannot be typed into); `typing` lets the operator
// type into the other cells.
struct TGridShape {
    int rows;
    std::vector<int> widths;  // one per column
    int fixedRows;
    int fixedCols;
    bool typing;
};
QTableWidget* MakeGrid(QWidget* page, const std::string& name, const TGridShape& shape, int x, int y,
                       std::map<std::string, QWidget*>& reg);

}  // namespace tolvex
