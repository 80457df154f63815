/*
 * Shows the key-positions grid as a modal dialog and turns keys into calls on the shared
 * KeyPositions state. Action keys end in StrGridPositionKey, which copies the grid into that
 * state, runs the action and copies the state back. They arrive through the event filter on the
 * grid or, while a cell is being edited, through the delegate's filter. Showing the dialog loads
 * the state and enables the grid, and closing it reverses that; hand wheel texts go straight into
 * the grid in between.
 */
#include "gui/machine/FormPosition.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "gui/kit/QtOperator.h"
#include "gui/kit/FormStyle.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/KeyPositions.h"

namespace tolvex {
namespace {

constexpr int kRowHeight = 32;
constexpr int kTitleWidth = 250;
constexpr int kColumnWidth = 150;

// The cell editor's keys go to the form before the delegate's own handling
// (which would take Tab and drop the rest), so "+", "-", Tab and the
// function keys act on the typed value as they do outside the editor.
class KeyDelegate : public QStyledItemDelegate {
public:
    KeyDelegate(TFormPosition* form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

protected:
    // Qt installs the delegate as event filter on the editors it opens, so their keys pass here
    // first. True from the form ends the key; otherwise the delegate handles it in its usual way.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && event->type() == QEvent::KeyPress &&
            form_->StrGridPositionEditorKey(editor, *static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TFormPosition* form_;
};

// Keys without text, such as the arrows, fail this test, so the callers let those through by key
// code.
bool Passes(const QString& text) {
    if (text.size() != 1) return false;
    const QChar c = text[0];
    return c.isDigit() || c == ',' || c == '.' || c == '\b';
}

}  // namespace

TFormPosition::TFormPosition(QWidget* owner) : QDialog(owner) {
    setObjectName("FormPosition");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("QDialog#FormPosition { background: #000080; }");
    auto* root = new QVBoxLayout(this);
    auto* keys = new QLabel("F1=0,01   F2=0,1   F3=1   F4=10   F5=100   F8=Měření   F10=najetí na polohu   F11=MPG", this);
    keys->setObjectName("LabKeys");
    keys->setStyleSheet("color: silver");
    root->addWidget(keys);
    StrGridPosition = new QTableWidget(kKeyPosRows, kKeyPosCols, this);
    StrGridPosition->setObjectName("StrGridPosition");
    StrGridPosition->horizontalHeader()->hide();
    StrGridPosition->verticalHeader()->hide();
    StrGridPosition->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StrGridPosition->setColumnWidth(0, kTitleWidth);
    for (int c = 1; c < kKeyPosCols; ++c) StrGridPosition->setColumnWidth(c, kColumnWidth);
    // 250 + 3 * 150 + 8 = 708 pixels wide, which counts on one title column and three value
    // columns.
    StrGridPosition->setFixedSize(kTitleWidth + 3 * kColumnWidth + 8, kKeyPosRows * kRowHeight + 12);
    QFont font("Times New Roman");
    font.setBold(true);
    font.setPixelSize(27);
    StrGridPosition->setFont(font);
    StrGridPosition->setStyleSheet("QTableWidget { background: #000080; color: silver; gridline-color: silver; }"
                                   "QTableWidget::item:selected { background: rgb(0,128,192); }");
    // A key that the grid's event filter lets through opens the editor, so a digit starts typing
    // at once.
    StrGridPosition->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    StrGridPosition->setSelectionMode(QAbstractItemView::SingleSelection);
    delegate_ = new KeyDelegate(this, StrGridPosition);
    StrGridPosition->setItemDelegate(delegate_);
    // Enter in the editor closes it with its text kept: that is the grid's Enter.
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Esc closes with RevertModelCache and StrGridPositionEditorKey with NoHint, so
                // neither is taken for Enter here.
                if (hint == QAbstractItemDelegate::SubmitModelCache) StrGridPositionKey(Qt::Key_Return, {});
            });
    for (int r = 0; r < kKeyPosRows; ++r)
        for (int c = 0; c < kKeyPosCols; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom);
            // Rows 0 and 1 and the titles are fixed.
            if (r < 2 || c == 0) item->setFlags(Qt::ItemIsEnabled);
            if (r == 1) item->setForeground(QColor(0x80, 0x80, 0x80));
            if (r == 0 && c == 0) {
                item->setForeground(QColor(0xFF, 0xFF, 0));
                item->setBackground(QColor(0x80, 0, 0));
            }
            StrGridPosition->setItem(r, c, item);
        }
    // The enabled state also marks the dialog as open: CellFromHandWheel drops its text while the
    // grid is disabled.
    StrGridPosition->setEnabled(false);
    StrGridPosition->installEventFilter(this);
    root->addWidget(StrGridPosition);
    for (const char* text : {"Klávesy <+> a <-> = polohování",
                             "Klávesa <Esc> = ukončení editace (se zapamatovanými hodnotami)"}) {
        auto* l = new QLabel(text, this);
        l->setStyleSheet("color: silver");
        root->addWidget(l);
    }
    GuiOperator().RegisterAsk(KeyPositionsDialogName, [this](const Question& q) { return Ask(q); });
    GuiOperator().RegisterShow(Display::PositionGridCell, [this](const std::string& t) { CellFromHandWheel(t); });
    ApplyStyle(this);
}

