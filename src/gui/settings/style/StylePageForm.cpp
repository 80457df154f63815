/*
 * Builds the controls of a style page and carries their values between the widgets and the core.
 * Loading, choosing and deleting share one path: ReadPage gathers the controls into a
 * TConfigControls, a core function changes that copy, WritePage puts it back, and FillList
 * rebuilds the list from StylePageState. BuildColours fills the map controls_ once, and ReadPage
 * and WritePage work through that map, so a control left out of it takes no part. Clicks on
 * swatches and edits come in through the event filter.
 */
#include "gui/settings/style/StylePageForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "gui/kit/QtOperator.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "config/Glob.h"
#include "gui/kit/StyleAppliers.h"
#include "platform/FileOps.h"
#include "settings/style/StyleEdit.h"
#include "settings/TouchEdits.h"
#include "settings/style/StylePage.h"
#include "base/Operator.h"

namespace tolvex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The property holds the swatch's value, which ReadPage and SetColorDialog read back, while the
// palette only shows it. Setting both in one place keeps the stored and the visible colour the
// same. The Window colour shows because BuildColours switches on autoFillBackground for the
// swatches.
void PaintSwatch(QFrame* w, uint32_t colour) {
    w->setProperty("color", colour);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QtColour(static_cast<int32_t>(colour)));
    w->setPalette(p);
}

}  // namespace

// This object is a child of selectSheet and goes with it. The widgets belong to the two sheets, so
// the members are plain pointers that need no deleting here.
TStylePageForm::TStylePageForm(QWidget* selectSheet, QWidget* colourSheet, std::function<QFileDialog*()> saveDialog)
    : QObject(selectSheet), saveDialog_(std::move(saveDialog)) {
    ListBoxStyles = new QListWidget(selectSheet);
    ListBoxStyles->setObjectName("ListBoxStyles");
    ListBoxStyles->setGeometry(8, 8, 200, 330);
    ListBoxStyles->setUniformItemSizes(true);
    // itemClicked comes only from the user's mouse, not from setCurrentRow, so FillList can
    // restore the selection inside the handler without setting it off again.
    connect(ListBoxStyles, &QListWidget::itemClicked, this, [this] { ListBoxStylesClick(); });

    SbtnStyleSaveAs = new TPictureButton("SbtnStyleSaveAs", "Kopírovat", selectSheet);
    SbtnStyleSaveAs->NameParts("ImgStyleSaveAs", "LabStyleSaveAs");
    SbtnStyleSaveAs->setGeometry(8, 348, 95, 35);
    SbtnStyleDel = new TPictureButton("SbtnStyleDel", "Smazat", selectSheet);
    SbtnStyleDel->NameParts("ImgStyleDel", "LabStyleDel");
    SbtnStyleDel->setGeometry(113, 348, 95, 35);
    connect(SbtnStyleSaveAs, &TPictureButton::clicked, this, [this] { LabStyleSaveAsClick(); });
    connect(SbtnStyleDel, &TPictureButton::clicked, this, [this] { LabStyleDelClick(); });

    MemoHelpStyle = new QPlainTextEdit(selectSheet);
    MemoHelpStyle->setObjectName("MemoHelpStyle");
    MemoHelpStyle->setReadOnly(true);
    MemoHelpStyle->setGeometry(218, 8, 360, 375);
    std::string help;
    // A result of 0 means the text was read; otherwise the help box stays empty.
    if (ReadFileContent(Glob.ProgDir + "HelpFile/HelpStyles.txt", help) == 0) MemoHelpStyle->setPlainText(Q(help));

    ColorDialog = new QColorDialog(colourSheet);
    ColorDialog->setObjectName("ColorDialog");
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    BuildColours(colourSheet);

    // Registered last, since the handler reads and writes the controls that BuildColours has just
    // made. It ignores its text argument and takes Glob.ColourSet as it stands at the time of the
    // call.
    GuiOperator().RegisterShow(Display::ColSetToEdit, [this](const std::string&) { ColSetToEdit(Glob.ColourSet); });
}

// The registered handler holds this object's pointer, so it must be withdrawn before the object is
// gone.
TStylePageForm::~TStylePageForm() { GuiOperator().RegisterShow(Display::ColSetToEdit, nullptr); }

