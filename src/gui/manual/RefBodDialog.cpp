/*
 * Builds the modal reference point form and passes its clicks and keys to the RefDialog functions,
 * which keep their state in RefDlg and RefDialogView. Data comes back through Refresh, which
 * copies that state to the widgets after an input has been handled, so handlers change the state
 * first and refresh second. Jog presses and action buttons don't act at once: Start stores a
 * number in RefDlg.RefDlgAction and the timer's next tick carries it out. Operator handlers
 * registered in the constructor can open the form or write its cells from elsewhere, and closing
 * goes through done, which stops the timer before the logic is closed.
 */
#include "gui/manual/RefBodDialog.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/StyledParts.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/JogPadInput.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefPointDialog.h"

namespace tolvex {
namespace {

// The two columns of cells: the reference point's and the measured position.
constexpr Display kCells[2] = {Display::RefLabelX, Display::MeasureLabelX};
// The position in these four jog tables is also the action number given to Start, so "+X" is 0 and
// "-A" is 7. Refresh relies on the order too: indexes 0 to 5 follow jogKeysXyz, while 6 and 7
// follow jogKeysA.
constexpr const char* kJogPanels[8] = {"SbtnXplus", "SbtnXMinus", "SbtnYplus", "SbtnYminus",
                                       "SbtnZPlus", "SbtnZMinus", "SbtnAplus", "SbtnAminus"};
constexpr const char* kJogPictures[8] = {"ImgXplus", "ImgXMinus", "ImgYplus", "ImgYMinus",
                                         "ImgZPlus", "ImgZminus", "ImgAplus", "ImgAminus"};
constexpr const char* kJogLabels[8] = {"LbXplus", "LbXminus", "LbYPlus", "LbYminus",
                                       "LbZplus", "LbZminus", "LbAplus", "LbAminus"};
constexpr const char* kJogCaptions[8] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z", "+A", "-A"};
// The step tables, kSteps included, share one index, which is also what RefDialogSelectStep
// receives: index 2 is "0.1 mm" with the value 0.1. Reordering one table alone would make a button
// select a different step than its caption says.
constexpr const char* kStepNames[6] = {"SBtnElemKrok", "SBtnSetina", "SBtnDesetina", "SBtn1mm", "SBtn10mm", "SBtnKont"};
constexpr const char* kStepPictures[6] = {"ImgElemKrok", "ImgSetina", "ImgDesetina", "Img1mm", "Img10mm", "Imgkont"};
constexpr const char* kStepLabels[6] = {"LbElemkrok", "LbSetina", "LbDesetina", "Lb1mm", "Lb10mm", "Lbkont"};
constexpr const char* kStepCaptions[6] = {"1 krok", "0.01 mm", "0.1 mm", "1 mm", "10 mm", "Kont."};
// Refresh compares these with RefDlg.RefDlgStep by exact equality to find the pressed button. The
// L suffix matters, because 0.01 written as a double and then widened can differ from 0.01L, and
// no button would show as down.
constexpr long double kSteps[6] = {0, 0.01L, 0.1L, 1, 10, 9999};

TPictureButton* Button(QWidget* parent, const char* name, const char* picture, const char* label, const QString& text,
                       const QRect& r) {
    // The parent given here owns the button, so the form frees it and the raw pointers kept in the
    // members need no delete.
    auto* b = new TPictureButton(name, text, parent);
    b->NameParts(picture, label);
    b->setGeometry(r);
    return b;
}

// Returns 0 for a key the dialog has no code for. A press then falls through to TypedChar, which
// is how digits, Enter, Esc and Backspace reach the logic.
int RefKeyOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F1: return RefKeyF1;
        case Qt::Key_F2: return RefKeyF2;
        case Qt::Key_F3: return RefKeyF3;
        case Qt::Key_F4: return RefKeyF4;
        case Qt::Key_F5: return RefKeyF5;
        case Qt::Key_F8: return RefKeyF8;
        case Qt::Key_F10: return RefKeyF10;
        case Qt::Key_Right: return RefKeyRight;
        case Qt::Key_Left: return RefKeyLeft;
        case Qt::Key_Up: return RefKeyUp;
        case Qt::Key_Down: return RefKeyDown;
        case Qt::Key_PageUp: return RefKeyPageUp;
        case Qt::Key_PageDown: return RefKeyPageDown;
        case Qt::Key_Greater: return RefKeyPeriod;
        case Qt::Key_Less: return RefKeyComma;
        case Qt::Key_Tab: return RefKeyTab;
        case Qt::Key_P: return RefKeyP;
        default: return 0;
    }
}

