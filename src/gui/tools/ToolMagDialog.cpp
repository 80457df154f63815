/*
 * Runs the tool manager window: a grid of tools, buttons that start machine actions, and an editor
 * for the work point. A button only queues its action; a one-shot timer then reads the selected
 * row and runs it. Other code repaints the grid, locks the controls or sets the status line
 * through the functions registered with GuiOperator. Keys go to the work point editor in editor_,
 * whose result decides whether to halt, refresh, close or repaint. Closing stores the work point
 * and its axis switches before the modal loop ends.
 */
#include "gui/tools/ToolMagDialog.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "gui/kit/QtOperator.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "machine/ProgramState.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "tools/SpindleTool.h"
#include "tools/ToolManagerGrid.h"
#include "mainwindow/view/JobExtents.h"
#include "mainwindow/common/MachineLock.h"

namespace tolvex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kLifeColumn = 6;

// Life bars in column 6 and the missing-tool rows in maroon.
class ToolGridDelegate : public QStyledItemDelegate {
public:
    // Takes the address of the count, not its value: the delegate is made before the grid is first
    // filled, and the count changes with each fill. The integer must outlive the delegate.
    ToolGridDelegate(QObject* parent, const int* missingRows) : QStyledItemDelegate(parent), missing_(missingRows) {}

    // Missing tools take the first rows of the grid. With a count of 2, rows 0 and 1 are drawn in
    // maroon, without life bar or selection colour, and row 2 is the first drawn normally.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row();
        if (row < *missing_) {
            p->fillRect(option.rect, option.palette.base());
            p->setPen(QColor(128, 0, 0));
            p->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
            return;
        }
        if (index.column() != kLifeColumn) return QStyledItemDelegate::paint(p, option, index);
        const QAbstractItemModel* m = index.model();
        // The tool number comes from column 1 of the same row, since the painted cell holds only
        // the percentage.
        const int tool = RowTool(m->index(row, 1).data().toString().toStdString());
        // A negative percentage counts as 0 for both the bar's length and its colour.
        const int life = std::max(0, ToolLifePercent(tool));
        p->fillRect(option.rect, option.palette.base());
        QRect bar = option.rect;
        // The bar takes a share of the cell's width: 0.5 of an 80-pixel cell gives 40 pixels.
        bar.setWidth(static_cast<int>(option.rect.width() * LifeBarShare(life)));
        const LifeBar c = LifeBarColour(life, tool);
        const QColor colour = c == LifeBar::Green ? QColor(Qt::green)
                              : c == LifeBar::Olive ? QColor(128, 128, 0)
                              : c == LifeBar::Red   ? QColor(Qt::red)
                                                    : QColor(Qt::gray);
        p->fillRect(bar, colour);
        const QString text = index.data().toString() + "%";
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, option.rect.width());
        // The text is drawn twice at the same place, first clipped to the bar in the highlighted
        // text colour, then clipped to the rest in the normal one, so a digit on the bar's edge
        // changes colour there. The painter also serves other cells, so save and restore keep the
        // clip from cutting them.
        p->save();
        p->setClipRect(bar);
        p->setPen(option.palette.color(QPalette::HighlightedText));
        p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
        p->setClipRegion(QRegion(option.rect).subtracted(QRegion(bar)));
        p->setPen(option.palette.color(QPalette::WindowText));
        p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
        p->restore();
    }

private:
    const int* missing_;
};

// Written by FillToolGrid and read by the delegate at each paint. It sits at file scope, so it
// outlives the dialog and its delegate.
int missingRows = 0;

void Lamp(QFrame* f, bool lime) { f->setStyleSheet(lime ? "background: lime;" : "background: red;"); }

QString TwoLines(const std::string& a, const std::string& b) { return Q(a + "\r" + b); }

}  // namespace

// The widgets are built before the functions are registered, because those functions write to
// them.
TToolMagDialog::TToolMagDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ToolMagDialog");
    setWindowTitle(QString::fromUtf8("Správce nástrojů"));
    setFixedSize(920, 560);

    BuildPlacesGrid();
    BuildButtons();
    BuildWorkPoint();
    BuildLegend();

    // Fires once, a millisecond after Queue starts it, so the action runs from the event loop once
    // the click handler has returned.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TToolMagDialog::Timer1Timer);

    QtOperator& op = GuiOperator();
    op.RegisterAsk(ToolMagDialogName, [this](const Question& q) { return Ask(q); });
    op.RegisterShow(Display::ToolManagerGrid, [this](const std::string&) { FillToolGrid(); });
    op.RegisterShow(Display::ToolManagerControls, [this](const std::string& on) { SetControls(on == "1"); });
    op.RegisterShow(Display::ToolManagerStatus, [this](const std::string& text) { Status(text); });
    ApplyStyle(this);
}

