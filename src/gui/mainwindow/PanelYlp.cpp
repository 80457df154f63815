/*
 * Shows the core's screen state, kept in the global Ylp, on a full-window Qt panel and passes
 * clicks, keys and typed cells back to the core. Input mostly takes one path: a handler calls a
 * core function, which works on Ylp, and FromCore() then copies Ylp back into the widgets. The
 * core's own updates arrive through the handlers set in RegisterDisplays(). The panel stays hidden
 * until Ylp.Initialised is set, and the layer strip on the mill panel stands in for it while
 * Ylp.PanelVisible is false. Text typed into the position grid has to reach Ylp through
 * PositionToCore() before the core acts on it, or the core would work with old cells.
 */
#include "gui/mainwindow/PanelYlp.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "gui/kit/FormStyle.h"
#include "gui/mainwindow/GcodeStripView.h"
#include "gui/mainwindow/PanelMill.h"
#include "base/Operator.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"
#include "mainwindow/window/MainFormKeys.h"
#include "mainwindow/ylp/YlpEntry.h"
#include "mainwindow/ylp/YlpScreen.h"
#include "mainwindow/ylp/YlpTables.h"

namespace tolvex {
namespace {

constexpr int kButtonW = 210, kButtonH = 34;
// Index i here goes with caption i and with the core's selection i + 1, so the order must follow
// the core's action numbers.
const char* const kButtonNames[kYlpActionCount] = {
    "YlpSpdBtnRefer", "YlpSpdBtnOpen", "YlpSpdBtnView", "YlpSpdBtnPolohy", "YlpSpdBtnParams", "YlpSpdBtnRychloposuv",
    "YlpSpdBtnJoin", "YlpSpdBtnMeasure", "YlpSpdBtnStart", "YlpSpdBtnSpindle", "YlpSpdBtnDiag", "YlpSpdBtnSave"};
// The same displays RegisterDisplays() takes on. One added there must be added here too, or its
// handler keeps a pointer to a destroyed panel.
const char* const kTargets[] = {ControlOf(Display::YlpRefresh), ControlOf(Display::YlpPanel), ControlOf(Display::YlpInit), ControlOf(Display::YlpPositionGrid),
                                ControlOf(Display::YlpGridKey), ControlOf(Display::YlpMeasure), ControlOf(Display::YlpDirectory), ControlOf(Display::YlpJoin)};

// The cell editor gets the panel's key filter too.
class KeyDelegate : public QStyledItemDelegate {
public:
    // filter is the panel and is not owned; parent is the grid, which deletes the delegate.
    KeyDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), filter_(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // While a cell is being edited the keys go to the editor widget and not to the grid, so
        // the filter set on the grid would not see them first.
        if (editor) editor->installEventFilter(filter_);
        return editor;
    }

private:
    QObject* filter_;
};

// Red sits in the lowest byte: 0x0000FF gives rgb(255, 0, 0). Layers count from 1 in the callers,
// and the index is not checked here.
QColor LayerColour(int layer) {
    const int32_t c = Glob.Layer[static_cast<size_t>(layer)].Color;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QIcon Circle(const QColor& colour, bool filled) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colour);
    p.setBrush(filled ? QBrush(colour) : Qt::NoBrush);
    p.drawEllipse(1, 1, 13, 13);
    // The tables stay off outside their actions, and Qt greys a disabled
    // cell's icon: the operator would see grey circles, not the layers.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Disabled);
    return icon;
}

// The layer strip's last column joins the layers one tool runs: a bar down
// from the first such layer and a triangle in the last one's row, in the
// first one's colour.
class LayerJoinDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // JoinFirst and JoinLast are layer numbers from 1, rows count from 0. With JoinFirst = 2 and
    // JoinLast = 4 the bar runs through rows 1 and 2 and the triangle stands in row 3. A join of a
    // single layer draws just the triangle.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cell itself comes first, as its background would otherwise cover the marker.
        QStyledItemDelegate::paint(painter, option, index);
        const int row = index.row(), first = Ylp.JoinFirst - 1, last = Ylp.JoinLast - 1;
        // JoinFirst = 0 means no join; without this test first would be -1 and row 0 could be
        // painted.
        if (index.column() != kYlpLayerCols - 1 || Ylp.JoinFirst == 0 || row < first || row > last) return;
        const QRect r = option.rect;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(LayerColour(Ylp.JoinFirst));
        if (row < last) {
            painter->drawRect(r.x() + 8, r.y(), 8, r.height());
        } else {
            // The tip points down at x + 12, the middle of the 8 px bar that starts at x + 8, so
            // bar and triangle line up.
            const QPoint corners[] = {{r.x(), r.y()}, {r.x() + 24, r.y()}, {r.x() + 12, r.y() + r.height()}};
            painter->drawPolygon(corners, 3);
        }
        painter->restore();
    }
};