// The character FormKeyPress gets: Enter, Esc, Backspace or the typed one.
char TypedChar(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: return '\r';
        case Qt::Key_Escape: return 27;
        case Qt::Key_Backspace: return '\b';
        default: break;
    }
    // Only a single ASCII character passes. A letter such as "č" has the code 269, which doesn't
    // fit the range below 128 and gives 0, as does a key without text. Tab arrives here as a tab
    // character.
    const QString t = e->text();
    return t.size() == 1 && t[0].unicode() < 128 ? static_cast<char>(t[0].unicode()) : 0;
}

}  // namespace

// The widgets must exist before RegisterWithOperator, since its handlers write to the cells and
// call Refresh, which touches nearly every member.
TRefBodDialog::TRefBodDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("RefBodDialog");
    setWindowTitle("Poloha referenčního bodu ");
    setFixedSize(560, 520);

    BuildCoordinates();
    BuildJogKeys();
    BuildStepAndFeed();
    BuildActionButtons();
    BuildBackPanels();

    // RefDialogOk may refuse; the form then stays open and Refresh shows whatever state the
    // refusal left.
    connect(SBtnOK, &TPictureButton::clicked, this, [this] {
        if (RefDialogOk()) done(MrOk);
        else Refresh();
    });
    connect(SBtnCancel, &TPictureButton::clicked, this, [this] { reject(); });

    Timer = JogTimer(this, "Timer", [this] { TimerTimer(); });
    RegisterWithOperator();
    ApplyStyle(this);
}

// The reference point's and the measurement's columns, the buttons that make
// one of them active, and the tool in the spindle.
void TRefBodDialog::BuildCoordinates() {
    PlacedLabel(this, "Labinfo", "Všechny souřadnice jsou v MCS!", 12, 4, 300, 20);
    SBtnRefBodAktive = Button(this, "SBtnRefBodAktive", "ImgRefbodAktive", "SBtnRefBodAktiveLab", {}, {40, 28, 28, 28});
    PlacedLabel(this, "LabRefBod", "Ref. bod", 84, 30, 100, 24);
    SbtnmereniAktive = Button(this, "SbtnmereniAktive", "ImgMereniAktive", "SbtnmereniAktiveLab", {}, {190, 28, 28, 28});
    PlacedLabel(this, "LabMereni", "Měření", 234, 30, 100, 24);
    connect(SBtnRefBodAktive, &TPictureButton::clicked, this, [this] {
        // Switching columns keeps the axis: with SelCell 3 (Z) selected, the click selects Z in
        // the other column. A value outside 1 to 4, such as 5 for the tool cell, has no
        // counterpart there and falls back to X.
        RefDialogCellClick(1, RefDlg.SelCell >= 1 && RefDlg.SelCell <= 4 ? RefDlg.SelCell : 1);
        Refresh();
    });
    connect(SbtnmereniAktive, &TPictureButton::clicked, this, [this] {
        RefDialogCellClick(2, RefDlg.SelCell >= 1 && RefDlg.SelCell <= 4 ? RefDlg.SelCell : 1);
        Refresh();
    });
    for (int c = 0; c < 2; ++c)
        for (int a = 0; a < 4; ++a) {
            // The axis letters stand once, left of the first column, and serve both columns.
            if (c == 0) PlacedLabel(this, (std::string("Lab") + "XYZA"[a]).c_str(), QString("XYZA"[a]), 16, 60 + 30 * a, 20, 26);
            // The cell takes its object name from the same Display value that RegisterWithOperator
            // uses for its text. Column 1, axis 2 (measured Z) lands at x = 40 + 150 = 190 and y =
            // 60 + 60 = 120.
            QLabel* cell = PlacedLabel(this, ControlOf(ForAxis(kCells[c], a)), "", 40 + 150 * c, 60 + 30 * a, 140, 26);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setAutoFillBackground(true);
            // A QLabel has no clicked signal, so eventFilter turns the mouse press into a cell
            // selection.
            cell->installEventFilter(this);
            cells[static_cast<size_t>(c)][static_cast<size_t>(a)] = cell;
        }
    LabTStatus = PlacedLabel(this, "LabTStatus", "", 350, 60, 190, 26);
    auto* toolFrame = new QFrame(this);
    toolFrame->setObjectName("ShTnum");
    toolFrame->setGeometry(348, 88, 84, 30);
    LbTnum = PlacedLabel(this, "LabTnum", "", 350, 90, 80, 26);
    LbTnum->setAutoFillBackground(true);
    LbTnum->installEventFilter(this);
}

