/*
 * Builds the PLC debugger window once in the constructor and afterwards only repaints it. The
 * program-wide view holds all shown data: button clicks and the 100 ms timer go to the view, and
 * Render copies its fields into the widgets without reading any of them back. The view reaches the
 * window through the show, close and changed callbacks, which are registered after the widgets
 * exist and removed in the destructor. The timer runs only while the window is shown. Row counts
 * set in the constructor must agree with the loops in Render.
 */
#include "gui/plc/PlcDebugDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "config/records/PlcRecord.h"

namespace tolvex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Grey and any value not listed take their colour from the given palette, so they follow the
// widget's theme; the others are fixed.
QColor ColourOf(DbgColour c, const QPalette& palette) {
    switch (c) {
        case DbgColour::Grey: return palette.color(QPalette::Button);
        case DbgColour::Yellow: return Qt::yellow;
        case DbgColour::Red: return Qt::red;
        case DbgColour::Green: return Qt::green;
        case DbgColour::Maroon: return QColor(128, 0, 0);
        case DbgColour::Olive: return QColor(128, 128, 0);
        default: return palette.color(QPalette::Base);
    }
}

// Makes a read-only grid with no rows and one column per header; callers with a fixed layout set
// the row count themselves. The name is copied by setObjectName, so a temporary buffer is enough.
// With a null parent the caller must hand the grid to an owner.
QTableWidget* Grid(const char* name, const QStringList& headers, QWidget* parent) {
    auto* grid = new QTableWidget(0, headers.size(), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

// A cell that was never written has no item, so the first write creates one and the grid takes
// ownership. Later writes reuse it, which keeps its background. The row must already exist in the
// grid.
void SetCell(QTableWidget* grid, int row, int col, const std::string& text) {
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) grid->setItem(row, col, item = new QTableWidgetItem);
    item->setText(Q(text));
}

// Shows rows from index first onwards, shifted up to grid row 0. With 5 rows, first 1 and selected
// 3, the grid gets 4 rows and grid row 2 is selected.
void FillRows(QTableWidget* grid, const std::vector<DbgRow>& rows, int first, int selected) {
    grid->setRowCount(static_cast<int>(rows.size()) - first);
    for (size_t r = first; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) SetCell(grid, static_cast<int>(r) - first, c, rows[r][c]);
    // An index below first, such as -1, selects nothing and does not clear an earlier selection.
    if (selected >= first) grid->selectRow(selected - first);
}

// The order is shared with kValueCaptions and with the texts array in Render; a new value must go
// into the same place in all three. The names serve both as object names and as keys of Values.
constexpr const char* kValueNames[] = {"LbState", "LbDepth", "LbMode", "LbAdr", "LbSpeed",
                                       "LbTimeout", "LbConditionAct", "LbEnd", "LbRunPlc", "LbLastErr"};
constexpr const char* kValueCaptions[] = {"", "Hloubka:", "Režim:", "Adresa:", "Rychlost:",
                                          "Timeout:", "Podm. Aktiv", "Ukončeno:", "Spouštění:", "Poslední chyba:"};

}  // namespace

