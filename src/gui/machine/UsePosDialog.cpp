/*
 * Shows the service dialog: one page with three jog panels, one with the inputs and outputs of six
 * units. The widgets hold little state of their own; clicks, sliders and timers call the Service
 * functions, and their results are written back into labels, fields and grids. Showing the dialog
 * opens the service state, fills the widgets from it and starts the I/O timer. While a jog panel's
 * button is used, that panel's timer drives the move, and a close that is refused during a move is
 * repeated from that timer.
 */
#include "gui/machine/UsePosDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "gui/kit/FormPlace.h"
#include "lang/ColourSet.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/JogPadInput.h"
#include "gui/kit/StyleAppliers.h"
#include "gui/kit/StyledTabs.h"
#include "machine/sequences/ServiceDialog.h"
#include "machine/sequences/ServiceIo.h"
#include "machine/sequences/ServiceMoves.h"

namespace tolvex {
namespace {

const char* const kIp[3] = {"Ip1", "Ip2", "Ip3"};
const char* const kAxes[4] = {"X", "Y", "Z", "A"};
// The step and jog buttons of each interpolator's panel: panel, picture and
// caption names, which differ in letter case from panel to panel.
struct ButtonNames {
    const char* panel;
    const char* picture;
    const char* caption;
};
// Indexed by panel and then by step. The step index is shared with kStepCaptions, Steps and
// ServiceSelectStep, so the order must stay the same in all of them: entry 3 is 1 mm throughout.
const ButtonNames kStepButtons[3][6] = {
    {{"SBtnElemKrokIp1", "ImgElemKrokIp1", "LbElemkrokIp1"}, {"SBtnSetinaIp1", "ImgSetinaIp1", "LbSetinaIp1"},
     {"SBtnDesetinaIp1", "ImgDesetinaIp1", "LbDesetinaIp1"}, {"SBtn1mmIp1", "Img1mmIp1", "Lb1mmIp1"},
     {"SBtn10mmIp1", "Img10mmIp1", "Lb10mmIp1"}, {"SBtnKontIp1", "ImgkontIp1", "LbkontIp1"}},
    {{"SbtnElemkrokIp2", "ImgElemkrokIp2", "LbElemkrokIp2"}, {"SbtnSetinaIp2", "ImgSetinaIp2", "LbSetinaIp2"},
     {"SbtnDesetinaIp2", "ImgDesetinaIp2", "LbDesetinaIp2"}, {"Sbtn1mmIp2", "Img1mmIp2", "Lb1mmIp2"},
     {"Sbtn10mmIp2", "Img10mmIp2", "Lb10mmIp2"}, {"SbtnKontIp2", "ImgKontIp2", "LbkontIp2"}},
    {{"SbtnElemKrokIp3", "ImgElemKrokIp3", "LbElemkrokIp3"}, {"SbtnSetinaIp3", "ImgSetinaIp3", "LbSetinaIp3"},
     {"SbtnDesetinaIp3", "ImgDesetinaIp3", "LbDesetinaIp3"}, {"Sbtn1mmIp3", "Img1mmIp3", "Lb1mmIp3"},
     {"Sbtn10mmIp3", "Img10mmIp3", "Lb10mmIp3"}, {"SbtnKontIp3", "ImgKontIp3", "LbkontIp3"}}};
// The second index is twice the axis, plus one for minus: 5 is axis 2 (Z) in the minus direction.
// It is stored on the button as jogDir and handed to ServiceJogPress, so the order carries
// meaning.
const ButtonNames kJogButtons[3][8] = {
    {{"SbtnXPlusIp1", "ImgXplusIp1", "LbXPlusIp1"}, {"SbtnXminusIp1", "ImgXminusIp1", "LbXminusIp1"},
     {"SbtnYPlusIp1", "ImgYplusIp1", "LbYPlusIp1"}, {"SbtnYMinusIp1", "ImgYminusIp1", "LbYminusIp1"},
     {"SbtnZplusIp1", "ImgZplusIp1", "LbZplusIp1"}, {"SbtnZminusIp1", "ImgZminusIp1", "LbZminusIp1"},
     {"SbtnAplusIp1", "ImgAplusIp1", "LbAplusIp1"}, {"SbtnAminusIp1", "ImgAminusIp1", "LbAminusIp1"}},
    {{"SbtnXplusIp2", "ImgXplusIp2", "LbXPlusIp2"}, {"SbtnXminusIp2", "ImgXminusIp2", "LbXminusIp2"},
     {"SbtnYplusIp2", "ImgYPlusIp2", "LbYPlusIp2"}, {"SbtnYminusIp2", "ImgYMinusIp2", "LbYminusIp2"},
     {"SbtnZplusIp2", "ImgZplusIp2", "LbZplusIp2"}, {"SbtnZminusIp2", "ImgZminusIp2", "LbZminusIp2"},
     {"SbtnAplusIp2", "ImgAplusIp2", "LbAplusIp2"}, {"SbtnAminusIp2", "ImgAminusIp2", "LbAminusIp2"}},
    {{"SbtnXplusIp3", "ImgXplusIp3", "LbXPlusIp3"}, {"SbtnXminusIp3", "ImgXminusIp3", "LbXminusIp3"},
     {"SbtnYplusIp3", "ImgYPlusIp3", "LbYPlusIp3"}, {"SbtnYminusIp3", "ImgYMinusIp3", "LbYminusIp3"},
     {"SbtnZplusIp3", "ImgZplusIp3", "LbZplusIp3"}, {"SbtnZminusIp3", "ImgZMinusIp3", "LbZminusIp3"},
     {"SbtnAplusIp3", "ImgAplusIp3", "LbAplusIp3"}, {"SbtnAminusIp3", "ImgAminusIp3", "LbAminusIp3"}}};
// The tables of six share one unit index: 0 to 2 are the Ip units, 3 to 5 the Dio units.
const char* const kIoPanels[6] = {"PanelIoIp1", "PanelIoIp2", "PanelIoIp3", "PanelIoDio1", "PanelIoDio2", "PanelIoDio3"};
const char* const kStepCaptions[6] = {"1 krok", "0.01 mm", "0.1 mm", "1 mm", "10 mm", "Kont."};
const char* const kJogCaptions[8] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z", "+A", "-A"};
const char* const kPosLabels[4] = {"LabXpos", "LabYPos", "LabZPos", "LabAPos"};
const char* const kInGrids[6] = {"strGridInIp1", "strGridInIp2", "strGridInIp3",
                                 "StrGridInDIO1", "strGridInDIO2", "strGridInDIO3"};
const char* const kOutGrids[6] = {"StrGridOutIp1", "StrGridOutIp2", "StrGridOutIp3",
                                  "StrGridOutDIO1", "StrGridOutDIO2", "StrGridOutDIO3"};
const char* const kIoTitles[6] = {"LabIoIp1", "LabIoIp2", "LabIoIp3", "LabIoDio1", "LabIoDio2", "LabIoDio3"};
const char* const kVersionBoxes[6] = {"EditVerIP", "EditVerIp2", "EditVerIp3",
                                      "EditVerDIO1", "EditVerDIO2", "EditVerDIO3"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Makes a read-only grid of 16 rows and gives each cell its item at once, because the refresh
// methods use item() without a null check.
QTableWidget* Grid(QWidget* parent, const char* name, int columns) {
    auto* g = new QTableWidget(16, columns, parent);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(16);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < columns; ++c) g->setItem(r, c, new QTableWidgetItem);
    return g;
}

// A grid as large as its 16 rows and its columns, no larger: left to its
// own wish, each of the twelve grids would make the dialog wider than the screen.
void FitGrid(QTableWidget* g) {
    // Call it after the column widths are set. An input grid of 15 + 30 + 65 comes to 110 pixels
    // plus the frame on both sides.
    int width = 2 * g->frameWidth();
    for (int c = 0; c < g->columnCount(); ++c) width += g->columnWidth(c);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFixedSize(width, 16 * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth());
}

// Button face and plain cells take their colour from the widget's palette and so follow it; the
// others are fixed.
QColor CellColour(IoCellColour c, const QWidget* w) {
    switch (c) {
        case IoCellColour::Red: return QColor(0xFF, 0, 0);
        case IoCellColour::Yellow: return QColor(0xFF, 0xFF, 0);
        case IoCellColour::Green: return QColor(0, 0x80, 0);
        case IoCellColour::Maroon: return QColor(0x80, 0, 0);
        case IoCellColour::ButtonFace: return w->palette().color(QPalette::Button);
        case IoCellColour::Plain: break;
    }
    return w->palette().color(QPalette::Base);
}

// The version a unit's box of the configuration dialog shows.
std::string VersionText(int unit) {
    // The configuration dialog or its box may not exist, in which case the version is empty.
    QWidget* cfg = FormByName("TYarvilConfigDialog");
    auto* box = cfg ? cfg->findChild<QLineEdit*>(kVersionBoxes[unit]) : nullptr;
    return box ? box->text().toStdString() : std::string();
}

}  // namespace

TUsePosDialog::TUsePosDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("UsePosDialog");
    setWindowTitle("Použít akt. polohu");
    // The title bar comes without a close box, so the dialog is left by OK, Cancel or Esc, all of
    // which pass through done.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* root = new QVBoxLayout(this);
    PageControl1 = new TStyledPageControl(this);
    PageControl1->setObjectName("PageControl1");
    root->addWidget(PageControl1);