// The jog keys around STOP.
void TRefBodDialog::BuildJogKeys() {
    const int jogX[8] = {150, 12, 81, 81, 230, 230, 300, 300};
    const int jogY[8] = {250, 250, 190, 310, 190, 310, 190, 310};
    for (int d = 0; d < 8; ++d) {
        TPictureButton* b = Button(this, kJogPanels[d], kJogPictures[d], kJogLabels[d], kJogCaptions[d],
                                   {jogX[d], jogY[d], 58, 56});
        // The filter is needed on the button and on its caption, because a press on the text is
        // delivered to the label. Jogging needs press and release separately, which a clicked
        // signal would not give.
        b->installEventFilter(this);
        b->CaptionLabel()->installEventFilter(this);
        jogButtons[static_cast<size_t>(d)] = b;
    }
    ImgStop = Button(this, "SbtnStop", "ImgStop", "SbtnStopLab", "STOP", {81, 250, 58, 56});
    ImgStop->installEventFilter(this);
    ImgStop->CaptionLabel()->installEventFilter(this);
}

// The step's buttons and the feed's slider.
void TRefBodDialog::BuildStepAndFeed() {
    for (int s = 0; s < 6; ++s) {
        TPictureButton* b = Button(this, kStepNames[s], kStepPictures[s], kStepLabels[s], kStepCaptions[s],
                                   {12 + 68 * s, 380, 62, 28});
        connect(b, &TPictureButton::clicked, this, [this, s] {
            RefDialogSelectStep(s);
            Refresh();
        });
        stepButtons[static_cast<size_t>(s)] = b;
    }
    TrBFeedOver = new QSlider(Qt::Horizontal, this);
    TrBFeedOver->setObjectName("TrBFeedOver");
    TrBFeedOver->setRange(1, 1000);
    TrBFeedOver->setFocusPolicy(Qt::NoFocus);  // the arrow keys belong to the jog keys
    TrBFeedOver->setGeometry(12, 420, 260, 28);
    PlacedLabel(this, "LbFeed", "F", 280, 420, 16, 26);
    LabFeed = PlacedLabel(this, "LabRefBodFeedSpd", "", 298, 420, 62, 26);
    LabFeedUnits = PlacedLabel(this, "LabRefBodFeedUnit", "mm/s", 364, 420, 60, 26);
    // Connected only after setRange, which lifts the slider from 0 to 1 and emits valueChanged. An
    // earlier connection would send that 1 to the logic as a feed and run Refresh before the
    // action buttons exist.
    connect(TrBFeedOver, &QSlider::valueChanged, this, [this](int v) {
        RefDialogFeedSlider(v);
        Refresh();
    });
}