TFormPosition::~TFormPosition() {
    // The registered handlers hold this object's pointer, so they must go before it does.
    GuiOperator().RegisterAsk(KeyPositionsDialogName, nullptr);
    GuiOperator().RegisterShow(Display::PositionGridCell, nullptr);
}

Answer TFormPosition::Ask(const Question&) {
    move(0, 0);
    return Answer{exec(), {}};
}

void TFormPosition::showEvent(QShowEvent* event) {
    // KeyPositionsOpen runs before the grid is filled, so the cells and the cursor show the state
    // it leaves behind.
    KeyPositionsOpen();
    FromCore();
    StrGridPosition->setEnabled(true);
    StrGridPosition->setCurrentCell(KeyPositions.Row, KeyPositions.Col);
    StrGridPosition->setFocus();
    QDialog::showEvent(event);
}

// Esc in the grid and a reject by Qt both end here, so the session is closed and the hand wheel
// shut out whichever way the dialog goes.
void TFormPosition::done(int result) {
    KeyPositionsClose();
    StrGridPosition->setEnabled(false);
    QDialog::done(result);
}

// Copies the cursor and the editable cells only. Rows 0 and 1 and the title column belong to the
// core, and FromCore rewrites them along with the rest.
void TFormPosition::ToCore() {
    KeyPositions.Row = StrGridPosition->currentRow();
    KeyPositions.Col = StrGridPosition->currentColumn();
    for (int r = 2; r < kKeyPosRows; ++r)
        for (int c = 1; c < kKeyPosCols; ++c)
            KeyPositions.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                StrGridPosition->item(r, c)->text().toStdString();
}

void TFormPosition::FromCore() {
    for (int r = 0; r < kKeyPosRows; ++r)
        for (int c = 0; c < kKeyPosCols; ++c)
            StrGridPosition->item(r, c)->setText(
                QString::fromStdString(KeyPositions.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
}

// "2;12.5" puts "12.5" into column 2 of the current row. A text without a leading number yields
// column 0 and is dropped, as is one that arrives while no row (-1) or a fixed row is current.
void TFormPosition::CellFromHandWheel(const std::string& text) {
    if (!StrGridPosition->isEnabled()) return;
    const QString t = QString::fromStdString(text);
    const int column = t.section(';', 0, 0).toInt();
    const int row = StrGridPosition->currentRow();
    if (column < 1 || column > 3 || row < 2) return;
    StrGridPosition->item(row, column)->setText(t.section(';', 1));
}

// The core works on KeyPositions, not on the grid, so the grid is copied in before the action and
// the result copied out after it. Keys with no action here just make the round trip.
void TFormPosition::StrGridPositionKey(int key, const QString& text) {
    ToCore();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F11) {
        // Lasts until FromCore below rewrites the cell, since ToCore does not carry the titles.
        if (key == Qt::Key_F11) StrGridPosition->item(0, 0)->setText("MPG");
        // F1 becomes 1 and F11 becomes 11.
        KeyPositionsFKey(key - Qt::Key_F1 + 1);
    } else if (key == Qt::Key_Escape) {
        // ToCore has already run, so the cell values are in KeyPositions before done closes the
        // session.
        done(QDialog::Rejected);
        return;
    } else if (text == "+") {
        PositionUpDn(PosKey::Plus);
    } else if (text == "-") {
        PositionUpDn(PosKey::Minus);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        PositionUpDn(PosKey::Enter);
    }
    FromCore();
}

// True swallows the key, false leaves it to the delegate: "5" returns false and is typed, "x"
// returns true and is lost.
bool TFormPosition::StrGridPositionEditorKey(QWidget* editor, const QKeyEvent& k) {
    const int key = k.key();
    const bool function = key >= Qt::Key_F1 && key <= Qt::Key_F11;
    const bool step = k.text() == "+" || k.text() == "-";
    const bool moveOn = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (!function && !step && !moveOn) {
        // Enter and Esc close the editor (Esc puts the text back); its
        // commit is taken as Enter by the grid's own Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return false;
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right)
            return false;
        return !Passes(k.text());
    }
    // The keys read the cell: it holds what is typed.
    emit delegate_->commitData(editor);
    const bool keepsEditor = key >= Qt::Key_F1 && key <= Qt::Key_F5;  // only the step changes
    if (moveOn) {
        // The typed value is kept as Enter keeps it before the cell is left.
        StrGridPositionKey(Qt::Key_Return, {});
        // The delegate now handles Tab itself and moves to the next or previous cell. Its closing
        // hint is then not SubmitModelCache, so Enter does not run a second time.
        return false;
    }
    // Closed before the action, because FromCore rewrites the cells afterwards. NoHint keeps the
    // closeEditor handler from adding an Enter.
    if (!keepsEditor) emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
    StrGridPositionKey(key, step ? k.text() : QString());
    return true;
}

bool TFormPosition::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched != StrGridPosition)
        return QDialog::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F11) {
        StrGridPositionKey(key, {});
        return true;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || k->text() == "+" ||
        k->text() == "-") {
        StrGridPositionKey(key, k->text());
        return true;
    }
    // True drops the key: a letter does nothing, while digits, separators, backspace and the
    // arrows go on to the grid.
    return !Passes(k->text()) && key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left &&
           key != Qt::Key_Right;
}

}  // namespace tolvex
