// The configuration dialog's grids open their entry dialogs on a click, and
// its edits open the on-screen keypad or keyboard with the touch panel on.
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "lang/ConfigPageTexts.h"
#include "settings/actions/EditTouchKinds.h"
#include "settings/actions/GridEditors.h"
#include "settings/TouchEdits.h"
#include "gui/settings/ConfigDialogActions.h"
#include "gui/settings/YarvilConfigDialog.h"

namespace tolvex {
namespace {

// Offset between a table row and its row in a TControlValue. With a heading bar shown, the bar is
// row 0 and table row 2 becomes row 3; with it hidden the numbers agree. isHidden asks about the
// header itself, so the answer also holds while the page is not on screen, when isVisible would be
// false.
int HeaderRows(const QTableWidget* grid) { return grid->horizontalHeader()->isHidden() ? 0 : 1; }

class TGridFilter : public QObject {
public:
    TGridFilter(QTableWidget* grid, QObject* parent) : QObject(parent), grid_(grid) {}

    // Watches two objects, since key presses reach the grid but mouse presses reach its viewport.
    // A key is only reported and then left to the grid. A press that opens an editor is consumed
    // even if the entry is given up, so the grid does not act on it as well.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched == grid_) InputGridKey(Name());
        if (event->type() != QEvent::MouseButtonPress || watched != grid_->viewport()) return false;
        const QModelIndex index = grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const int off = HeaderRows(grid_);
        const int row = index.isValid() ? index.row() + off : -1;
        const int col = index.isValid() ? index.column() : -1;
        if (!ClickOpensEditor(GridEditorOf(Name()), row, col)) return false;
        // The editor works on a copy, so the grid stays as it was unless GridCellClick returns
        // true.
        TControlValue value = GridValue(grid_);
        if (GridCellClick(Name(), value, row, col)) PutGrid(grid_, value);
        return true;
    }

private:
    std::string Name() const { return grid_->objectName().toStdString(); }
    QTableWidget* grid_;
};

class TTouchFilter : public QObject {
public:
    using QObject::QObject;

    // Never consumes the release, so the edit still finishes its own click handling. Read-only and
    // disabled edits get no keypad, and the text is replaced only when the entry was taken.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || edit->isReadOnly() || !edit->isEnabled()) return false;
        std::string text = edit->text().toStdString();
        bool taken = false;
        switch (EditTouchKind(edit->objectName().toStdString())) {
        case TouchKind::Float: taken = TouchEditFloat(text); break;
        case TouchKind::Int: taken = TouchEditInt(text); break;
        case TouchKind::Text: taken = TouchEditText(text); break;
        case TouchKind::None: return false;
        }
        if (taken) edit->setText(QString::fromStdString(text));
        return false;
    }
};

std::vector<QTableWidget*> EditorGrids(TYarvilConfigDialog* dialog) {
    std::vector<QTableWidget*> grids;
    for (QTableWidget* g : dialog->findChildren<QTableWidget*>())
        if (GridEditorOf(g->objectName().toStdString()) != GridEditor::None) grids.push_back(g);
    return grids;
}

}  // namespace

// A cell without an item is stored as an empty text, so the editors find an entry for each cell.
TControlValue GridValue(const QTableWidget* grid) {
    TControlValue v;
    const int off = HeaderRows(grid);
    for (int col = 0; col < grid->columnCount(); ++col) {
        if (off) {
            const QTableWidgetItem* h = grid->horizontalHeaderItem(col);
            SetCell(v, 0, col, h ? h->text().toStdString() : std::string());
        }
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QTableWidgetItem* item = grid->item(r, col);
            SetCell(v, r + off, col, item ? item->text().toStdString() : std::string());
        }
    }
    return v;
}

// The heading bar is not written back: with it shown, row 0 of the value is skipped. Equal texts
// are left alone, so unchanged cells emit no change signals.
void PutGrid(QTableWidget* grid, const TControlValue& value) {
    const int off = HeaderRows(grid);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int col = 0; col < grid->columnCount(); ++col) {
            const QString text = QString::fromStdString(CellText(value, r + off, col));
            QTableWidgetItem* item = grid->item(r, col);
            if (!item) grid->setItem(r, col, item = new QTableWidgetItem);
            if (item->text() != text) item->setText(text);
        }
}

// Finds only grids and edits that already exist, so it must run after they are built, and once: a
// second call would report each key twice. A grid owns its filter; the touch filter keeps no
// state, so one serves all the edits.
void InstallGridEditors(TYarvilConfigDialog* dialog) {
    for (QTableWidget* g : EditorGrids(dialog)) {
        auto* filter = new TGridFilter(g, g);
        g->viewport()->installEventFilter(filter);
        g->installEventFilter(filter);
    }
    auto* touch = new TTouchFilter(dialog);
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (EditTouchKind(e->objectName().toStdString()) != TouchKind::None) e->installEventFilter(touch);
}

void GridEditorsOpened(TYarvilConfigDialog* dialog) {
    if (auto* plc = dialog->findChild<QTableWidget*>("StrGridPlcPar"))
        plc->setHorizontalHeaderLabels({QString::fromStdString(StrPlcParam), QString::fromStdString(StrPlcValue),
                                        QString::fromStdString(StrPlcNote)});
    for (QTableWidget* g : dialog->findChildren<QTableWidget*>()) {
        g->clearSelection();
        // Cell -1, -1 means no current cell, so a reopened dialog does not show the cell last
        // used.
        g->setCurrentCell(-1, -1);
    }
}

}  // namespace tolvex