    auto* jogPage = new QWidget;
    jogPage->setObjectName("TabJogPos");
    auto* jogRow = new QHBoxLayout(jogPage);
    for (int p = 0; p < 3; ++p) jogRow->addWidget(MakePanel(p));
    PageControl1->addTab(jogPage, "JOG/POS");

    auto* ioPage = new QWidget;
    ioPage->setObjectName("TabDioAio");
    auto* ioGrid = new QGridLayout(ioPage);
    for (int u = 0; u < 6; ++u) {
        auto* unit = new QWidget(ioPage);
        unit->setObjectName(kIoPanels[u]);
        auto* unitGrid = new QGridLayout(unit);
        LabIo[u] = new QLabel(unit);
        LabIo[u]->setObjectName(kIoTitles[u]);
        StrGridIn[u] = Grid(unit, kInGrids[u], 3);
        StrGridIn[u]->setColumnWidth(0, 15);
        StrGridIn[u]->setColumnWidth(1, 30);
        StrGridIn[u]->setColumnWidth(2, 65);
        StrGridOut[u] = Grid(unit, kOutGrids[u], 2);
        StrGridOut[u]->setColumnWidth(0, 15);
        StrGridOut[u]->setColumnWidth(1, 95);
        FitGrid(StrGridIn[u]);
        FitGrid(StrGridOut[u]);
        // The column is ignored: a press on either the state or the name of an output toggles it.
        connect(StrGridOut[u], &QTableWidget::cellPressed, this, [this, u](int row, int) { OutputMouseDown(u, row); });
        unitGrid->addWidget(LabIo[u], 0, 0, 1, 2);
        unitGrid->addWidget(StrGridIn[u], 1, 0);
        unitGrid->addWidget(StrGridOut[u], 1, 1);
        // Three units to a row: unit 4 lands in row 1, column 1, below unit 1.
        ioGrid->addWidget(unit, u / 3, u % 3);
    }
    PageControl1->addTab(ioPage, "DIO/AIO");

