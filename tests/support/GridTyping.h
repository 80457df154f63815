#pragma once
// Typing into a grid's cell as the operator does: the cell's editor opened
// by a double-click, by F2 or by the first typed key, and the text typed
// into that editor key by key. The editor is left open: what the test does
// next (a button, Tab, a function key) is what must take the value.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>

namespace tolvex::test {

enum class OpenCell { DoubleClick, F2, Typing };

inline const char* OpenCellName(OpenCell how) {
    switch (how) {
    case OpenCell::DoubleClick: return "double-click";
    case OpenCell::F2: return "F2";
    case OpenCell::Typing: return "typing";
    }
    return "";
}

// The widget that takes the keys in the grid's window: the open editor.
inline QWidget* KeyTaker(QTableWidget* grid) {
    QWidget* focus = grid->window()->focusWidget();
    return focus ? focus : grid;
}

// False when no editor opened on the cell or the editor does not show the
// typed text.
inline bool TypeIntoCell(QTableWidget* grid, int row, int column, const QString& text, OpenCell how) {
    QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    if (!item || text.isEmpty()) return false;
    grid->scrollToItem(item);
    QString rest = text;
    switch (how) {
    case OpenCell::DoubleClick: {
        // As a widget gets a double-click: press, release, then the second
        // press as the double-click, and its release.
        const QPoint at = grid->visualItemRect(item).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        break;
    }
    case OpenCell::F2:
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        break;
    case OpenCell::Typing:
        grid->setCurrentCell(row, column);
        QTest::keyClicks(grid, text.left(1));
        rest = text.mid(1);
        break;
    }
    auto* editor = qobject_cast<QLineEdit*>(KeyTaker(grid));
    if (!editor || grid->indexWidget(grid->currentIndex()) != editor) return false;
    // A double-click or F2 opens the editor on the cell's text selected
    // whole, so the typed text replaces it, as on the screen.
    QTest::keyClicks(editor, rest);
    return editor->text() == text;
}

}  // namespace tolvex::test