TPlcDebugDialog::TPlcDebugDialog(QWidget* owner) : QDialog(owner), view_(ProgramPlcDebugger()) {
    setObjectName("PlcDebugDialog");
    setWindowTitle("PLC debug");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    auto* commands = new QWidget(this);
    commands->setObjectName("PanelCommands");
    StrGridPrevEvents = Grid("StrGridPrevEvents", {"Hl.", "Předchozí události", "Stav"}, commands);
    StrGridActEvent = Grid("StrGridActEvent", {"Řádek", "Příkaz", "Stav"}, commands);
    for (QTableWidget* g : {StrGridPrevEvents, StrGridActEvent})
        g->setStyleSheet("QTableWidget { background: black; color: white; }");
    auto* left = new QVBoxLayout(commands);
    left->addWidget(StrGridPrevEvents);
    left->addWidget(StrGridActEvent);

    auto* info = new QWidget(this);
    info->setObjectName("PanelDbgInfo");
    info->setMaximumWidth(255);
    PageDbg = new QTabWidget(info);
    auto* statePage = new QWidget;
    auto* stateGrid = new QGridLayout(statePage);
    for (int i = 0; i < 10; ++i) {
        stateGrid->addWidget(new QLabel(kValueCaptions[i], statePage), i, 0);
        auto* value = new QLabel("---", statePage);
        value->setObjectName(kValueNames[i]);
        stateGrid->addWidget(value, i, 1);
        // Render looks these up with operator[], which would insert a null label for a name not
        // stored here.
        Values[kValueNames[i]] = value;
    }
    PageDbg->addTab(statePage, "Stav");
    // Created without a parent; addTab below gives it one.
    StrGridVars = Grid("StrGridVars", {"Proměnná", "Hodnota"}, nullptr);
    StrGridVars->setRowCount(kPlcParams);
    // Without mouse tracking, cellEntered would come only while a mouse button is held.
    StrGridVars->setMouseTracking(true);
    // Parameters count from 1 and grid rows from 0, so p1 stands in row 0.
    for (int i = 1; i <= kPlcParams; ++i) SetCell(StrGridVars, i - 1, 0, "p" + std::to_string(i));
    connect(StrGridVars, &QTableWidget::cellEntered, this, [this](int row, int) {
        // Row 0 shows ParamNotes[1], the note of p1. Entering the current row leaves the previous
        // tooltip in place.
        if (row != StrGridVars->currentRow()) StrGridVars->setToolTip(Q(RPlc.ParamNotes[row + 1]));
    });
    PageDbg->addTab(StrGridVars, "Proměnné");
    auto* posPage = new QWidget;
    auto* posLayout = new QVBoxLayout(posPage);
    const char* axes[3][4] = {{"X", "Y", "Z", "A"}, {"X2", "Y2", "Z2", "A2"}, {"X3", "Y3", "Z3", "A3"}};
    for (int ip = 0; ip < 3; ++ip) {
        StrGridPosIp[ip] = Grid(("StrGridPosIp" + std::to_string(ip + 1)).c_str(),
                                {"Osa", Q(DbgUnitName(ip))}, posPage);
        StrGridPosIp[ip]->setRowCount(4);
        for (int a = 0; a < 4; ++a) SetCell(StrGridPosIp[ip], a, 0, axes[ip][a]);
        posLayout->addWidget(StrGridPosIp[ip]);
    }
    PageDbg->addTab(posPage, "Poloha");
    auto* ioPage = new QWidget;
    auto* ioLayout = new QVBoxLayout(ioPage);
    auto* nav = new QHBoxLayout;
    SbtnPrevInUnit = new TPictureButton("SbtnPrevInUnit", "<<", ioPage);
    LbInUnit = new QLabel("---", ioPage);
    LbInUnit->setObjectName("LbInUnit");
    SbtnNextInUnit = new TPictureButton("SbtnNextInUnit", ">>", ioPage);
    nav->addWidget(SbtnPrevInUnit);
    nav->addWidget(LbInUnit);
    nav->addWidget(SbtnNextInUnit);
    ioLayout->addLayout(nav);
    strGridIn = Grid("strGridIn", {"", "Vstupy", ""}, ioPage);
    // The 16 input and 8 output rows are the ranges Render writes to.
    strGridIn->setRowCount(16);
    StrGridOut = Grid("StrGridOut", {"", "Výstupy"}, ioPage);
    StrGridOut->setRowCount(8);
    ioLayout->addWidget(strGridIn);
    ioLayout->addWidget(StrGridOut);
    PageDbg->addTab(ioPage, "I/O");
    SbtnPlcStep = new TPictureButton("SbtnPlcStep", "Další", info);
    auto* right = new QVBoxLayout(info);
    right->addWidget(PageDbg);
    right->addWidget(SbtnPlcStep);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(commands, 1);
    layout->addWidget(info);

    // Only set up here; showEvent starts it.
    TimerPlcDebug = new QTimer(this);
    TimerPlcDebug->setInterval(100);
    connect(TimerPlcDebug, &QTimer::timeout, this, [this] { view_.Refresh(); });
    connect(SbtnPlcStep, &TPictureButton::clicked, this, [this] { view_.StepClick(); });
    connect(SbtnPrevInUnit, &TPictureButton::clicked, this, [this] {
        view_.PrevUnitClick();
        Render();
    });
    connect(SbtnNextInUnit, &TPictureButton::clicked, this, [this] {
        view_.NextUnitClick();
        Render();
    });
    // Registered last, because changed runs Render, which needs all the widgets. The close
    // callback only hides the window, so it can be shown again.
    view_.RegisterDisplay({.show = [this] { show(); }, .close = [this] { hide(); }, .changed = [this] { Render(); }});
    Render();
}