    auto* buttons = new QHBoxLayout;
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setFixedSize(90, 35);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setFixedSize(90, 35);
    buttons->addStretch();
    buttons->addWidget(SbtnOk);
    buttons->addWidget(SbtnCancel);
    root->addLayout(buttons);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        Log.AddSysLog("Usr:Ok", 0);
        done(QDialog::Accepted);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        Log.AddSysLog("Usr:Cancel", 0);
        done(QDialog::Rejected);
    });

    // Tight rows and columns: three jog panels side by side, and the twelve
    // I/O grids, fit a 1024 x 768 screen.
    for (QLayout* l : findChildren<QLayout*>()) {
        l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(2);
    }
    // Must follow the loop, which has just set the outer layout to 2 as well.
    root->setContentsMargins(6, 6, 6, 6);

    IoTimer = new QTimer(this);
    IoTimer->setObjectName("IoTimer");
    connect(IoTimer, &QTimer::timeout, this, &TUsePosDialog::IoTimerTimer);

    GuiOperator().RegisterAsk(ServiceDialogName, [this](const Question& q) { return Ask(q); });
    GuiOperator().RegisterShow(Display::ServiceDialogRefresh, [this](const std::string&) { PosAktualize(); });
    // Ip1's live position comes label by label, already in its form.
    for (int a = 0; a < 4; ++a)
        GuiOperator().RegisterShow(ForAxis(Display::Ip1PositionX, a),
                                   [this, a](const std::string& t) { Panels[0].LabPos[a]->setText(Q(t)); });
    // These two units send their axes in one text, which ShowLivePosition splits; 1 and 2 are
    // panel indexes.
    GuiOperator().RegisterShow(Display::PositionIp2, [this](const std::string& t) { ShowLivePosition(1, t); });
    GuiOperator().RegisterShow(Display::PositionIp3, [this](const std::string& t) { ShowLivePosition(2, t); });
    ApplyStyle(this);
}