QTableWidget* Grid(QWidget* parent, const char* name, int rows, int cols, int rowHeight) {
    auto* g = new QTableWidget(rows, cols, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(rowHeight);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setStyleSheet("QTableWidget { background: #000080; color: white; gridline-color: silver; }"
                     "QTableWidget::item:selected { background: rgb(0,128,192); }");
    // Each cell gets an item at once, because the code below uses item(r, c) without testing it
    // for null.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g->setItem(r, c, new QTableWidgetItem);
    return g;
}

// F1 to F11 become 1 to 11, any other key 0, so the result also serves as a condition: F3 gives 3,
// F12 gives 0.
int FunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F11 ? key - Qt::Key_F1 + 1 : 0; }
bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A key the open cell editor did not take comes on to its grid: the editor
// commits it itself.
bool Editing(QTableWidget* g) {
    // Cell editors are direct children of the viewport. A closed one can linger there, hidden,
    // until Qt deletes it, so just a visible one counts.
    for (QWidget* w : g->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && qobject_cast<QLineEdit*>(w)) return true;
    return false;
}

}  // namespace

// The order of the build steps matters: BuildLabels() reads the position grid's geometry, and the
// display handlers go in once the widgets they refresh exist. millPanel may be null; the layer
// grid then sits on this panel and is not placed along the strip.
TPanelYlp::TPanelYlp(QWidget* mainForm, TPanelMill* millPanel)
    : QFrame(mainForm), mainForm_(mainForm), millPanel_(millPanel), gcodeStrip_(millPanel ? millPanel->ImgGcode : nullptr) {
    setObjectName("PanelYlp");
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    hide();
    BuildActionButtons();
    BuildGrids();
    // Setting the panel up is no typing into its grids.
    const QSignalBlocker paramQuiet(YlpStrGridParam), positionQuiet(YlpStrGridPosition);
    // Changing an item's flags or alignment raises itemChanged, which BuildGrids() has already
    // connected. Unblocked, it would send empty cells to the core and run FromCore() before the
    // labels exist.
    SetCellKinds();
    BuildLayerGrid(millPanel ? static_cast<QWidget*>(millPanel) : this);
    if (millPanel) {
        // The layer strip has no layout of its own, so eventFilter() watches both widgets and
        // places it again when either one moves, resizes or is shown.
        millPanel_->installEventFilter(this);
        gcodeStrip_->installEventFilter(this);
        PlaceLayerStrip();
    }
    BuildLabels();
    RegisterDisplays();
    ApplyStyle(this);
}

// The actions down the left edge.
void TPanelYlp::BuildActionButtons() {
    for (int i = 0; i < kYlpActionCount; ++i) {
        auto* b = new TPictureButton(kButtonNames[i], QString::fromUtf8(YlpActionCaptions[static_cast<size_t>(i)]), this);
        b->setGeometry(4, 4 + i * kButtonH, kButtonW, kButtonH);
        // A button that took the focus would keep Up, Down and Enter from reaching the panel's
        // keyPressEvent().
        b->setFocusPolicy(Qt::NoFocus);
        // A click selects the action as Up and Down do, so Enter runs what is lit.
        connect(b, &TPictureButton::clicked, this, [this, i] {
            YlpSelect(i + 1);
            FromCore();
            setFocus();
        });
        Buttons[static_cast<size_t>(i)] = b;
    }
}

