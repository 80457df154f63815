#include "gui/settings/builder/ConfigPageBuilder.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvex {
namespace {

// A row's caption is a label of its own beside its control: it greys with
// the control, however that was greyed (a page's rule, what the unit can
// do, the lock), or a greyed setting would read as one to change.
class TCaptionFollows : public QObject {
public:
    TCaptionFollows(QLabel* caption, QWidget* control) : QObject(control), caption_(caption) {
        control->installEventFilter(this);
        caption->setEnabled(control->isEnabled());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && caption_)
            caption_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        return false;
    }

private:
    QPointer<QLabel> caption_;
};

}  // namespace

QLabel* Column::Heading(const char* text, const char* name) {
    QLabel* l = Title(text, name);
    if (name) reg_[name] = l;
    return l;
}

QLabel* Column::Title(const char* text, const char* name) {
    auto* l = new QLabel(QString::fromUtf8(text), page_);
    if (name) l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setGeometry(x_, y_, captionWidth_ + 150, ConfigRowHeight - 4);
    y_ += ConfigRowHeight;
    radios_ = nullptr;
    return l;
}

QLineEdit* Column::Edit(const char* name, const char* caption, int width) {
    QLabel* l = Caption(caption, name);
    return Followed(l, Place(new QLineEdit(page_), name, width));
}

QCheckBox* Column::Check(const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), page_);
    c->setObjectName(name);
    c->setGeometry(x_, y_, captionWidth_ + 100, ConfigRowHeight - 4);
    reg_[name] = c;
    y_ += ConfigRowHeight;
    return c;
}

QRadioButton* Column::Radio(const char* name, const char* caption) {
    auto* r = new QRadioButton(QString::fromUtf8(caption), page_);
    r->setObjectName(name);
    r->setGeometry(x_, y_, captionWidth_ + 100, ConfigRowHeight - 4);
    // Each group of radio buttons is one setting: they exclude each other only.
    if (!radios_) radios_ = new QButtonGroup(page_);
    radios_->addButton(r);
    reg_[name] = r;
    y_ += ConfigRowHeight;
    return r;
}

QComboBox* Column::Combo(const char* name, const char* caption, int width) {
    QLabel* l = Caption(caption, name);
    return Followed(l, Place(new QComboBox(page_), name, width));
}

QFrame* Column::Swatch(const char* name, const char* caption) {
    QLabel* l = Caption(caption, name);
    auto* f = new QFrame(page_);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    return Followed(l, Place(f, name, 40));
}

QSlider* Column::Track(const char* name, const char* caption) {
    QLabel* l = Caption(caption, name);
    auto* s = new QSlider(Qt::Horizontal, page_);
    s->setRange(0, 10);
    return Followed(l, Place(s, name, 120));
}

QGroupBox* Column::RadioGroup(const char* name, const char* caption, int rows, int width) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), page_);
    g->setObjectName(name);
    g->setProperty("radioGroup", true);
    const int height = 22 + rows * (ConfigRowHeight - 4);
    g->setGeometry(x_, y_, width, height);
    reg_[name] = g;
    y_ += height + 4;
    return g;
}

QLabel* Column::Label(const char* name, int width) {
    auto* l = new QLabel(page_);
    PlaceAt(l, name, 0, width);
    y_ += ConfigRowHeight;
    return l;
}

QFrame* Column::Shape(const char* name, QWidget* beside) {
    auto* f = new QFrame(page_);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    f->setGeometry(beside->x() + beside->width() + 6, beside->y() + 3, 14, 14);
    reg_[name] = f;
    return f;
}

QCheckBox* Column::CheckAt(const char* name, const char* caption, int dx, int width) {
    return PlaceAt(new QCheckBox(QString::fromUtf8(caption), page_), name, dx, width);
}

QLineEdit* Column::EditAt(const char* name, int dx, int width) { return PlaceAt(new QLineEdit(page_), name, dx, width); }

QComboBox* Column::ComboAt(const char* name, int dx, int width) { return PlaceAt(new QComboBox(page_), name, dx, width); }

QLabel* Column::Caption(const char* text, const char* control) {
    auto* l = new QLabel(QString::fromUtf8(text), page_);
    l->setObjectName(CaptionName(control));
    l->setGeometry(x_, y_ + 2, captionWidth_ - 4, ConfigRowHeight - 4);
    return l;
}

template <class W>
W* Column::Followed(QLabel* caption, W* control) {
    new TCaptionFollows(caption, control);
    return control;
}

template <class W>
W* Column::Place(W* w, const char* name, int width) {
    PlaceAt(w, name, captionWidth_, width);
    y_ += ConfigRowHeight;
    return w;
}