// The registered callbacks hold this, so they must go before the dialog does.
TPlcDebugDialog::~TPlcDebugDialog() { view_.UnregisterDisplay(); }

void TPlcDebugDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    view_.WindowShown();
    TimerPlcDebug->start();
}

// An accepted close also hides the window, so hideEvent follows and WindowClosed is called a
// second time; it has to bear that.
void TPlcDebugDialog::closeEvent(QCloseEvent* event) {
    TimerPlcDebug->stop();
    view_.WindowClosed();
    QDialog::closeEvent(event);
}

// Covers a plain hide(), as the view's close callback does, which sends no close event.
void TPlcDebugDialog::hideEvent(QHideEvent* event) {
    TimerPlcDebug->stop();
    view_.WindowClosed();
    QDialog::hideEvent(event);
}

void TPlcDebugDialog::Render() {
    const TPlcDebugView& v = view_;
    // Same order as kValueNames, since the loop below pairs them by index.
    const std::string* texts[] = {&v.state, &v.depth, &v.mode, &v.adr, &v.speed,
                                  &v.timeout, &v.conditionAct, &v.end, &v.runPlc, &v.lastErr};
    for (int i = 0; i < 10; ++i) Values[kValueNames[i]]->setText(Q(*texts[i]));
    // An empty style sheet removes a colour set by an earlier Render.
    Values["LbState"]->setStyleSheet(v.stateColour == DbgColour::Default
                                         ? QString()
                                         : "color: " + ColourOf(v.stateColour, palette()).name());
    // vars is read from index 1, so vars[1] lands in row 0 beside the caption p1.
    for (int i = 1; i <= kPlcParams; ++i) SetCell(StrGridVars, i - 1, 1, v.vars[i]);
    for (int ip = 0; ip < 3; ++ip)
        for (int a = 0; a < 4; ++a) SetCell(StrGridPosIp[ip], a, 1, v.positions[ip][a]);
    LbInUnit->setText(Q(v.unitName));
    SbtnPrevInUnit->setEnabled(v.prevEnabled);
    SbtnNextInUnit->setEnabled(v.nextEnabled);
    for (int n = 0; n < 16; ++n) {
        // SetCell comes first because it creates the item whose background the next line sets.
        SetCell(strGridIn, n, 0, v.inputs[n].value);
        strGridIn->item(n, 0)->setBackground(ColourOf(v.inputs[n].colour, palette()));
        SetCell(strGridIn, n, 1, v.inputs[n].label);
        SetCell(strGridIn, n, 2, v.inputs[n].name);
    }
    for (int n = 0; n < 8; ++n) {
        SetCell(StrGridOut, n, 0, v.outputs[n].value);
        StrGridOut->item(n, 0)->setBackground(ColourOf(v.outputs[n].colour, palette()));
        SetCell(StrGridOut, n, 1, v.outputs[n].label);
    }
    FillRows(StrGridPrevEvents, v.prevEvents, 0, v.prevEventsSel);
    // The first entry of lines is not shown, and linesSel counts it: linesSel 1 selects grid row
    // 0, and 0 selects nothing.
    FillRows(StrGridActEvent, v.lines, 1, v.linesSel);
}

}  // namespace tolvex