// The parameter grid below the actions and the position grid beside them;
// the core takes what is typed into them cell by cell.
void TPanelYlp::BuildGrids() {
    // The parameter grid starts right under the last button: twelve actions of 34 px give 4 + 408
    // + 4 = 416. PlaceOnWindow() reads this position back from the grid.
    const int below = 4 + kYlpActionCount * kButtonH + 4;
    YlpStrGridParam = Grid(this, "YlpStrGridParam", kYlpParamRows, kYlpParamCols, 24);
    // Just the position is set here; the size depends on the window and comes in PlaceOnWindow().
    YlpStrGridParam->move(0, below);
    YlpStrGridPosition = Grid(this, "YlpStrGridPosition", kYlpPosRows, kYlpPosCols, 24);
    YlpStrGridPosition->setColumnWidth(0, 250);
    for (int c = 1; c < kYlpPosCols; ++c) YlpStrGridPosition->setColumnWidth(c, 150);
    // The grid starts at x = 246, right of the buttons, and at y = 28, which leaves room above it
    // for a key line.
    YlpStrGridPosition->setGeometry(kButtonW + 4 + 32, 4 + 24, 250 + 3 * 150 + 8, kYlpPosRows * 24 + 12);
    for (QTableWidget* g : {YlpStrGridParam, YlpStrGridPosition}) {
        // Typing opens the editor, so a key that ParamKey() or PositionKey() swallows does not
        // start an edit.
        g->setEditTriggers(QAbstractItemView::AnyKeyPressed);
        // setItemDelegate() does not take ownership, so the grid is made the delegate's parent.
        auto* delegate = new KeyDelegate(this, g);
        g->setItemDelegate(delegate);
        // A cell's editor commits its text (Enter, an arrow, a click away;
        // not Esc): the core takes the cell as typed.
        connect(g, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* item) {
            // The row and column come from the item and not from the grid's current cell, which
            // may already be the next one when a click elsewhere commits the text.
            const int row = item->row(), column = item->column();
            const std::string text = item->text().toStdString();
            if (g == YlpStrGridParam) {
                YlpParamCellEnter(column, row, text);
            } else {
                // PositionToCore() sets PosRow and PosCol from the current cell, so it has to run
                // before the two lines that set them to the edited cell.
                PositionToCore();
                Ylp.PosRow = row;
                Ylp.PosCol = column;
                Ylp.Position[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
                // A committed cell takes the same way through the core as Enter pressed on the
                // cell without an editor.
                YlpPositionKeyPress(YlpPosKey::Enter);
            }
            FromCore();
        });
        g->installEventFilter(this);
        // The grids start disabled; FromCore() enables them as Ylp.ParamEnabled and
        // Ylp.PositionEnabled say.
        g->setEnabled(false);
    }
}

// The headings and the first columns are fixed; the rest may be typed into.
void TPanelYlp::SetCellKinds() {
    for (int r = 0; r < kYlpParamRows; ++r)
        for (int c = 0; c < kYlpParamCols; ++c) {
            QTableWidgetItem* item = YlpStrGridParam->item(r, c);
            // The first cell that can be typed into is row 2, column 3, the one FocusActive() goes
            // to.
            const bool fixed = r < 2 || c < 3;
            item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            item->setTextAlignment((c == 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom);
        }
    for (int r = 0; r < kYlpPosRows; ++r)
        for (int c = 0; c < kYlpPosCols; ++c) {
            QTableWidgetItem* item = YlpStrGridPosition->item(r, c);
            // Typing is possible from row 2, column 1 on. PositionToCore() copies the same range,
            // so the two limits have to change together.
            const bool fixed = r < 2 || c == 0;
            item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom);
            if (r == 1) item->setForeground(QColor(0x80, 0x80, 0x80));
            if (r == 0 && c == 0) {
                item->setForeground(QColor(0xFF, 0xFF, 0));
                item->setBackground(QColor(0x80, 0, 0));
            }
        }
}

// The tool layers' grid and the tool's shape sit on the mill panel.
void TPanelYlp::BuildLayerGrid(QWidget* millPanel) {
    // As a child of the mill panel the grid can be seen while this panel is hidden.
    YLPStrGridLayer = Grid(millPanel, "YLPStrGridLayer", kYlpLayerRows, kYlpLayerCols, 20);
    YLPStrGridLayer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column must stay at least 24 px wide to hold the triangle LayerJoinDelegate draws.
    const int layerWidths[kYlpLayerCols] = {24, 24, 100, 30};
    for (int c = 0; c < kYlpLayerCols; ++c) YLPStrGridLayer->setColumnWidth(c, layerWidths[c]);
    YLPStrGridLayer->setStyleSheet("QTableWidget { background: palette(button); color: black; font-weight: bold; }");
    YLPStrGridLayer->setItemDelegate(new LayerJoinDelegate(YLPStrGridLayer));
    YLPStrGridLayer->hide();
    YLPShpTool = new QFrame(millPanel);
    YLPShpTool->setObjectName("YLPShpTool");
    YLPShpTool->setFixedSize(24, 24);
    YLPShpTool->hide();
}