// The actions beside the keys, OK and Cancel.
void TRefBodDialog::BuildActionButtons() {
    SBtnNaPolohu = Button(this, "SbtnNaPolohu", "ImgNaPolohu", "LbNaPolohu", "Na polohu", {420, 190, 120, 40});
    SBtnMereni = Button(this, "SbtnMereni", "ImgMereni", "LbMereni", "Měření", {420, 236, 120, 40});
    SBtnJog = Button(this, "SbtnJog", "ImgJog", "Lbjog", "Jog", {420, 282, 120, 40});
    // Actions 8 to 13 continue after the jog keys' 0 to 7 in the same RefDlgAction, so a new
    // action needs a number outside that range.
    connect(SBtnNaPolohu, &TPictureButton::clicked, this, [this] { Start(8); });
    connect(SBtnMereni, &TPictureButton::clicked, this, [this] { Start(9); });
    connect(SBtnJog, &TPictureButton::clicked, this, [this] { Start(11); });
    SBtnTerminal = Button(this, "SbtnMpg", "ImgMpg", "LbMpg", "Mpg", {420, 328, 120, 40});
    SbtnCoordDrill = Button(this, "SbtnCoordDrill", "ImgCoorddRILL", "LbCoordDrill", "Souřadnicové vrtání",
                            {420, 374, 120, 40});
    SbtnAtCControl = Button(this, "SbtnAtcControl", "ImgAtcControl", "LbAtcControl", "Vyměnit", {440, 90, 100, 26});
    connect(SBtnTerminal, &TPictureButton::clicked, this, [this] { Start(10); });
    connect(SbtnCoordDrill, &TPictureButton::clicked, this, [this] { Start(12); });
    connect(SbtnAtCControl, &TPictureButton::clicked, this, [this] { Start(13); });
    SBtnOK = Button(this, "SbtnOk", "ImgOk", "LabOk", "OK", {300, 462, 110, 48});
    SBtnCancel = Button(this, "SbtnCancel", "ImgCancel", "LabCancel", "Cancel", {430, 462, 110, 48});
}

void TRefBodDialog::BuildBackPanels() {
    // Behind every group: what only the style paints, and the tool table's sketch.
    BackPanel(this, "PanelRefBodCoords", {4, 24, 338, 160});
    // Refresh finds these panels again by object name to show or hide them, so a rename has to be
    // made in both places. PanelRefBodCoords is not in that list and stays visible.
    BackPanel(this, "PanelRefBodAtc", {344, 56, 212, 66});
    auto* toolSketch = new QLabel(this);
    toolSketch->setObjectName("ImgRefTab");
    toolSketch->setGeometry(348, 124, 120, 60);
    toolSketch->setScaledContents(true);
    BackPanel(this, "PanelRefBodKeys", {4, 186, 406, 186});
    BackPanel(this, "PanelRefBodSetStep", {4, 374, 412, 38});
    BackPanel(this, "PanelRefBodFeed", {4, 414, 424, 40});
    BackPanel(this, "PanelRefBodToPosMea", {416, 186, 140, 94});
    BackPanel(this, "PanelRefBodMpgJog", {416, 280, 140, 92});
    BackPanel(this, "PanelRefBodCoordDrill", {416, 372, 140, 42});
}