template <class W>
W* Column::PlaceAt(W* w, const char* name, int dx, int width) {
    w->setObjectName(name);
    w->setGeometry(x_ + dx, y_, width, ConfigRowHeight - 3);
    reg_[name] = w;
    return w;
}

QString CaptionName(const char* control) { return QStringLiteral("Lab") + QString::fromUtf8(control); }

void BuildRows(Column& column, const TWidgetRows& rows, const std::string& suffix) {
    for (const TWidgetRow& r : rows) {
        const std::string name = r.name ? r.name + suffix : std::string();
        switch (r.kind) {
            case W::Heading: column.Heading(r.caption, r.name ? name.c_str() : nullptr); break;
            case W::Title: column.Title(r.caption, name.c_str()); break;
            case W::Edit: column.Edit(name.c_str(), r.caption, r.width); break;
            case W::Check: column.Check(name.c_str(), r.caption); break;
            case W::Combo: column.Combo(name.c_str(), r.caption, r.width); break;
            case W::Radio: column.Radio(name.c_str(), r.caption); break;
            case W::Skip: column.Skip(); break;
            case W::Group: column.RadioGroup(name.c_str(), r.caption, r.width); break;
            case W::Label: column.Label(name.c_str()); break;
        }
    }
}

void MakePageScroll(QWidget* page) {
    // A page its own layout arranges fits itself.
    if (page->layout()) return;
    // A copy, taken before the scroll area joins the page: each move takes
    // the control off the page's own list, and a button group among them
    // would make a walk over that list skip the control after each moved one.
    const QObjectList children = page->children();
    // The room the shown controls take; a control hidden on purpose (a help
    // memo without a text) stays hidden and takes none.
    QRect used;
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        if (!(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden)))
            used |= w->geometry();
    }
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    content->setMinimumSize(used.right() + 1, used.bottom() + 1);
    // The content joins the page's window before the controls move into it:
    // a control moved within one window keeps its place in the window's
    // focus chain, while one moved into a widget of its own would make Qt
    // walk the dialog's whole chain for each control.
    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
        const QRect place = w->geometry();
        w->setParent(content);
        w->setGeometry(place);
        if (!hidden) w->show();
    }
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
}

bool IsRadioGroup(const QWidget* w) { return w->property("radioGroup").toBool(); }

std::vector<std::string> RadioGroupItems(const QGroupBox* group) {
    std::vector<std::string> items;
    for (const QRadioButton* b : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        items.push_back(b->text().toStdString());
    return items;
}

int RadioGroupIndex(const QGroupBox* group) {
    const auto buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

void SetRadioGroup(QGroupBox* group, const std::vector<std::string>& items, int index) {
    if (RadioGroupItems(group) != items) {
        for (QRadioButton* b : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) delete b;
        auto* exclusive = group->findChild<QButtonGroup*>();
        if (!exclusive) exclusive = new QButtonGroup(group);
        int y = 18;
        for (const std::string& item : items) {
            auto* b = new QRadioButton(QString::fromStdString(item), group);
            b->setGeometry(8, y, group->width() - 16, ConfigRowHeight - 6);
            b->show();
            exclusive->addButton(b);
            y += ConfigRowHeight - 4;
        }
    }
    auto* exclusive = group->findChild<QButtonGroup*>();
    const auto buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // An exclusive group cannot uncheck its last button by itself.
    if (exclusive) exclusive->setExclusive(false);
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == index);
    if (exclusive) exclusive->setExclusive(true);
}

QTableWidget* MakeGrid(QWidget* page, const std::string& name, const TGridShape& shape, int x, int y,
                       std::map<std::string, QWidget*>& reg) {
    constexpr int rowHeight = 19;
    const int cols = static_cast<int>(shape.widths.size());
    auto* grid = new QTableWidget(shape.rows, cols, page);
    grid->setObjectName(QString::fromStdString(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(shape.typing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
    // A column narrower than the header's own minimum (the axis letters'
    // 20 pixels) would be widened behind the grid's back, and the grid, one
    // column wider than itself, would take scroll bars over its last row.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    int width = 2;
    for (int c = 0; c < cols; ++c) {
        grid->setColumnWidth(c, shape.widths[static_cast<size_t>(c)]);
        width += shape.widths[static_cast<size_t>(c)];
    }
    for (int r = 0; r < shape.rows; ++r) {
        grid->setRowHeight(r, rowHeight);
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem;
            if (r < shape.fixedRows || c < shape.fixedCols) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(page->palette().button());
            }
            grid->setItem(r, c, item);
        }
    }
    grid->setGeometry(x, y, width, shape.rows * rowHeight + 2);
    // The style paints the heading cells in its fixed colour.
    grid->setProperty("fixedRows", shape.fixedRows);
    grid->setProperty("fixedCols", shape.fixedCols);
    reg[name] = grid;
    return grid;
}

}  // namespace tolvex