// The tools and their places, one row each.
void TToolMagDialog::BuildPlacesGrid() {
    // Whole rows are selected, one at a time, since an action works on the current row; cells
    // cannot be edited.
    StrGRidToolNumPos = new QTableWidget(this);
    StrGRidToolNumPos->setObjectName("StrGRidToolNumPos");
    StrGRidToolNumPos->setGeometry(10, 10, 720, 430);
    StrGRidToolNumPos->setColumnCount(ToolGridColumns);
    StrGRidToolNumPos->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGRidToolNumPos->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGRidToolNumPos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGRidToolNumPos->verticalHeader()->hide();
    StrGRidToolNumPos->setItemDelegate(new ToolGridDelegate(this, &missingRows));
    // The grid's own key handling does nothing; the keys go to the form.
    StrGRidToolNumPos->installEventFilter(this);
}

// The tool manager's actions down the right side, and OK.
void TToolMagDialog::BuildButtons() {
    struct Button {
        // A reference to the member pointer, so the loop below sets the dialog's own members
        // through the table.
        TPictureButton*& button;
        const char* name;
        int action;
    };
    const Button buttons[] = {{SBtnNewTool, "NewTool", ToolManNew},
                              {SBtnDelTool, "DelTool", ToolManDelete},
                              {SBtnMeaToolAll, "MeaToolAll", ToolManMeasureAll},
                              {SBtnMeaToolAkt, "MeaToolAkt", ToolManMeasureAkt},
                              {SBtnChangeTool, "ChangeTool", -1}};
    // Steps of 62 place the five buttons at 10, 72, 134, 196 and 258, with 7 pixels between them.
    int y = 10;
    for (const Button& b : buttons) {
        b.button = new TPictureButton(QString("SBtn") + b.name, {}, this);
        b.button->NameParts(QString("Img") + b.name, QString("Lab") + b.name);
        // the ones whose panel or picture are spelled apart from the others
        if (b.button == SBtnNewTool) b.button->setObjectName("SbtnNewTool");
        if (b.button == SBtnMeaToolAkt) {
            b.button->setObjectName("SBtnMeaAktTool");
            b.button->NameParts("ImgMeaTool", "LabMeaToolAkt");
        }
        b.button->setGeometry(745, y, 165, 55);
        y += 62;
        // Copied for the lambda, because the table ends with this method while the connection
        // lives on.
        const int action = b.action;
        if (action >= 0) connect(b.button, &TPictureButton::clicked, this, [this, action] { Queue(action); });
    }
    SBtnChangeTool->SetCaption(Q(StrToolPlace));
    // Set once: these two have no named text, so a caption the language file
    // gives them must outlive every opening.
    SBtnNewTool->SetCaption(TwoLines("Nový", "nástroj"));
    SBtnDelTool->SetCaption(TwoLines("Smazat", "nástroj"));
    SBtnOK = new TPictureButton("SbtnOk", "OK", this);
    SBtnOK->NameParts("ImgOk", "LabOk");
    SBtnOK->setGeometry(745, 490, 165, 55);
    connect(SBtnOK, &TPictureButton::clicked, this, &TToolMagDialog::SBtnOKClick);
}

