/*
 * Asks the operator what to do about one control input while showing that input live. Ask stores
 * which input to watch, fills the grid's second row and runs the dialog modally; showing it starts
 * a timer whose ticks reread the input into the grid and the lamp. The three buttons and any other
 * way of closing end in done(), which stops the timer, reports the close and sets the result that
 * Ask returns.
 */
#include "gui/comm/CtrlInputCheckDialog.h"

#include <QHeaderView>
#include <cstdlib>

#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "machine/checks/CtrlInputCheckView.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {
namespace {

// Together 287 pixels, which fits the grid's width of 297 without the scroll bars that are
// switched off.
constexpr int kColumnWidths[5] = {22, 40, 75, 75, 75};

// Puts a fresh item into the cell; the table takes ownership and deletes the item that was there.
// With only ItemIsEnabled set the text can be neither selected nor edited.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    grid->setItem(row, column, item);
}

}  // namespace

TCtrlInputCheckDialog::TCtrlInputCheckDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("CtrlInputCheckDialog");
    setWindowTitle("Kontrola stavu vstupu");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(321, 150);

    CtrlInputCheckpanel = new QFrame(this);
    CtrlInputCheckpanel->setObjectName("CtrlInputCheckpanel");
    CtrlInputCheckpanel->setFrameShape(QFrame::StyledPanel);
    CtrlInputCheckpanel->setGeometry(4, 4, 313, 96);

    StrGridVstupyCtrl = new QTableWidget(2, 5, CtrlInputCheckpanel);
    StrGridVstupyCtrl->setObjectName("StrGridVstupyCtrl");
    StrGridVstupyCtrl->horizontalHeader()->hide();
    StrGridVstupyCtrl->verticalHeader()->hide();
    StrGridVstupyCtrl->verticalHeader()->setDefaultSectionSize(22);
    StrGridVstupyCtrl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGridVstupyCtrl->setSelectionMode(QAbstractItemView::NoSelection);
    StrGridVstupyCtrl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGridVstupyCtrl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two rows of 22 pixels need 44, so a height of 48 shows both with room for the frame.
    StrGridVstupyCtrl->setGeometry(8, 8, 297, 48);
    for (int c = 0; c < 5; ++c) {
        StrGridVstupyCtrl->setColumnWidth(c, kColumnWidths[c]);
        SetCell(StrGridVstupyCtrl, 0, c, QString::fromStdString(CtrlInputGridHeaders()[static_cast<size_t>(c)]));
        SetCell(StrGridVstupyCtrl, 1, c, {});
    }

    ShIn = new QFrame(CtrlInputCheckpanel);
    ShIn->setObjectName("ShIn");
    ShIn->setGeometry(8, 64, 24, 24);
    // red_ starts as true, so the lamp is red from the start and changes at the first tick at the
    // earliest.
    PaintLamp();

    BitBtnCtrlInputCheckPolSwap = new TPictureButton("BitBtnCtrlInputCheckPolSwap", "Polarita", this);
    BitBtnCtrlInputCheckPolSwap->NameParts("ImgCtrlInputCheckPolSwap", "LabCtrlInputCheckPolSwap");
    BitBtnCtrlInputCheckPolSwap->setGeometry(12, 108, 88, 33);
    BitBtnCtrlInputCheckSetOff = new TPictureButton("BitBtnCtrlInputCheckSetOff", "Vypnout", this);
    BitBtnCtrlInputCheckSetOff->NameParts("ImgCtrlInputCheckSetOff", "LabCtrlInputCheckSetOff");
    BitBtnCtrlInputCheckSetOff->setGeometry(116, 108, 88, 33);
    BitBtnCtrlInputCheckIgnore = new TPictureButton("BitBtnCtrlInputCheckIgnore", "Bylo zaseklé", this);
    BitBtnCtrlInputCheckIgnore->NameParts("ImgCtrlInputCheckIgnore", "LabCtrlInputCheckIgnore");
    BitBtnCtrlInputCheckIgnore->setGeometry(220, 108, 88, 33);
    // Each button passes its choice to CtrlInputCheckChoose, and the number that comes back, not
    // the choice itself, becomes the modal result.
    connect(BitBtnCtrlInputCheckPolSwap, &TPictureButton::clicked, this,
            [this] { done(CtrlInputCheckChoose(CtrlChoicePolarity)); });
    connect(BitBtnCtrlInputCheckSetOff, &TPictureButton::clicked, this,
            [this] { done(CtrlInputCheckChoose(CtrlChoiceOff)); });
    connect(BitBtnCtrlInputCheckIgnore, &TPictureButton::clicked, this,
            [this] { done(CtrlInputCheckChoose(CtrlChoiceStuck)); });

    TimerCtrlInput = new QTimer(this);
    TimerCtrlInput->setObjectName("TimerCtrlInput");
    TimerCtrlInput->setInterval(CtrlInputCheckIntervalMs);
    connect(TimerCtrlInput, &QTimer::timeout, this, &TCtrlInputCheckDialog::TimerCtrlInputTimer);
    GuiOperator().RegisterAsk(CtrlInputCheckDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TCtrlInputCheckDialog::~TCtrlInputCheckDialog() { GuiOperator().RegisterAsk(CtrlInputCheckDialogName, nullptr); }

// The input and selector must be stored before exec(), because showing the window starts the timer
// that reads with them. A value that doesn't begin with a number gives input 0.
Answer TCtrlInputCheckDialog::Ask(const Question& question) {
    input_ = std::atoi(question.value.c_str());
    selector_ = question.subtype;
    // The row as the check gives it: number, state (filled live), name, level bit, interrupt bit.
    for (int c = 0; c < 5; ++c) {
        const size_t i = static_cast<size_t>(c);
        // Fewer than five items leave the remaining cells blank; writing all five also removes the
        // texts of an earlier question.
        SetCell(StrGridVstupyCtrl, 1, c, i < question.items.size() ? QString::fromStdString(question.items[i]) : QString());
    }
    // Blocks here until done() runs, while the event loop inside exec() keeps the timer ticking.
    return Answer{exec(), {}};
}

// Reads the input once and uses that one reading for both the cell and the lamp, so the two can't
// disagree. The first tick comes a full interval after showing; until then the state cell holds
// what the question supplied and the lamp its former colour.
void TCtrlInputCheckDialog::TimerCtrlInputTimer() {
    const CtrlInputLive live = ReadCtrlInputLive(selector_, input_);
    SetCell(StrGridVstupyCtrl, 1, 1, QString::number(live.bit));
    red_ = live.active;
    PaintLamp();
}

void TCtrlInputCheckDialog::PaintLamp() {
    // The radius of 12 is half of the 24 pixel frame, which makes the square a round lamp. The
    // #ShIn selector limits the style to this one widget.
    ShIn->setStyleSheet(QString("#ShIn { background: %1; border: 1px solid black; border-radius: 12px; }")
                            .arg(red_ ? "red" : "lime"));
}

void TCtrlInputCheckDialog::showEvent(QShowEvent* event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    // Paired with CtrlInputCheckClosed in done().
    CtrlInputCheckOpened();
    TimerCtrlInput->start();
}

// Closing the window any other way switches the function off, as "Vypnout".
void TCtrlInputCheckDialog::reject() { done(CtrlChoiceOff); }

// The common exit: the buttons call it directly, Esc and the title bar's close button through
// reject(). Stopping the timer first means no tick reads the input once the close is reported.
void TCtrlInputCheckDialog::done(int result) {
    TimerCtrlInput->stop();
    CtrlInputCheckClosed();
    QDialog::done(result);
}

}  // namespace tolvex