TUsePosDialog::~TUsePosDialog() {
    // The handlers registered in the constructor hold this object's pointer, so each one is taken
    // back here. A target added there needs its line here too.
    GuiOperator().RegisterAsk(ServiceDialogName, nullptr);
    GuiOperator().RegisterShow(Display::ServiceDialogRefresh, nullptr);
    GuiOperator().RegisterShow(Display::PositionIp2, nullptr);
    GuiOperator().RegisterShow(Display::PositionIp3, nullptr);
    for (int a = 0; a < 4; ++a) GuiOperator().RegisterShow(ForAxis(Display::Ip1PositionX, a), nullptr);
}

// Builds the panel for index p and keeps the widgets used later in Panels[p]. The handlers capture
// p by value, so one set of methods serves the three panels.
QWidget* TUsePosDialog::MakePanel(int p) {
    Panel& P = Panels[p];
    const QString ip = kIp[p];
    P.PanelJog = new QWidget(this);
    P.PanelJog->setObjectName("PanelJog" + ip);
    auto* g = new QGridLayout(P.PanelJog);
    P.LabJogPos = new QLabel(P.PanelJog);
    P.LabJogPos->setObjectName("LabJogPos" + ip);
    g->addWidget(P.LabJogPos, 0, 0, 1, 4);
    auto* axisPos = new QLabel("Akt. poloha (MCS)", P.PanelJog);
    axisPos->setObjectName("LabAxisPos" + ip);
    g->addWidget(axisPos, 1, 0, 1, 4);
    for (int a = 0; a < 4; ++a) {
        P.LabPos[a] = new QLabel(P.PanelJog);
        P.LabPos[a]->setObjectName(kPosLabels[a] + ip);
        g->addWidget(P.LabPos[a], 2, a);
    }
    P.LabSpeed = new QLabel(P.PanelJog);
    P.LabSpeed->setObjectName("LabSpeed" + ip);
    g->addWidget(P.LabSpeed, 3, 0, 1, 2);
    P.TrBarSpeed = new QSlider(Qt::Horizontal, P.PanelJog);
    P.TrBarSpeed->setObjectName("TrBarSpeed" + ip);
    // Set before the signal is connected: the slider starts at 0 and is raised to 1 here, which
    // would otherwise call SpeedAktualize while later panels still have no speed label.
    P.TrBarSpeed->setRange(1, 100);
    g->addWidget(P.TrBarSpeed, 3, 2, 1, 2);
    connect(P.TrBarSpeed, &QSlider::valueChanged, this, [this, p](int v) {
        // The slider gives whole percent from 1 to 100; the label text is then fetched back from
        // the service state.
        ServiceSetSpeed(p, v);
        SpeedAktualize();
    });
    auto* steps = new QWidget(P.PanelJog);
    steps->setObjectName("PanelStep" + ip);
    auto* stepGrid = new QGridLayout(steps);
    g->addWidget(steps, 4, 0, 2, 4);
    for (int s = 0; s < 6; ++s) {
        const ButtonNames& n = kStepButtons[p][s];
        auto* b = new TPictureButton(n.panel, kStepCaptions[s], steps);
        b->NameParts(n.picture, n.caption);
        b->setFixedSize(62, 28);
        P.Steps[s] = b;
        stepGrid->addWidget(b, s / 3, s % 3);
        connect(b, &TPictureButton::clicked, this, [this, p, s] { StepClick(p, s); });
    }
    auto* moves = new QWidget(P.PanelJog);
    moves->setObjectName("PanelMove" + ip);
    auto* moveGrid = new QGridLayout(moves);
    g->addWidget(moves, 6, 0, 2, 4);
    for (int j = 0; j < 8; ++j) {
        const ButtonNames& n = kJogButtons[p][j];
        auto* b = new TPictureButton(n.panel, kJogCaptions[j], moves);
        b->NameParts(n.picture, n.caption);
        b->setFixedSize(62, 28);
        // The two properties are how eventFilter recognises a jog button and finds its direction
        // and panel. Press and release matter separately here, so clicked is not used.
        b->setProperty("jogDir", j);
        b->setProperty("jogPanel", p);
        b->installEventFilter(this);
        P.Jog[j] = b;
        moveGrid->addWidget(b, j / 4, j % 4);
    }
    // The four travel clamps two by two: in one row they would widen the panel.
    auto* limits = new QWidget(P.PanelJog);
    auto* limitGrid = new QGridLayout(limits);
    g->addWidget(limits, 8, 0, 1, 4);
    for (int a = 0; a < 4; ++a) {
        P.ChBoxLim[a] = new QCheckBox(QString("SW lim ") + kAxes[a], P.PanelJog);
        P.ChBoxLim[a]->setObjectName(QString("ChBoxLim") + kAxes[a] + ip);
        limitGrid->addWidget(P.ChBoxLim[a], a / 2, a % 2);
        // The check box writes its limit straight into the service state and colours its caption:
        // the OK colour when on, the error colour when off. This runs on a change of the box only,
        // which showEvent has to allow for.
        connect(P.ChBoxLim[a], &QCheckBox::toggled, this, [this, p, a](bool on) {
            ServiceDialogState.Panels[static_cast<size_t>(p)].SoftLimit[static_cast<size_t>(a)] = on;
            const QColor c = QtColour(CsValue(Glob.ColourSet, on ? CsField::LabOkTextCol : CsField::LabErrTextCol));
            Panels[p].ChBoxLim[a]->setStyleSheet(QString("color: %1").arg(c.name()));
        });
    }
    auto* useFor = new QLabel("Použít do:", P.PanelJog);
    useFor->setObjectName("LabUseFor" + ip);
    g->addWidget(useFor, 9, 0);
    P.CBoxUseFor = new QComboBox(P.PanelJog);
    P.CBoxUseFor->setObjectName("CBoxUseFor" + ip);
    // The longest target does not widen the panel; the open list shows it whole.
    P.CBoxUseFor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    P.CBoxUseFor->setMinimumContentsLength(14);
    g->addWidget(P.CBoxUseFor, 9, 1, 1, 3);
    auto* useAxis = new QLabel("Použít osu", P.PanelJog);
    useAxis->setObjectName("LabUseAxis" + ip);
    g->addWidget(useAxis, 10, 0, 1, 4);
    for (int a = 0; a < 4; ++a) {
        P.ChBoxUse[a] = new QCheckBox(kAxes[a], P.PanelJog);
        P.ChBoxUse[a]->setObjectName(QString("ChBoxUse") + kAxes[a] + ip);
        g->addWidget(P.ChBoxUse[a], 11, a);
        P.EditPos[a] = new QLineEdit(P.PanelJog);
        P.EditPos[a]->setObjectName(QString("EditPos") + kAxes[a] + ip);
        P.EditPos[a]->setMaximumWidth(70);
        g->addWidget(P.EditPos[a], 12, a);
        // A position can be edited only while its axis is ticked for use.
        connect(P.ChBoxUse[a], &QCheckBox::toggled, P.EditPos[a], &QLineEdit::setEnabled);
    }
    P.LabUsePos = new TPictureButton("SbtnUsePos" + ip, "Použít", P.PanelJog);
    P.LabUsePos->NameParts("ImgUsePos" + ip, "LabUsePos" + ip);
    P.LabUsePos->setFixedSize(90, 30);
    g->addWidget(P.LabUsePos, 13, 0, 1, 2);
    connect(P.LabUsePos, &TPictureButton::clicked, this, [this, p] { CaptureClick(p); });
    // Created here but started by eventFilter when a jog button is pressed.
    P.Timer = JogTimer(this, "Timer" + ip, [this, p] { JogTimerTimer(p); });
    return P.PanelJog;
}