// The key lines above and below the position grid, the state lines, the
// description and the edit below them.
void TPanelYlp::BuildLabels() {
    auto label = [this](QLabel*& l, const char* name) {
        l = new QLabel(this);
        l->setObjectName(name);
        // No layout sizes these labels, so a longer text set later would be cut off at their small
        // initial width.
        l->setMinimumWidth(600);
    };
    label(YlpLblPopis, "YlpLblPopis");
    label(YLPLblFile, "YLPLblFile");
    label(YLPLblPositions, "YLPLblPositions");
    label(YLPLblSet, "YLPLblSet");
    label(YlpLblDirectory, "YlpLblDirectory");
    label(YlpLblSpojeni, "YlpLblSpojeni");
    label(YlpLblMereni, "YlpLblMereni");
    label(YlpLblVyskaPrejezdu, "YlpLblVyskaPrejezdu");
    label(YlpLblStepKey, "YlpLblStepKey");
    label(YlpLblKeyInfo, "YlpLblKeyInfo");
    label(YLPLblSetKey, "YLPLblSetKey");
    YlpLblStepKey->setText(QString::fromUtf8(
        "F1=0,01   F2=0,1   F3=1   F4=10   F5=100   F6=Načíst   F7=Uložit   F8=Měření   F10=najetí na polohu   F11=MPG"));
    YlpLblKeyInfo->setText(QString::fromUtf8(
        "Klávesy <+> a <-> = polohování    Klávesa <Esc> = ukončení editace (se zapamatovanými hodnotami)"));
    YLPLblSetKey->setText(QString::fromUtf8("F6=načíst SET   F7=uložit SET"));
    const int left = YlpStrGridPosition->x();
    YlpLblStepKey->move(left, 4);
    // Both key lines share this place above the grid; the core's StepKeyVisible and SetKeyVisible
    // decide which one shows.
    YLPLblSetKey->move(left, 4);
    YlpLblKeyInfo->move(left, YlpStrGridPosition->geometry().bottom() + 4);
    // Seven state lines at a 22 px step run from 240 to 372 and leave y at 394, so the prompt
    // lands at 402 and the edit at 426.
    int y = 240;
    for (QLabel* l : {YLPLblFile, YLPLblPositions, YLPLblSet, YlpLblDirectory, YlpLblSpojeni, YlpLblMereni,
                      YlpLblVyskaPrejezdu}) {
        l->move(left, y);
        y += 22;
    }
    YlpLblPopis->move(left, y + 8);
    YlpEdit = new QLineEdit(this);
    YlpEdit->setObjectName("YlpEdit");
    YlpEdit->setGeometry(left, y + 32, 400, 28);
    // FromCore() takes the edit's enabled state as its memory of whether the entry was open, so it
    // must start disabled.
    YlpEdit->setEnabled(false);
    YlpEdit->installEventFilter(this);
    YlpMemoFile = new QPlainTextEdit(this);
    YlpMemoFile->setObjectName("YlpMemoFile");
    YlpMemoFile->setReadOnly(true);
    // The file list is for reading; without focus of its own it leaves the keys to the edit.
    YlpMemoFile->setFocusPolicy(Qt::NoFocus);
}