// The work point's coordinates with their switches.
void TToolMagDialog::BuildWorkPoint() {
    GroupWorkPoint = new QGroupBox(this);
    GroupWorkPoint->setObjectName("GRBoxWorkPoint");
    GroupWorkPoint->setGeometry(10, 450, 420, 100);
    const char* axes[3] = {"X", "Y", "Z"};
    // Each axis takes 140 pixels, so the values start at 22, 162 and 302, and the last ends at 412
    // inside the frame's 420.
    for (size_t i = 0; i < 3; ++i) {
        auto* axis = new QLabel(axes[i], GroupWorkPoint);
        axis->setObjectName(QString("Lab") + axes[i]);
        axis->setGeometry(static_cast<int>(i) * 140 + 4, 10, 16, 30);
        LbWorkPt[i] = new QLabel(GroupWorkPoint);
        LbWorkPt[i]->setObjectName(QString("LbWorkPt") + axes[i]);
        LbWorkPt[i]->setGeometry(static_cast<int>(i) * 140 + 22, 10, 110, 30);
        LbWorkPt[i]->setAutoFillBackground(true);
        // A QLabel has no clicked signal; the event filter turns a press on the value into the
        // choice of its axis.
        LbWorkPt[i]->installEventFilter(this);
        ChBoxWorkPtUse[i] = new QCheckBox(axes[i], GroupWorkPoint);
        ChBoxWorkPtUse[i]->setObjectName(QString("ChBoxWorkPtUse") + axes[i]);
        ChBoxWorkPtUse[i]->setGeometry(static_cast<int>(i) * 140, 50, 120, 30);
        // A switch takes effect in Glob at once, without waiting for OK. The index is captured by
        // value because the loop variable is gone when the click comes.
        connect(ChBoxWorkPtUse[i], &QCheckBox::clicked, this, [i](bool on) {
            AxisFlags4& use = Glob.WorkPointUse;
            (i == 0 ? use.X : i == 1 ? use.Y : use.Z) = on ? 1 : 0;
        });
    }
}

// The tool in the spindle, the magazine's state and the grid colours' legend.
void TToolMagDialog::BuildLegend() {
    // Only labels whose text changes later are kept in members; the fixed captions below get their
    // text here and belong to the dialog as their parent.
    auto label = [this](const char* name, int x, int yy, int w) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(x, yy, w, 22);
        return l;
    };
    auto shape = [this](const char* name, int x, int yy) {
        auto* f = new QFrame(this);
        f->setObjectName(name);
        f->setGeometry(x, yy, 16, 16);
        return f;
    };
    ShAktTool = shape("ShAktTool", 440, 453);
    LabAktTool = label("LabAktTool", 460, 450, 200);
    LbAktTool = label("LbAktTool", 665, 450, 60);
    // The legend of the grid's colours: each colour with its count and what
    // it counts.
    ShFreepos = shape("ShFreepos", 440, 477);
    LbFreePos = label("LbFreePos", 460, 474, 40);
    label("LabFreePos", 440, 496, 95)->setText(QString::fromUtf8("Volné"));
    ShUsedTools = shape("ShUsedTools", 540, 477);
    LbToolsUsed = label("LbToolsUsed", 560, 474, 40);
    label("LabToolsUsed", 540, 496, 95)->setText(QString::fromUtf8("Zásobník"));
    ShManTools = shape("ShManTools", 640, 477);
    LbToolsman = label("LbToolsman", 660, 474, 40);
    label("LabToolsMan", 640, 496, 95)->setText(QString::fromUtf8("Ručně"));
    label("LabToolMagState", 440, 524, 110)->setText(QString::fromUtf8("Stav"));
    LbToolmagStatus = label("LbToolmagStatus", 555, 524, 180);
}

// The registered functions hold this pointer, so the ask and all three displays are withdrawn. A
// display added in the constructor has to be added here too.
TToolMagDialog::~TToolMagDialog() {
    QtOperator& op = GuiOperator();
    op.RegisterAsk(ToolMagDialogName, nullptr);
    for (const char* t : {ControlOf(Display::ToolManagerGrid), ControlOf(Display::ToolManagerControls), ControlOf(Display::ToolManagerStatus)}) op.RegisterShow(t, nullptr);
}

// The question is not read and the answer is the same however the window closes; the results are
// in the shared state that SBtnOKClick writes.
Answer TToolMagDialog::Ask(const Question&) {
    exec();
    return Answer{MrOk, {}};
}