Answer TUsePosDialog::Ask(const Question&) {
    // The size its rows and columns take, whatever was set before.
    adjustSize();
    // Centred after the size is settled, since the place depends on it.
    CentreOnWindow(this, FormByName("TMainForm"));
    return Answer{exec(), {}};
}

void TUsePosDialog::showEvent(QShowEvent* event) {
    // Opens the service state first, because the speeds, targets and positions below are read
    // after it.
    ServiceDialogOpen();
    // Shows step 3, 1 mm, as pressed on each panel. This changes the pictures only; no step is
    // selected by it.
    for (int p = 0; p < 3; ++p) ShowStepPictures(p, 3);
    PosAktualize();
    // Needed although the sliders are set below: a slider already at its value sends no signal,
    // and its label would keep the old text.
    SpeedAktualize();
    const auto items = ServiceTargetItems();
    for (int p = 0; p < 3; ++p) {
        Panel& P = Panels[p];
        // A factor of 0.5 gives 50. The slider limits the value to 1..100 and, when it changes,
        // writes it back through ServiceSetSpeed.
        P.TrBarSpeed->setValue(
            static_cast<int>(TruncFloat(ServiceDialogState.Panels[static_cast<size_t>(p)].SpeedFactor * 100)));
        // These stored texts replace those that PosAktualize may have put into the same fields
        // above.
        const auto edits = ServiceStoredPositionEdits(p);
        P.CBoxUseFor->clear();
        for (const std::string& item : items) P.CBoxUseFor->addItem(Q(item));
        P.CBoxUseFor->setCurrentIndex(0);
        for (int a = 0; a < 4; ++a) {
            P.EditPos[a]->setText(Q(edits[static_cast<size_t>(a)]));
            P.ChBoxUse[a]->setChecked(false);
            // Unticking a box that is already clear sends no signal, so the field is disabled
            // explicitly.
            P.EditPos[a]->setEnabled(false);
            // Off and then on, so that the handler runs even if the box was already ticked. The
            // limit in the service state and the caption colour are thus set at each opening, and
            // the dialog starts with the limits on.
            P.ChBoxLim[a]->setChecked(false);
            P.ChBoxLim[a]->setChecked(true);
        }
    }
    for (int u = 0; u < 6; ++u) {
        LabIo[u]->setText(Q(ServiceUnitTitle(u, VersionText(u))));
        // Only the first three units have a jog panel; it repeats the unit's title and is disabled
        // when the unit is not present.
        if (u < 3) {
            Panels[u].LabJogPos->setText(LabIo[u]->text());
            Panels[u].PanelJog->setEnabled(ServiceUnitPresent(u));
        }
    }
    // Numbers and names are filled once per opening; the timer afterwards renews only the first
    // column of the grids.
    AktualizeIoTable();
    ServiceIoOpen();
    ShowIoCells();
    // A period of 0 would tick at every idle moment: no period, no refresh.
    IoTimer->setInterval(ServiceIoPeriod());
    if (ServiceIoPeriod() > 0) IoTimer->start();
    QDialog::showEvent(event);
}