// The handlers run when the core shows one of these displays. Those that change Ylp do so first
// and call FromCore() last, so that the redraw sees the new state.
void TPanelYlp::RegisterDisplays() {
    QtOperator& op = GuiOperator();
    op.RegisterShow(Display::YlpRefresh, [this](const std::string&) { FromCore(); });
    op.RegisterShow(Display::YlpPanel, [this](const std::string& on) {
        // The text "1" shows the panel, any other text hides it. Hiding brings up the layer strip,
        // so its view function runs before the redraw.
        Ylp.PanelVisible = on == "1";
        if (!Ylp.PanelVisible) YlpStrGridLayerView();
        FromCore();
    });
    op.RegisterShow(Display::YlpInit, [this](const std::string&) {
        // Ylpinit() and the placing come before FromCore(), which makes the panel visible if the
        // state asks for it; it then appears at its final size.
        Ylpinit();
        PlaceOnWindow();
        FromCore();
    });
    op.RegisterShow(Display::YlpPositionGrid, [this](const std::string&) {
        YlpStrGridPositionView();
        FromCore();
    });
    op.RegisterShow(Display::YlpGridKey, [this](const std::string& code) {
        // Windows key codes: F1 is 112.
        const int f = std::atoi(code.c_str()) - 111;
        // Code 113 gives f = 2. A code outside F1 to F11, or a text without a number, falls out of
        // the range and just causes a redraw.
        if (f >= 1 && f <= 11) {
            PositionToCore();
            YlpStrGridPositionKeyDown(f);
        }
        FromCore();
    });
    op.RegisterShow(Display::YlpMeasure, [](const std::string& text) { YlpShowMeasureLine(text); });
    op.RegisterShow(Display::YlpDirectory, [this](const std::string& text) {
        Ylp.LblDirectory = text;
        FromCore();
    });
    op.RegisterShow(Display::YlpJoin, [this](const std::string& text) {
        Ylp.LblJoin = text;
        FromCore();
    });
}

// The handlers capture this, so they must not outlive the panel; each display gets a null handler
// in their place.
TPanelYlp::~TPanelYlp() {
    for (const char* t : kTargets) GuiOperator().RegisterShow(t, nullptr);
}

// Fills the main form between menu bar and status bar. With a form 800 px high, a menu bar of 24
// and a status bar of 22, the panel starts at 24 and is 754 high. A main form that is no
// QMainWindow is filled from top to bottom.
void TPanelYlp::PlaceOnWindow() {
    auto* window = qobject_cast<QMainWindow*>(mainForm_);
    int top = 0, bottom = mainForm_->height();
    if (window) {
        top = window->menuBar() ? window->menuBar()->height() : 0;
        bottom -= window->statusBar() ? window->statusBar()->height() : 0;
    }
    // This has to come before the grid and the file list are sized, since they use the panel's new
    // width() and height().
    setGeometry(0, top, mainForm_->width(), std::max(0, bottom - top));
    const int gridTop = YlpStrGridParam->y();
    YlpStrGridParam->resize(width(), std::max(0, height() - gridTop));
    // The third column takes what the others leave: they need 854 px and 40 px stay spare. A panel
    // 1280 wide gives it 386; below 984 it stays at 90.
    const int widths[kYlpParamCols] = {30, 24, std::max(90, width() - 894), 90, 90, 90, 90, 90, 90, 90, 90, 80};
    for (int c = 0; c < kYlpParamCols; ++c) YlpStrGridParam->setColumnWidth(c, widths[c]);
    // The file list fills the top right corner and ends where the parameter grid begins.
    YlpMemoFile->setGeometry(width() - 260, 0, 260, gridTop);
}

// The tool's colour and the layer strip take the program-text strip's place
// below the milling panel's operating box, which keeps its keys in sight:
// the square first, the strip 4 px under it, down to the strip's bottom.
void TPanelYlp::PlaceLayerStrip() {
    if (!millPanel_) return;
    const QWidget* strip = gcodeStrip_;
    const int top = strip->y();
    // With the strip at 100 and a height of 400 the bottom is 500; the 24 px square and the gap
    // put the grid at 128, which leaves it 372 px. A negative height counts as 0.
    const int bottom = top + std::max(0, StripHeightFor(millPanel_->height(), top));
    YLPShpTool->move(strip->x(), top);
    const int gridTop = top + YLPShpTool->height() + 4;
    YLPStrGridLayer->setGeometry(strip->x(), gridTop, strip->width(), std::max(0, bottom - gridTop));
    // Both lie in the same place as the program-text strip and would be hidden if it were stacked
    // above them.
    YLPShpTool->raise();
    YLPStrGridLayer->raise();
}