// Lays the groups out by hand in two columns: x and y place a group in the box, gy places a row
// within its group. The names in StyleGroups become the object names and the keys of controls_.
void TStylePageForm::BuildColours(QWidget* sheet) {
    auto* scroll = new QScrollArea(sheet);
    scroll->setObjectName("ScrollBoxStyles");
    scroll->setGeometry(0, 0, 592, 437);
    // Made without a parent, because setWidget at the end hands the box to the scroll area.
    auto* box = new QWidget;
    constexpr int kColumnWidth = 275;
    constexpr int kRow = 22;
    int x = 4;
    int y = 4;
    int column = 0;
    int bottom = 0;
    for (const StyleGroup& g : StyleGroups()) {
        // The comparison uses the group's index before the increment, so it holds once, at the
        // first group of the right column. There x goes from 4 to 285, y returns to the top, and
        // bottom keeps the height the left column reached.
        if (column++ == StyleGroupsLeft) x += kColumnWidth + 6, bottom = std::max(bottom, y), y = 4;
        auto* group = new QGroupBox(QString::fromUtf8(g.caption), box);
        group->setObjectName(g.name);
        int row = 0;
        int gy = 18;
        StyleRowKind previous = StyleRowKind::Edit;
        for (const StyleRow& r : g.rows) {
            // A check box stands beside the row of the colour it belongs to.
            const bool beside = r.kind == StyleRowKind::Check && row > 0 && previous == StyleRowKind::Swatch &&
                                std::string(r.caption).size() < 10;
            // A check box standing beside its swatch keeps the swatch's gy: a swatch at 18 and its
            // check box share 18, and the next row comes at 40. The caption limit of 10 counts
            // UTF-8 bytes, so an accented letter counts as more than one. A second check box in a
            // row gets its own line, since previous is then Check.
            if (!beside && row > 0) gy += kRow;
            ++row;
            previous = r.kind;
            const int cx = beside ? 205 : 6;
            if (r.kind == StyleRowKind::Check) {
                auto* check = new QCheckBox(QString::fromUtf8(r.caption), group);
                check->setObjectName(r.control);
                check->setGeometry(cx, gy, beside ? 60 : 250, 20);
                controls_[r.control] = check;
                continue;
            }
            auto* caption = new QLabel(QString::fromUtf8(r.caption), group);
            caption->setObjectName(CaptionName(r.control));
            caption->setGeometry(6, gy + 2, 140, 18);
            if (r.kind == StyleRowKind::Swatch) {
                auto* swatch = new QFrame(group);
                swatch->setObjectName(r.control);
                swatch->setFrameShape(QFrame::Box);
                swatch->setAutoFillBackground(true);
                swatch->setGeometry(150, gy, 50, 18);
                // A QFrame has no click signal, so the press is caught in eventFilter.
                swatch->installEventFilter(this);
                // Gives the colour property a value from the start, so ReadPage finds one before
                // any set is shown.
                PaintSwatch(swatch, 0);
                controls_[r.control] = swatch;
            } else {
                auto* edit = new QLineEdit(group);
                edit->setObjectName(r.control);
                edit->setGeometry(150, gy, 50, 20);
                edit->installEventFilter(this);
                controls_[r.control] = edit;
            }
        }
        // gy is the top of the last row, so the height adds that row and a margin. With three rows
        // on lines of their own gy ends at 62, the group is 90 high and the next one starts 96
        // lower, which leaves a gap of 6.
        group->setGeometry(x, y, kColumnWidth, gy + kRow + 6);
        y += gy + kRow + 12;
    }
    bottom = std::max(bottom, y);
    box->setFixedSize(2 * kColumnWidth + 16, bottom);
    scroll->setWidget(box);
}