// Prepares the window before it appears, at each opening. The order matters: the editor is loaded
// before its texts are shown, and the controls are enabled as a whole before FillToolGrid narrows
// the action buttons to what the panel state allows.
void TToolMagDialog::showEvent(QShowEvent* event) {
    ToolManagerShown();
    for (int c = 0; c < ToolGridColumns; ++c)
        StrGRidToolNumPos->setColumnWidth(c, ToolGridWidths[static_cast<size_t>(c)]);
    WorkPointEditShow(editor_);
    const AxisFlags4& use = Glob.WorkPointUse;
    // setChecked does not raise clicked, so loading the switches does not write back to Glob.
    ChBoxWorkPtUse[0]->setChecked(use.X);
    ChBoxWorkPtUse[1]->setChecked(use.Y);
    ChBoxWorkPtUse[2]->setChecked(use.Z);
    ShowWorkPoint();
    Status(StrToolMagReady);
    SBtnMeaToolAll->SetCaption(TwoLines(StrBtnMeaToolAll1, StrBtnMeaToolAll2));
    SBtnMeaToolAkt->SetCaption(TwoLines(StrBtnMeaToolAkt1, StrBtnMeaToolAkt2));
    SetControls(true);
    FillToolGrid();
    // Comes after FillToolGrid, which sets the same button: with no free magazine position and
    // manual tools not allowed, a new tool has nowhere to go.
    if (FreeMagPositions() == 0 && !Glob.RVymenaNastroje.AllowManTools) SBtnNewTool->setEnabled(false);
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

// Rebuilds the table and then the buttons, lamps and counters, so they all follow the same state.
// Entry 0 of the rows is the header and must exist; entry r goes to table row r - 1, so 11 entries
// make 10 rows.
void TToolMagDialog::FillToolGrid() {
    const ToolGrid g = BuildToolGrid();
    // Set before the items change, so that a repaint already uses the new count.
    missingRows = g.missingRows;
    StrGRidToolNumPos->setRowCount(static_cast<int>(g.rows.size()) - 1);
    for (int c = 0; c < ToolGridColumns; ++c)
        StrGRidToolNumPos->setHorizontalHeaderItem(c, new QTableWidgetItem(Q(g.rows[0][static_cast<size_t>(c)])));
    for (size_t r = 1; r < g.rows.size(); ++r)
        for (int c = 0; c < ToolGridColumns; ++c)
            StrGRidToolNumPos->setItem(static_cast<int>(r) - 1, c, new QTableWidgetItem(Q(g.rows[r][static_cast<size_t>(c)])));
    // These settings override what SetControls left, so a refresh can enable a button again;
    // keyPressEvent allows for that.
    const ToolManagerPanel s = ToolManagerPanelState();
    SBtnDelTool->setEnabled(s.delTool);
    SBtnMeaToolAll->setEnabled(s.meaAll);
    SBtnChangeTool->setEnabled(s.changeTool);
    SBtnNewTool->setEnabled(s.newTool);
    SBtnMeaToolAkt->setEnabled(s.meaAkt);
    Lamp(ShAktTool, s.aktToolLamp);
    Lamp(ShFreepos, s.freePosLamp);
    Lamp(ShUsedTools, s.usedToolsLamp);
    Lamp(ShManTools, s.manToolsLamp);
    LabAktTool->setText(Q(s.aktCaption));
    LbAktTool->setText(Q(s.aktTool));
    LbFreePos->setText(Q(s.freePos));
    LbToolsUsed->setText(Q(s.toolsUsed));
    LbToolsman->setText(Q(s.toolsMan));
}

// Switches the whole form, but measuring the current tool also needs one in the spindle, so that
// button stays off while AktTool is 0.
void TToolMagDialog::SetControls(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(StrGRidToolNumPos), static_cast<QWidget*>(SBtnNewTool),
                       static_cast<QWidget*>(SBtnMeaToolAll), static_cast<QWidget*>(SBtnDelTool),
                       static_cast<QWidget*>(SBtnChangeTool), static_cast<QWidget*>(SBtnOK),
                       static_cast<QWidget*>(GroupWorkPoint)})
        w->setEnabled(enabled);
    SBtnMeaToolAkt->setEnabled(enabled && SpindleTool.AktTool != 0);
}

void TToolMagDialog::Status(const std::string& text) {
    LbToolmagStatus->setText(Q(text));
    // The colour depends on the text itself: anything other than the ready text is shown in red.
    LbToolmagStatus->setStyleSheet(text == StrToolMagReady ? "" : "color: rgb(255, 0, 0);");
}

void TToolMagDialog::Queue(int action) {
    // A refused action leaves action_ and the timer alone, so nothing runs later by surprise.
    if (!QueueToolManagerAction(action, [] { return MachineLockForToolManager(); })) return;
    action_ = action;
    Timer1->start();
}