// Copies the cells that can be typed into, and the current cell, into Ylp. Headings and the first
// column are left out, as they belong to the core.
void TPanelYlp::PositionToCore() {
    Ylp.PosRow = YlpStrGridPosition->currentRow();
    Ylp.PosCol = YlpStrGridPosition->currentColumn();
    for (int r = 2; r < kYlpPosRows; ++r)
        for (int c = 1; c < kYlpPosCols; ++c)
            Ylp.Position[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                YlpStrGridPosition->item(r, c)->text().toStdString();
}

// Redraws the whole screen from Ylp, whatever has changed, so a caller need not say which part it
// touched. The signals of both typing grids are blocked meanwhile: each setText() would otherwise
// raise itemChanged, send the cell to the core as if typed and come back here.
void TPanelYlp::FromCore() {
    const QSignalBlocker paramQuiet(YlpStrGridParam), positionQuiet(YlpStrGridPosition);
    // Before the first initialisation the visibility is left alone, so the panel stays hidden as
    // the constructor left it.
    if (Ylp.Initialised) {
        setVisible(Ylp.PanelVisible);
        if (Ylp.PanelVisible) raise();
    }
    for (int i = 0; i < kYlpActionCount; ++i) {
        TPictureButton* b = Buttons[static_cast<size_t>(i)];
        const bool selected = Ylp.Selection == i + 1;
        b->SetDown(selected);
        b->CaptionLabel()->setStyleSheet(selected ? "color: rgb(224,0,0)" : "color: black");
    }
    // cells is indexed row first and must be at least as large as the grid, as the grid's own
    // counts set the limits.
    auto fill = [](QTableWidget* g, const auto& cells) {
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c) {
                QTableWidgetItem* item = g->item(r, c);
                const QString text = QString::fromStdString(cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
                if (item->text() != text) item->setText(text);
            }
    };
    fill(YlpStrGridParam, Ylp.Param);
    fill(YlpStrGridPosition, Ylp.Position);
    fill(YLPStrGridLayer, Ylp.Layer);
    for (int r = 2; r < kYlpParamRows; ++r) {
        // Row 2 is the first below the headings and belongs to layer 1.
        const QColor colour = LayerColour(r - 1);
        QTableWidgetItem* item = YlpStrGridParam->item(r, 1);
        // The colour is kept with the item so that a new icon is drawn just when it changes. An
        // item that has none yet returns an invalid QColor, which differs from any layer colour,
        // so the first pass sets the icon.
        if (item->data(Qt::UserRole).value<QColor>() != colour) {
            item->setData(Qt::UserRole, colour);
            item->setIcon(Circle(colour, true));
        }
    }
    for (int n = 1; n <= kYlpLayerRows; ++n) {
        const bool used = Ylp.UsedLayers[static_cast<size_t>(n)];
        // Layer n stands in row n - 1. The circle is filled when the layer is used and its Run is
        // not 0, otherwise it is a ring.
        YLPStrGridLayer->item(n - 1, 1)->setIcon(
            Circle(LayerColour(n), used && Glob.Layer[static_cast<size_t>(n)].Run != 0));
    }
    YLPStrGridLayer->setVisible(Ylp.Initialised && !Ylp.PanelVisible);
    // The join marker follows the screen's state, not a cell's text.
    if (YLPStrGridLayer->isVisible()) YLPStrGridLayer->viewport()->update();
    YLPShpTool->setVisible(Ylp.Initialised);
    // The same byte order as in LayerColour(): 0x0080FF gives rgb(255, 128, 0).
    const int32_t tc = Ylp.ToolColour;
    YLPShpTool->setStyleSheet(QString("background: rgb(%1,%2,%3)").arg(tc & 0xFF).arg((tc >> 8) & 0xFF).arg((tc >> 16) & 0xFF));
    // The old states are read before they are overwritten; the comparison at the end needs them to
    // tell whether the active part has changed.
    const bool paramWasEnabled = YlpStrGridParam->isEnabled(), posWasEnabled = YlpStrGridPosition->isEnabled();
    YlpStrGridParam->setEnabled(Ylp.ParamEnabled);
    YlpStrGridPosition->setEnabled(Ylp.PositionEnabled);
    YlpLblStepKey->setVisible(Ylp.StepKeyVisible);
    YlpLblKeyInfo->setVisible(Ylp.KeyInfoVisible);
    YLPLblSetKey->setVisible(Ylp.SetKeyVisible);
    const std::pair<QLabel*, const std::string*> lines[] = {
        {YLPLblFile, &Ylp.LblFile},       {YLPLblPositions, &Ylp.LblPositions}, {YLPLblSet, &Ylp.LblSet},
        {YlpLblDirectory, &Ylp.LblDirectory}, {YlpLblSpojeni, &Ylp.LblJoin},    {YlpLblMereni, &Ylp.LblMeasure},
        {YlpLblVyskaPrejezdu, &Ylp.LblRapid}};
    for (const auto& [l, text] : lines) l->setText(QString::fromStdString(*text));
    const bool entryWasOpen = YlpEdit->isEnabled();
    YlpLblPopis->setText(QString::fromStdString(Ylp.Prompt));
    YlpLblPopis->setVisible(Ylp.EntryOpen);
    YlpEdit->setVisible(Ylp.EntryOpen);
    YlpEdit->setEnabled(Ylp.EntryOpen);
    YlpMemoFile->setVisible(Ylp.EntryOpen);
    // The list is filled and the edit cleared just when the entry opens. Doing so at each redraw
    // would wipe what the operator is typing.
    if (Ylp.EntryOpen && !entryWasOpen) {
        QStringList names;
        for (const std::string& f : Ylp.Files) names << QString::fromStdString(f);
        YlpMemoFile->setPlainText(names.join('\n'));
        YlpEdit->clear();
    }
    // The focus moves just when another part became active. Moving it at each redraw would take it
    // away from an open cell editor.
    if (Ylp.EntryOpen != entryWasOpen || Ylp.ParamEnabled != paramWasEnabled || Ylp.PositionEnabled != posWasEnabled)
        FocusActive();
}

// The first open part wins: the entry, then the position grid, then the parameter grid, and with
// none of them the action column. A hidden panel leaves the focus where it is.
void TPanelYlp::FocusActive() {
    if (!isVisible()) return;
    if (Ylp.EntryOpen) {
        YlpEdit->setFocus();
    } else if (Ylp.PositionEnabled) {
        // A current row below 2 means a heading or, at -1, no cell at all; the cursor then goes to
        // a cell that can be typed into.
        if (YlpStrGridPosition->currentRow() < 2) YlpStrGridPosition->setCurrentCell(YlpRowSensMovable, 1);
        YlpStrGridPosition->setFocus();
    } else if (Ylp.ParamEnabled) {
        if (YlpStrGridParam->currentRow() < 2) YlpStrGridParam->setCurrentCell(2, 3);
        YlpStrGridParam->setFocus();
    } else {
        setFocus();
    }
}

// Returns true when the key is used up here. While the panel is hidden Esc alone is taken; while
// it is visible each key but F10 is, even one keyPressEvent() has no use for.
bool TPanelYlp::MainFormKey(QKeyEvent* event) {
    // F10 is the window's own shortcut, which reaches the table by its step.
    if (Glob.GUItype != 1 || !Ylp.Initialised || event->key() == Qt::Key_F10) return false;
    if (event->key() == Qt::Key_Escape && !Ylp.PanelVisible) {
        YlpEscape();
        FromCore();
        FocusActive();
        return true;
    }
    if (!isVisible()) return false;
    keyPressEvent(event);
    return true;
}

// The action column: Up and Down select, Enter runs.
void TPanelYlp::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // While a table or the entry is active its keys are its own: one that
    // comes on to the panel (a cell editor's Enter) only gives the focus back.
    if (Ylp.EntryOpen || Ylp.ParamEnabled || Ylp.PositionEnabled) {
        // The same order of choice as in FocusActive(), so that the check and the correction agree
        // on the active part.
        QWidget* active = Ylp.EntryOpen ? static_cast<QWidget*>(YlpEdit)
                          : Ylp.PositionEnabled ? static_cast<QWidget*>(YlpStrGridPosition)
                                                : static_cast<QWidget*>(YlpStrGridParam);
        QWidget* focus = QApplication::focusWidget();
        // A cell editor lies inside its grid and so counts as the right place; moving the focus
        // then would break off the edit.
        if (focus != active && !(focus && active->isAncestorOf(focus))) FocusActive();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        YlpMoveSelection(key == Qt::Key_Up ? -1 : 1);
        FromCore();
    } else if (IsEnter(key)) {
        YlpRunSelection();
        FromCore();
        // FromCore() moves the focus just when the active part changed, so it is set here for an
        // action that changed none.
        FocusActive();
    }
}