// When ServiceDialogMayClose refuses, the base class is not called, so exec keeps running and the
// timers go on. JogTimerTimer calls done again with the remembered result, and the check is made
// afresh.
void TUsePosDialog::done(int result) {
    if (!ServiceDialogMayClose()) {
        // Still shown: the close comes when the move has ended.
        closeResult_ = result;
        return;
    }
    // Stopped before the service state is closed, so no I/O tick comes after that.
    IoTimer->stop();
    ServiceDialogClose();
    QDialog::done(result);
}

// Does nothing unless ServicePositions reports a refresh. The labels are then renewed on all three
// panels, the edit fields only for units that are present, so an absent unit keeps the texts it
// has.
void TUsePosDialog::PosAktualize() {
    bool refreshed = false;
    const auto texts = ServicePositions(refreshed);
    if (!refreshed) return;
    for (int p = 0; p < 3; ++p) {
        const ServicePositionTexts& t = texts[static_cast<size_t>(p)];
        for (int a = 0; a < 4; ++a) {
            Panels[p].LabPos[a]->setText(Q(t.labels[static_cast<size_t>(a)]));
            if (t.present) Panels[p].EditPos[a]->setText(Q(t.edits[static_cast<size_t>(a)]));
        }
    }
}

// Takes the axis values in the order X, Y, Z, A, separated by semicolons. "10;20" renews X and Y
// and leaves Z and A as they are; a part that is no number counts as 0.
void TUsePosDialog::ShowLivePosition(int panel, const std::string& text) {
    const QStringList parts = Q(text).split(';');
    for (int a = 0; a < 4 && a < parts.size(); ++a)
        Panels[panel].LabPos[a]->setText(QString(kAxes[a]) + Q(FormatFixed3(parts[a].toDouble())));
}

void TUsePosDialog::SpeedAktualize() {
    for (int p = 0; p < 3; ++p) Panels[p].LabSpeed->setText(Q(ServiceSpeedText(p)));
}