// Reads the selection when the timer fires, not at the click. With no current row, or a cell
// without an item, the text is empty and goes through the same parsing.
void TToolMagDialog::Timer1Timer() {
    Timer1->stop();
    ToolManagerSelection sel;
    const int row = StrGRidToolNumPos->currentRow();
    auto cell = [this, row](int c) {
        const QTableWidgetItem* item = row >= 0 ? StrGRidToolNumPos->item(row, c) : nullptr;
        return item ? item->text().toStdString() : std::string();
    };
    sel.tool = RowTool(cell(1));
    sel.pos = RowPos(cell(0));
    sel.note = cell(3);
    RunToolManagerAction(action_, sel);
}

// The one way out of the window. The controls are locked while the work point is stored, the state
// confirmed and the parking step run; they are unlocked again because the same dialog object
// serves the next opening. done comes last and lets exec in Ask return.
void TToolMagDialog::SBtnOKClick() {
    Log.AddSysLog("Usr:Ok");
    SetControls(false);
    WorkPointEditStore(editor_);
    AxisFlags4& use = Glob.WorkPointUse;
    use.X = ChBoxWorkPtUse[0]->isChecked() ? 1 : 0;
    use.Y = ChBoxWorkPtUse[1]->isChecked() ? 1 : 0;
    use.Z = ChBoxWorkPtUse[2]->isChecked() ? 1 : 0;
    ToolManagerConfirmState();
    ToolManagerParkOnClose([] { return MachineLockForToolManager(); });
    SetControls(true);
    if (ToolManagerJobToolsCompleted()) ComputeJobExtents();
    ToolManagerClosed();
    done(MrOk);
}

// QDialog's close event calls this and ignores the close if the window is still visible
// afterwards, so doing nothing here keeps it open.
void TToolMagDialog::reject() {
    // The window's own close leaves as OK does, and not under a running action.
    if (!ToolManagerBusy()) SBtnOKClick();
}

void TToolMagDialog::ShowWorkPoint() {
    for (size_t i = 0; i < 3; ++i) LbWorkPt[i]->setText(Q(editor_.texts[i]));
    Obarvit();
}

// The editor counts axes from 1, the arrays from 0: axis 2 marks element 1, the Y value, in
// yellow. Its text turns red while it is being edited.
void TToolMagDialog::Obarvit() {
    for (size_t i = 0; i < 3; ++i) {
        const bool selected = editor_.axis == static_cast<int>(i) + 1;
        const char* text = selected && editor_.editing ? "red" : "black";
        LbWorkPt[i]->setStyleSheet(QString("background: %1; color: %2;").arg(selected ? "yellow" : "white", text));
    }
}

// The base class is not called, so QDialog's own handling of Escape and Enter does not happen; the
// editor's result decides instead. Halt, Ignored and Close end here, while Refresh and Edited go
// on to the repaint.
void TToolMagDialog::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    const WorkPointKeyResult r = WorkPointKey(editor_, key, MotionActive, ToolManagerBusy());
    switch (r) {
        case WorkPointKeyResult::Halt: ToolManagerHaltRequest(); return;
        case WorkPointKeyResult::Ignored: return;
        case WorkPointKeyResult::Close: SBtnOKClick(); return;
        case WorkPointKeyResult::Refresh: FillToolGrid(); break;
        case WorkPointKeyResult::Edited: break;
    }
    // Must follow the switch, since a refresh may just have enabled these buttons. No action can
    // be started from them while a coordinate is half typed.
    if (editor_.editing) {
        for (QWidget* w : {static_cast<QWidget*>(SBtnNewTool), static_cast<QWidget*>(SBtnMeaToolAll),
                           static_cast<QWidget*>(SBtnChangeTool), static_cast<QWidget*>(SBtnDelTool),
                           static_cast<QWidget*>(SBtnMeaToolAkt)})
            w->setEnabled(false);
    }
    ShowWorkPoint();
}

bool TToolMagDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StrGRidToolNumPos && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The arrow up, arrow down and page keys stay with the grid to move the selection. Other
        // keys go to the form's handler, and returning true keeps the grid from handling them as
        // well.
        if (k->key() != Qt::Key_Up && k->key() != Qt::Key_Down && k->key() != Qt::Key_PageUp &&
            k->key() != Qt::Key_PageDown) {
            keyPressEvent(k);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // The press is not consumed, and the colours change only when the editor accepts the axis.
        for (size_t i = 0; i < 3; ++i)
            if (watched == LbWorkPt[i] && WorkPointSelect(editor_, static_cast<int>(i) + 1, MotionActive)) Obarvit();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