// Returns true to swallow the key and false to let the grid or the cell editor have it. inEditor
// tells which of the two the key was meant for.
bool TPanelYlp::ParamKey(QKeyEvent* k, bool inEditor) {
    const int key = k->key();
    const int column = YlpStrGridParam->currentColumn();
    if (const int f = FunctionKey(key)) {
        // F6 and F7 work here as in the position grid; the other function keys are swallowed
        // without effect, and inside an editor all of them are.
        if (!inEditor && (f == 6 || f == 7)) {
            YlpStrGridPositionKeyDown(f);
            FromCore();
        }
        return true;
    }
    if (inEditor) {
        if (IsEnter(key) || key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
            key == Qt::Key_Left || key == Qt::Key_Right)
            return false;
        // Up and Down move on; the editor's close takes the cell first.
        if (key == Qt::Key_Up || key == Qt::Key_Down) return false;
        const QString t = k->text();
        // A single character passes just if the core allows it in this column. Keys without text,
        // such as Home, pass on to the editor.
        return !(t.size() == 1 && YlpParamKeyAllowed(column, static_cast<char>(t[0].unicode())));
    }
    if (key == Qt::Key_Escape) {
        YlpParamLeave();
        FromCore();
        setFocus();
        return true;
    }
    if (IsEnter(key)) {
        // Enter without an editor sends the cell's present text, so a value can be confirmed
        // without retyping it.
        YlpParamCellEnter(column, YlpStrGridParam->currentRow(),
                          YlpStrGridParam->currentItem() ? YlpStrGridParam->currentItem()->text().toStdString() : "");
        FromCore();
        return true;
    }
    const QString t = k->text();
    // An allowed character returns false and goes on to the grid, which opens the editor with it;
    // a refused one is swallowed and no edit starts.
    if (t.size() == 1 && t[0].isPrint()) return !YlpParamKeyAllowed(column, static_cast<char>(t[0].unicode()));
    return false;
}