// Writes the fixed texts of the grids: number and name of each input, name of each output. Column
// 0 is left to ShowIoCells.
void TUsePosDialog::AktualizeIoTable() {
    for (int u = 0; u < 6; ++u) {
        const auto numbers = ServiceInputNumbers(u);
        const auto names = ServiceInputNames(u);
        const auto outs = ServiceOutputNames(u);
        for (int r = 0; r < 16; ++r) {
            StrGridIn[u]->item(r, 1)->setText(Q(numbers[static_cast<size_t>(r)]));
            StrGridIn[u]->item(r, 2)->setText(Q(names[static_cast<size_t>(r)]));
            StrGridOut[u]->item(r, 1)->setText(Q(outs[static_cast<size_t>(r)]));
        }
    }
}

// Shows the state column from ServiceIo as it stands, without reading the units itself, so it
// belongs after ServiceIoOpen or a tick.
void TUsePosDialog::ShowIoCells() {
    for (int u = 0; u < 6; ++u) {
        const TServiceIoUnit& v = ServiceIo.Units[static_cast<size_t>(u)];
        for (int r = 0; r < 16; ++r) {
            QTableWidgetItem* in = StrGridIn[u]->item(r, 0);
            in->setText(Q(v.InCol0[static_cast<size_t>(r)]));
            in->setBackground(CellColour(ServiceInputColour(u, r), this));
            QTableWidgetItem* out = StrGridOut[u]->item(r, 0);
            out->setText(Q(v.OutCol0[static_cast<size_t>(r)]));
            out->setBackground(CellColour(ServiceOutputColour(u, r), this));
        }
    }
}

void TUsePosDialog::IoTimerTimer() {
    // The 192 state cells (6 units, 16 rows, input and output) are rewritten only when the tick
    // returns true.
    if (ServiceIoTick()) ShowIoCells();
}

void TUsePosDialog::StepClick(int panel, int button) {
    ServiceSelectStep(panel, button);
    ShowStepPictures(panel, button);
}

// Loads the pressed picture for the given button and the normal one for the other five, so exactly
// one looks chosen.
void TUsePosDialog::ShowStepPictures(int panel, int button) {
    for (int s = 0; s < 6; ++s)
        LoadButtonImage(Panels[panel].Steps[s], StylePicturePath(s == button ? "Btn_down62x28.bmp" : "Btn62x28.bmp"));
}

void TUsePosDialog::JogTimerTimer(int panel) {
    // Stopped before the service call, so that a long call does not meet the next tick of the same
    // timer.
    Panels[panel].Timer->stop();
    ServiceJogTick(panel);
    // A close asked for during the move is tried again here, with the result the operator chose
    // then.
    if (ServiceDialogState.closeWaiting) done(closeResult_);
}

// Gathers the ticks and texts of the four axes, unticked ones included, and leaves it to
// ServiceCapture to act on them.
void TUsePosDialog::CaptureClick(int panel) {
    Panel& P = Panels[panel];
    std::array<bool, 4> use{};
    std::array<std::string, 4> edits;
    for (int a = 0; a < 4; ++a) {
        use[static_cast<size_t>(a)] = P.ChBoxUse[a]->isChecked();
        edits[static_cast<size_t>(a)] = P.EditPos[a]->text().toStdString();
    }
    // A text typed into the list that names no item selects no target.
    int item = P.CBoxUseFor->currentIndex();
    // An empty list needs no case of its own, since its current index is already -1.
    if (P.CBoxUseFor->currentText() != P.CBoxUseFor->itemText(item)) item = -1;
    ServiceCapture(panel, item, use, edits);
}

void TUsePosDialog::OutputMouseDown(int unit, int row) { ServiceOutputToggle(unit, row); }

// Turns press and release of the jog buttons into the start and end of a move; other widgets have
// no jogDir and pass straight through. The event still goes to the base class, so the button
// reacts to it as usual.
bool TUsePosDialog::eventFilter(QObject* watched, QEvent* event) {
    const QVariant dir = watched->property("jogDir");
    if (dir.isValid() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const int panel = watched->property("jogPanel").toInt();
        if (event->type() == QEvent::MouseButtonPress) {
            // The press passes the direction alone; the panel comes in through its timer, whose
            // tick calls ServiceJogTick with it.
            ServiceJogPress(dir.toInt());
            Panels[panel].Timer->start();
        } else {
            // The timer is left running here and stops itself in JogTimerTimer.
            ServiceJogRelease(panel);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