// An unknown name gives null, which WritePage passes through its casts: each yields null and the
// entry is skipped.
QWidget* TStylePageForm::Control(const std::string& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// Each control fills just the one field of its entry that suits its kind. The last branch takes
// whatever is neither an edit nor a check box for a swatch, so a new kind of control in controls_
// needs its own test before it.
TConfigControls TStylePageForm::ReadPage() const {
    TConfigControls page;
    for (const auto& [name, w] : controls_) {
        TControlValue& c = page[name];
        if (auto* e = qobject_cast<QLineEdit*>(w)) c.text = e->text().toStdString();
        else if (auto* b = qobject_cast<QCheckBox*>(w)) c.checked = b->isChecked();
        else c.color = w->property("color").toUInt();
    }
    return page;
}

void TStylePageForm::WritePage(const TConfigControls& page) {
    for (const auto& [name, c] : page) {
        QWidget* w = Control(name);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(Q(c.text));
        else if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(c.checked);
        else if (auto* f = qobject_cast<QFrame*>(w)) PaintSwatch(f, c.color);
    }
}

void TStylePageForm::ColSetToEdit(const TColourSet& set) {
    TConfigControls page = ReadPage();
    // The qualified name is needed: inside the class the plain one finds this one-argument member.
    // Starting from the present page lets entries the core leaves alone go back unchanged.
    tolvex::ColSetToEdit(set, page);
    WritePage(page);
}

// The list's entries take the active set's menu colours, also while another
// style is previewed.
void TStylePageForm::FillList() {
    const TColourSet& active = Glob.ColourSet;
    ListBoxStyles->clear();
    QFont font = ListBoxStyles->font();
    font.setBold(CsFlag(active, CsField::VertMnuItemsBold));
    for (const std::string& name : StylePageState.styles) {
        auto* item = new QListWidgetItem(Q(name), ListBoxStyles);
        item->setSizeHint(QSize(0, 16));
        item->setFont(font);
        item->setForeground(QtColour(CsValue(active, CsField::VertMnuItemsCol)));
    }
    QPalette p = ListBoxStyles->palette();
    // The menu's own background, which its item colours are made for.
    p.setColor(QPalette::Base, QtColour(CsValue(active, CsField::VertMnuBckCol)));
    p.setColor(QPalette::Highlight, QtColour(CsValue(active, CsField::VertMnuSelBckCol)));
    p.setColor(QPalette::HighlightedText, QtColour(CsValue(active, CsField::VertMnuSelCol)));
    ListBoxStyles->setPalette(p);
    // Clearing the list dropped its current row, so the selection is set again from the core's
    // state once the entries exist.
    ListBoxStyles->setCurrentRow(StylePageState.selected);
}

void TStylePageForm::Opens() {
    // Comes before the two steps below, which read StylePageState and ConfigStyleEdit.
    StylePageOpens();
    FillList();
    ColSetToEdit(ConfigStyleEdit.set);
}

void TStylePageForm::TakeForOk() { StyleForOk(ReadPage()); }

void TStylePageForm::Cancelled() { StylePageCancelled(); }

void TStylePageForm::AfterLoad() {
    TConfigControls page = ReadPage();
    StylePageAfterLoad(page);
    WritePage(page);
    FillList();
}

void TStylePageForm::ListBoxStylesClick() {
    TConfigControls page = ReadPage();
    // The clicked row is only a request. FillList afterwards selects StylePageState.selected, so
    // the core's choice is what the list shows.
    ChooseStyle(ListBoxStyles->currentRow(), page);
    WritePage(page);
    FillList();
}

void TStylePageForm::LabStyleSaveAsClick() {
    QFileDialog* save = saveDialog_();
    save->setNameFilter("Yarvil Style File (*.ysf)");
    save->setDirectory(Q(Glob.ProgDir + "Img"));
    save->selectFile({});
    // The configuration's suffix would turn a typed style name into a .cfg.
    const QString suffix = save->defaultSuffix();
    save->setDefaultSuffix({});
    // The name is taken before the suffix goes back: the dialog makes its
    // selected files from the typed text again each time it is asked.
    QStringList chosen;
    if (save->exec() == QDialog::Accepted) chosen = save->selectedFiles();
    save->setDefaultSuffix(suffix);
    // After a cancelled dialog chosen is empty and nothing is copied.
    if (!chosen.isEmpty()) CopyStyle(chosen.front().toStdString());
    FillList();
}

void TStylePageForm::LabStyleDelClick() {
    TConfigControls page = ReadPage();
    // With no current entry the row passed on is -1.
    DeleteStyle(ListBoxStyles->currentRow(), page);
    WritePage(page);
    FillList();
}

void TStylePageForm::SetColorDialog(QFrame* swatch) {
    ColorDialog->setCurrentColor(QtColour(static_cast<int32_t>(swatch->property("color").toUInt())));
    if (ColorDialog->exec() != QDialog::Accepted) return;
    const QColor c = ColorDialog->selectedColor();
    // Packs the colour with red in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
    // ReadPage hands the value on in this order, so it must match what QtColour unpacks.
    PaintSwatch(swatch, static_cast<uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16)));
}

// Returning false lets an edit still handle the press and take the cursor; returning true ends the
// event at a swatch, whose dialog has already run by then.
bool TStylePageForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
    // With a touch panel a width is entered on the keypad (whole pixels).
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        std::string text = edit->text().toStdString();
        // The edit is rewritten only when TouchEditInt reports true; otherwise its text stays as
        // typed.
        if (TouchEditInt(text)) edit->setText(Q(text));
        return false;
    }
    if (auto* swatch = qobject_cast<QFrame*>(watched)) {
        SetColorDialog(swatch);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tolvex