// Returns true to swallow the key, as ParamKey() does. Here each function key from F1 to F11 goes
// to the core when no editor is open.
bool TPanelYlp::PositionKey(QKeyEvent* k, bool inEditor) {
    const int key = k->key();
    const QString t = k->text();
    if (const int f = FunctionKey(key)) {
        if (!inEditor) {
            // The core works on Ylp.Position and the current cell, so both are brought up to date
            // before it sees the key.
            PositionToCore();
            YlpStrGridPositionKeyDown(f);
            FromCore();
        }
        return true;
    }
    if (inEditor) {
        if (IsEnter(key) || key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
            key == Qt::Key_Left || key == Qt::Key_Right)
            return false;
        return !(t.size() == 1 && YlpPositionCharAllowed(static_cast<char>(t[0].unicode())));
    }
    if (key == Qt::Key_Escape) {
        YlpPositionLeave();
        FromCore();
        FocusActive();
        return true;
    }
    // Outside an editor plus and minus are commands and do not begin an edit; inside one they are
    // characters, subject to YlpPositionCharAllowed().
    if (t == "+" || t == "-" || IsEnter(key)) {
        PositionToCore();
        YlpPositionKeyPress(t == "+" ? YlpPosKey::Plus : t == "-" ? YlpPosKey::Minus : YlpPosKey::Enter);
        FromCore();
        return true;
    }
    if (t.size() == 1 && t[0].isPrint()) return !YlpPositionCharAllowed(static_cast<char>(t[0].unicode()));
    return false;
}

bool TPanelYlp::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (millPanel_ && (watched == millPanel_ || watched == gcodeStrip_) &&
        (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show)) {
        PlaceLayerStrip();
        // Returning false lets the mill panel and the strip handle their own event as usual.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == YlpEdit) {
        // Enter hands the text to the core; other keys pass to the edit unchanged.
        if (!IsEnter(k->key())) return false;
        YlpEditKeyPress(YlpEdit->text().toStdString());
        FromCore();
        FocusActive();
        return true;
    }
    // While an editor is open, a key it passed up to the grid is not handled a second time here;
    // the result false leaves it to the grid.
    if (watched == YlpStrGridParam) return !Editing(YlpStrGridParam) && ParamKey(k, false);
    if (watched == YlpStrGridPosition) return !Editing(YlpStrGridPosition) && PositionKey(k, false);
    // A cell editor: its grid is the one that has it.
    auto* editor = qobject_cast<QWidget*>(watched);
    if (editor && YlpStrGridParam->isAncestorOf(editor)) return ParamKey(k, true);
    if (editor && YlpStrGridPosition->isAncestorOf(editor)) return PositionKey(k, true);
    return QFrame::eventFilter(watched, event);
}

}  // namespace tolvex