// The question and the displays this dialog serves.
void TRefBodDialog::RegisterWithOperator() {
    QtOperator& op = GuiOperator();
    op.RegisterAsk(RefBodDialogName, [this](const Question& q) { return Ask(q); });
    // A text sent this way goes straight into the cell without passing through RefDialogView, so
    // the next Refresh replaces it with the view's own text.
    for (int c = 0; c < 2; ++c)
        for (int a = 0; a < 4; ++a)
            op.RegisterShow(ForAxis(kCells[c], a), [this, c, a](const std::string& text) {
                cells[static_cast<size_t>(c)][static_cast<size_t>(a)]->setText(QString::fromStdString(text));
            });
    // Only the exact text "0" disables the jog keys; anything else, even an empty text, enables
    // them. Both flags are set together, so the A keys follow X, Y and Z here.
    op.RegisterShow(Display::RefDialogJogKeys, [this](const std::string& on) {
        RefDlg.jogKeysXyz = RefDlg.jogKeysA = on != "0";
        Refresh();
    });
    op.RegisterShow(Display::RefDialogRaise, [this](const std::string&) {
        // A request to come to the front must not open a closed dialog, because only Ask runs it
        // and collects its result.
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
}

// The registered handlers capture this, so each one is replaced with nullptr before the object
// goes. A handler left behind would call into freed memory.
TRefBodDialog::~TRefBodDialog() {
    QtOperator& op = GuiOperator();
    op.RegisterAsk(RefBodDialogName, nullptr);
    for (Display column : kCells)
        for (int a = 0; a < 4; ++a) op.RegisterShow(ForAxis(column, a), nullptr);
    op.RegisterShow(Display::RefDialogJogKeys, nullptr);
    op.RegisterShow(Display::RefDialogRaise, nullptr);
}

// Blocks in exec until done is called. Any result other than MrOk is reported as MrCancel, so the
// caller sees just two outcomes.
Answer TRefBodDialog::Ask(const Question&) { return Answer{exec() == MrOk ? MrOk : MrCancel, {}}; }

void TRefBodDialog::showEvent(QShowEvent* event) {
    // Opens the logic before the first Refresh, which would otherwise paint the state of the
    // previous use.
    RefDialogOpen();
    if (QWidget* main = FormByName("TMainForm")) {
        const QRect frame = main->frameGeometry();
        // Puts the form in the top right corner of the main window, 3 pixels in. With a frame from
        // 0 to 1919 and a width of 560, x is 1919 - 3 - 560 = 1356.
        move(frame.right() - 3 - width(), frame.top() + 3);
        // The main window's grid goes as the dialog comes.
        if (QWidget* grid = main->findChild<QWidget*>("StringGrid1")) grid->hide();
    }
    Refresh();
    QDialog::showEvent(event);
}

void TRefBodDialog::done(int result) {
    // Stops a pending action first, so that no tick reaches the logic after RefDialogClose. OK,
    // Cancel and a closing key all end here.
    Timer->stop();
    RefDialogClose();
    QDialog::done(result);
}

void TRefBodDialog::reject() {
    // RefDialogCancel can refuse to close, and the form then stays open. Closing the window by its
    // frame also arrives here, since QDialog calls reject for it.
    if (RefDialogCancel()) done(MrCancel);
    else Refresh();
}

void TRefBodDialog::Start(int action) {
    // There is room for one waiting action: a second Start before the tick overwrites the first
    // and restarts the timer, so only the later one runs.
    RefDlg.RefDlgAction = action;
    Timer->start();
}

void TRefBodDialog::TimerTimer() {
    // Stopped before the action runs, so one Start gives one action, and an action that takes long
    // or opens its own event loop is not entered again by the next tick.
    Timer->stop();
    RefDialogTimer();
    Refresh();
}

void TRefBodDialog::Refresh() {
    const TRefPointDialog& d = RefDlg;
    for (size_t c = 0; c < 2; ++c)
        for (size_t a = 0; a < 4; ++a) {
            const std::string& text = c == 0 ? RefDialogView.refLabels[a] : RefDialogView.merLabels[a];
            QLabel* cell = cells[c][a];
            cell->setText(QString::fromStdString(text));
            // SelColumn and SelCell count from 1 and the arrays from 0, so c = 1 and a = 2 match
            // SelColumn 2 and SelCell 3, the measured Z.
            const bool selected = d.SelColumn == static_cast<int>(c) + 1 && d.SelCell == static_cast<int>(a) + 1;
            // Red on yellow marks a cell being typed into and olive one that is merely selected.
            // The empty sheet removes the mark and lets the form's style through again.
            cell->setStyleSheet(!selected ? "" : d.TypingActive ? "color: red; background: yellow;" : "background: olive;");
            cell->setEnabled(d.columns && RefDialogCellOpen(static_cast<int>(c) + 1, static_cast<int>(a) + 1));
        }
    // The tool cell is addressed as cell 5 of column 1. While it is being typed into it shows the
    // edit buffer, otherwise the stored tool text.
    const bool toolSelected = d.SelColumn == 1 && d.SelCell == 5;
    LbTnum->setText(QString::fromStdString(toolSelected && d.TypingActive ? d.EditBuffer : d.toolCell));
    LbTnum->setStyleSheet(!toolSelected ? "" : d.TypingActive ? "color: red; background: yellow;" : "background: olive;");
    LabTStatus->setText(QString::fromStdString(d.toolStatus));
    LabTStatus->setStyleSheet(d.toolStatus.empty() ? "" : d.toolStatusCurrent ? "background: lime;" : "background: red;");
    LoadButtonImage(SBtnRefBodAktive, StylePicturePath(d.MeasuringActive ? "ActivePos28x28.bmp" : "ActivePos_down28x28.bmp"));
    LoadButtonImage(SbtnmereniAktive, StylePicturePath(d.MeasuringActive ? "ActivePos_down28x28.bmp" : "ActivePos28x28.bmp"));
    for (size_t i = 0; i < 8; ++i) jogButtons[i]->setEnabled(i < 6 ? d.jogKeysXyz : d.jogKeysA);
    for (size_t s = 0; s < 6; ++s) {
        const bool down = d.RefDlgStep == kSteps[s];
        // Skips reloading the picture when the button's state hasn't changed, as Refresh runs on
        // every key and click. The property is unset at first, so the first pass loads each
        // picture.
        if (stepButtons[s]->property("refDown").isValid() && stepButtons[s]->property("refDown").toBool() == down) continue;
        stepButtons[s]->setProperty("refDown", down);
        LoadButtonImage(stepButtons[s], StylePicturePath(down ? "Btn_down62x28.bmp" : "Btn62x28.bmp"));
    }
    for (TPictureButton* b : stepButtons) b->setEnabled(!d.locked);
    TrBFeedOver->setEnabled(!d.locked);
    {
        // Without the blocker setValue would emit valueChanged, and the value just read from the
        // logic would be sent back as if the user had moved the slider, with a nested Refresh.
        const QSignalBlocker block(TrBFeedOver);
        TrBFeedOver->setValue(d.feedSlider);
    }
    LabFeed->setText(QString::fromStdString(d.feedText));
    LabFeedUnits->setText(QString::fromStdString(d.feedUnit));
    SBtnNaPolohu->setEnabled(d.naPolohu);
    SBtnMereni->setEnabled(d.mereni);
    SBtnJog->setEnabled(d.jog);
    SBtnTerminal->setEnabled(d.mpg);
    SbtnCoordDrill->setEnabled(d.drill);
    SbtnAtCControl->setEnabled(d.vymenit);
    SBtnOK->setEnabled(d.ok);
    SBtnCancel->setEnabled(d.cancel);
    SBtnRefBodAktive->setEnabled(d.columns);
    SbtnmereniAktive->setEnabled(d.columns);
    // The panels' keys of the configuration show or hide their parts.
    for (TPictureButton* b : jogButtons) b->setVisible(Glob.RefPtPanelJogKeys != 0);
    ImgStop->setVisible(Glob.RefPtPanelJogKeys != 0);
    for (TPictureButton* b : stepButtons) b->setVisible(Glob.RefPtPanelStepSelect != 0);
    TrBFeedOver->setVisible(Glob.RefPtPanelFeedSet != 0);
    SBtnNaPolohu->setVisible(Glob.RefPtPanelToPosMea != 0);
    SBtnMereni->setVisible(Glob.RefPtPanelToPosMea != 0);
    SBtnJog->setVisible(Glob.RefPtPanelMpgJog != 0);
    SBtnTerminal->setVisible(Glob.RefPtPanelMpgJog != 0);
    SbtnCoordDrill->setVisible(Glob.RefPtPanelCoordDrill != 0);
    SbtnAtCControl->setVisible(Glob.RefPtPanelToolChange != 0);
    LbTnum->setVisible(Glob.RefPtPanelToolChange != 0);
    LabTStatus->setVisible(Glob.RefPtPanelToolChange != 0);
    // The groups' panels come and go with what they hold.
    const std::pair<const char*, uint8_t> panels[] = {
        {"PanelRefBodAtc", Glob.RefPtPanelToolChange},  {"ImgRefTab", Glob.RefPtPanelToolChange},
        {"ShTnum", Glob.RefPtPanelToolChange},
        {"PanelRefBodKeys", Glob.RefPtPanelJogKeys},     {"PanelRefBodSetStep", Glob.RefPtPanelStepSelect},
        {"PanelRefBodFeed", Glob.RefPtPanelFeedSet},     {"PanelRefBodToPosMea", Glob.RefPtPanelToPosMea},
        {"PanelRefBodMpgJog", Glob.RefPtPanelMpgJog},    {"PanelRefBodCoordDrill", Glob.RefPtPanelCoordDrill}};
    // Looks each part up by its object name; a name without a widget is skipped silently.
    for (const auto& [name, on] : panels)
        if (QWidget* panel = findChild<QWidget*>(name)) panel->setVisible(on != 0);
}

void TRefBodDialog::keyPressEvent(QKeyEvent* event) {
    const int key = RefKeyOf(event);
    // Keys with a code go to RefDialogKeyDown and are not offered as characters, so P never
    // arrives as a typed letter. Tab has a code but is sent as a character. QDialog's own handler
    // is not called, which leaves Enter and Esc to the logic.
    if (key != 0 && key != RefKeyTab) {
        RefDialogKeyDown(key, (event->modifiers() & Qt::ShiftModifier) != 0);
    } else if (const char c = TypedChar(event); c != 0) {
        const int result = RefDialogKeyPress(c);
        // A nonzero result is the dialog's result and closes it; zero means the key was handled or
        // ignored and the form stays.
        if (result != 0) {
            done(result);
            return;
        }
    }
    Refresh();
}

void TRefBodDialog::keyReleaseEvent(QKeyEvent* event) {
    // A held key can produce repeated release events while it is still down. Passing them on would
    // report the key as let go in the middle of a jog.
    if (event->isAutoRepeat()) return;
    RefDialogKeyUp(RefKeyOf(event), (event->modifiers() & Qt::AltModifier) != 0);
    Refresh();
}

// Returning false tells Qt that the focus did not move, so the Tab press continues to
// keyPressEvent.
bool TRefBodDialog::focusNextPrevChild(bool) { return false; }  // Tab walks the cells

bool TRefBodDialog::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Other events leave before any member is touched. That matters during construction, when the
    // filter is already installed on the cells but the jog buttons are not yet created.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return QDialog::eventFilter(watched, event);
    const bool press = type == QEvent::MouseButtonPress;
    for (size_t d = 0; d < 8; ++d) {
        TPictureButton* b = jogButtons[d];
        if (watched != b && watched != b->CaptionLabel()) continue;
        if (!b->isEnabled()) return true;
        // A press queues the jog through the timer, while the release goes to the logic directly.
        // Returning true consumes the event, so the button never emits clicked.
        if (press) Start(static_cast<int>(d));
        else RefDialogJogUp();
        return true;
    }
    if (watched == ImgStop || watched == ImgStop->CaptionLabel()) {
        // STOP acts on the press itself, without waiting for the timer or for the release.
        if (press) RefDialogStopDown();
        return true;
    }
    if (!press) return QDialog::eventFilter(watched, event);
    for (int c = 0; c < 2; ++c)
        for (int a = 0; a < 4; ++a)
            if (watched == cells[static_cast<size_t>(c)][static_cast<size_t>(a)]) {
                // Converts the array indexes to the logic's counting from 1: cells[0][3] becomes
                // column 1, cell 4, the reference point's A.
                RefDialogCellClick(c + 1, a + 1);
                Refresh();
                return true;
            }
    if (watched == LbTnum) {
        RefDialogToolCellClick();
        Refresh();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
