#include "gui/mainwindow/PanelSet.h"

#include <QHeaderView>
#include <QProgressBar>
#include <cstdlib>
#include <tuple>
#include <QPainter>
#include <QStyledItemDelegate>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "lang/ColourSet.h"
#include "dialogs/SmallDialogs.h"
#include "job/program/NcProgram.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/StyleAppliers.h"
#include "mainwindow/view/MinMaxView.h"
#include "mainwindow/ServiceMenus.h"
#include "mainwindow/jobfiles/CycleCounter.h"
#include "gui/mainwindow/PanelMill.h"
#include "mainwindow/panel/InputLeds.h"
#include "mainwindow/userpanel/UsrPanel.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

constexpr int kPanelWidth = 250;
// The boxes' heights as drawn; the layout stacks them.
// The machine's reference state has its columns' headings above its rows;
// the extents have their warning under theirs, on two lines.
constexpr std::array<int, MainPanelBoxCount> kBoxHeights = {120, 140, 114, 112, 50, 60, 60, 70, 70};
constexpr const char* kAxes = "XYZA";

QString Axis(const char* prefix, int i) { return QString(prefix) + kAxes[i]; }

// The style's colours for values in machine and work coordinates, and for
// an error: fixed dark colours could not be read on the dark panels.
int32_t ColourOf(ExtentsColour c) {
    switch (c) {
        case ExtentsColour::Machine: return CsValue(Glob.ColourSet, CsField::AxisValText1GlobCol);
        case ExtentsColour::Error: return CsValue(Glob.ColourSet, CsField::LabErrTextCol);
        default: return CsValue(Glob.ColourSet, CsField::AxisValText1LocCol);
    }
}

// Column 0 of the LED grid: green for ".", grey for anything else, the text
// 2 px from the cell's left and top edges.
class LedDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() != 0) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const std::string text = index.data().toString().toStdString();
        p->fillRect(option.rect, StrGridInputLedDrawCell(text) == LedFill::Green ? Qt::green : Qt::gray);
        p->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    }
};

}  // namespace

TPanelSet::TPanelSet(QWidget* parent) : QFrame(parent) {
    setObjectName("PanelSet");
    setFixedWidth(kPanelWidth);
    BuildBoxes();
    BuildAxisRows();
    BuildOverrides();
    BuildCycleCounter();
    LabIntr = AddLabel(boxes[GrBoxIntrs], "LabIntr", 8, 24, 200);
    GrBoxTolvUsrPanel = new TUsrPanelBox(this, [this] { return UsrPanelRoom(MainPanelLayout, kBoxHeights, height()); });
    BuildButtons();
    // A grid the style colours and the reference-point dialog hides as it
    // opens; nothing fills it, so it is never shown.
    StringGrid1 = new QTableWidget(0, 0, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(4, 2, kPanelWidth - 8, 100);
    StringGrid1->hide();
    RegisterDisplays();
    ApplyButtons();
}

// The nine boxes, hidden until the layout places them.
void TPanelSet::BuildBoxes() {
    static const char* const titles[MainPanelBoxCount] = {"Ref.bod", "Rozměry", "Reference stroje", "Soubor",
                                                          "Cykly", "Posuv", "Otáčky", "Start", "Přerušení"};
    for (int b = 0; b < MainPanelBoxCount; ++b) {
        boxes[b] = new QGroupBox(QString::fromUtf8(titles[b]), this);
        boxes[b]->setObjectName(MainPanelBoxNames[b]);
        boxes[b]->setGeometry(4, 0, kPanelWidth - 8, kBoxHeights[b]);
        boxes[b]->hide();
    }
}

// The rows of X, Y, Z, A: the reference point's columns, the extents and the
// machine's reference state.
void TPanelSet::BuildAxisRows() {
    // The reference point's columns under their coordinate systems' names.
    AddLabel(boxes[GrBoxRefBod], "LabLoc", 22, 16, 64)->setText("WCS");
    AddLabel(boxes[GrBoxRefBod], "LabGlob", 90, 16, 64)->setText("MCS");
    for (int i = 0; i < 4; ++i) {
        // Each row begins with its axis letter.
        for (const auto& [box, prefix, y] : {std::tuple{GrBoxRefBod, "LabRefPt", 34}, std::tuple{GRBoxMinMax, "LabMinmax", 34},
                                             std::tuple{GrBoxMachRefState, "LabRefStat", 32}}) {
            QLabel* letter = AddLabel(boxes[box], nullptr, 8, y + 18 * i, 12);
            letter->setObjectName(Axis(prefix, i));
            letter->setText(QString(kAxes[i]));
        }
        refBodLabels[i] = AddLabel(boxes[GrBoxRefBod], nullptr, 22, 34 + 18 * i, 64);
        refBodLabels[i]->setObjectName(Axis("LbRefBodLoc", i));
        refBodLabels[4 + i] = AddLabel(boxes[GrBoxRefBod], nullptr, 90, 34 + 18 * i, 64);
        refBodLabels[4 + i]->setObjectName(Axis("LbRefBodGlob", i));
        minLabels[i] = AddLabel(boxes[GRBoxMinMax], nullptr, 22, 34 + 18 * i);
        minLabels[i]->setObjectName(Axis("LbMin", i));
        maxLabels[i] = AddLabel(boxes[GRBoxMinMax], nullptr, 98, 34 + 18 * i);
        maxLabels[i]->setObjectName(Axis("LbMax", i));
        refStat[i] = AddLabel(boxes[GrBoxMachRefState], nullptr, 22, 32 + 18 * i);
        refStat[i]->setObjectName(Axis("RefStat", i));
        // Six characters of the distance and its unit, in the style's bold.
        refDist[i] = AddLabel(boxes[GrBoxMachRefState], nullptr, 120, 32 + 18 * i, 100);
        refDist[i]->setObjectName(Axis("RefDist", i));
    }
    // The headings of the state's and the distance's columns.
    AddLabel(boxes[GrBoxMachRefState], "LabRefState", 22, 14, 96)->setText(QString::fromUtf8("Stav"));
    AddLabel(boxes[GrBoxMachRefState], "LabRefDist", 120, 14, 100)->setText(QString::fromUtf8("Vzdálenost"));
    LbLocGlob = AddLabel(boxes[GRBoxMinMax], "LbLocGlob", 8, 16);
    // Beside the values, where the rows leave room: the box keeps its height.
    SBtnLocGlob = new TPictureButton("SBtnLocGlob", "WCS/MCS", boxes[GRBoxMinMax]);
    SBtnLocGlob->NameParts("ImgLocGlob", "LabLocGlob");
    SBtnLocGlob->setToolTip(QString::fromUtf8("Přepnout rozměry WCS / MCS"));
    SBtnLocGlob->setGeometry(172, 34, 64, 28);
    // Under the rows, while the paths leave the travel: two lines, which
    // the message takes in English.
    LabWarning = AddLabel(boxes[GRBoxMinMax], "LabWarning", 8, 106, kPanelWidth - 24);
    LabWarning->setWordWrap(true);
    LabWarning->resize(LabWarning->width(), 32);
    LabWarning->hide();
}

// The feed's and the spindle's overrides while no job runs.
void TPanelSet::BuildOverrides() {
    LbIdleFeedUnit = AddLabel(boxes[GrBoxTolvFro], "LbIdleFeedUnit", 120, 24);
    LbIdlePosuvProc = AddLabel(boxes[GrBoxTolvFro], "LbIdlePosuvProc", 8, 24, 30);
    LbIdlePosuvProc->setText("100");
    AddLabel(boxes[GrBoxTolvFro], "LbIdleFeedPct", 38, 24, 12)->setText("%");
    LbIdlePosuv = AddLabel(boxes[GrBoxTolvFro], "LbIdlePosuv", 50, 24, 60);
    LbIdleOtackyProc = AddLabel(boxes[GrBoxTolvSro], "LbIdleOtackyProc", 8, 24, 30);
    LbIdleOtackyProc->setText("100");
    AddLabel(boxes[GrBoxTolvSro], "LbIdleSpindlePct", 38, 24, 12)->setText("%");
    LbIdleOtacky = AddLabel(boxes[GrBoxTolvSro], "LbIdleOtacky", 50, 24, 60);
    AddLabel(boxes[GrBoxTolvSro], "LbIdleSpindleUnits", 120, 24)->setText("(ot/min)");
    PrgbarIdleFOver = new QProgressBar(boxes[GrBoxTolvFro]);
    PrgbarIdleFOver->setObjectName("PrgbarIdleFOver");
    PrgbarIdleFOver->setGeometry(8, 42, 220, 12);
    PrgBarIdleSover = new QProgressBar(boxes[GrBoxTolvSro]);
    PrgBarIdleSover->setObjectName("PrgBarIdleSover");
    PrgBarIdleSover->setGeometry(8, 42, 220, 12);
    for (QProgressBar* bar : {PrgbarIdleFOver, PrgBarIdleSover}) {
        bar->setRange(0, 200);
        bar->setValue(100);
        bar->setTextVisible(false);
    }
}

// The cycle counter in its frame, with its reset button.
void TPanelSet::BuildCycleCounter() {
    ShCycleCounter = new QFrame(boxes[GrBoxCycleCounterIdle]);
    ShCycleCounter->setObjectName("ShCycleCounter");
    ShCycleCounter->setFrameShape(QFrame::Box);
    ShCycleCounter->setGeometry(6, 18, 124, 20);
    LabCycleCounter = AddLabel(boxes[GrBoxCycleCounterIdle], "LabCycleCounter", 8, 20, 120);
    // What the counter counts, beside its reset button.
    AddLabel(boxes[GrBoxCycleCounterIdle], "LabCyclesDone", 184, 20, 52)->setText(QString::fromUtf8("hotovo"));
    LabCycleCounter->setText("0 0 0 0");
    SbtnResetCycleCounter = new TPictureButton("SbtnResetCycleCounter", "0", boxes[GrBoxCycleCounterIdle]);
    SbtnResetCycleCounter->NameParts("ImgResetCycleCounter", "LbResetCycleCounter");
    SbtnResetCycleCounter->setGeometry(140, 14, 30, 26);
    connect(SbtnResetCycleCounter, &TPictureButton::clicked, this, [] { SbtnResetCycleCounterClick(); });
}

// The buttons of the reference point, the file and the cycle start.
void TPanelSet::BuildButtons() {
    struct Place {
        QWidget* box;
        int x, y;
        const char* caption;
    };
    const Place places[PanelButtonCount] = {
        {boxes[GrBoxRefBod], 160, 18, "WCS"},        {boxes[GrBoxRefBod], 160, 66, "MCS"},
        {boxes[GrBoxFileOpen], 8, 18, "2D"},         {boxes[GrBoxFileOpen], 62, 18, "3D"},
        {boxes[GrBoxFileOpen], 116, 18, "Uložit"},   {boxes[GrBoxFileOpen], 170, 18, "Edit"},
        {boxes[GrBoxCycleStart], 8, 16, "Start"}};
    for (int b = 0; b < PanelButtonCount; ++b) {
        buttons[b] = new TPictureButton(PanelButtonNames[b], QString::fromUtf8(places[b].caption), places[b].box);
        buttons[b]->setGeometry(places[b].x, places[b].y, b == SbtnCycleStart ? 48 : 50, b == SbtnCycleStart ? 48 : 46);
    }
    // The pictures and captions by the names the styles and the language file use.
    const char* const parts[PanelButtonCount][2] = {
        {"ImgChangeLoc", "LabChangeLoc"},     {"ImgChangeGlob", "LabChangeGlob"}, {"ImgPanelOpen2D", "LabPanelOpen2D"},
        {"ImgPanelOpen3D", "LabPanelOpen3D"}, {"ImgpanelSave2D", "LabpanelSave2D"}, {"ImgPanelEdit", "LabPanelEdit"},
        {"ImgBtnCycleStart", "LabCycleStart"}};
    for (int b = 0; b < PanelButtonCount; ++b) buttons[b]->NameParts(parts[b][0], parts[b][1]);
    // Single-block mode beside the cycle start; its picture shows the mode.
    SbtnSingleBlock = new TPictureButton("SbtnSingleBlock", {}, boxes[GrBoxCycleStart]);
    SbtnSingleBlock->NameParts("ImgSingleBlock", "LabSingleBlock");
    SbtnSingleBlock->setToolTip(QString::fromUtf8("Po blocích"));
    SbtnSingleBlock->setGeometry(62, 16, 48, 48);
}

// The labels and bars the core writes by name.
void TPanelSet::RegisterDisplays() {
    QtOperator& op = GuiOperator();
    for (int i = 0; i < 4; ++i) {
        QLabel* stat = refStat[i];
        QLabel* dist = refDist[i];
        op.RegisterShow(stat->objectName().toStdString(),
                        [stat](const std::string& t) { stat->setText(QString::fromStdString(t)); });
        op.RegisterShow(dist->objectName().toStdString(),
                        [dist](const std::string& t) { dist->setText(QString::fromStdString(t)); });
    }
    auto text = [&op, this](const char* target, QLabel* l) {
        op.RegisterShow(target, [l](const std::string& t) { l->setText(QString::fromStdString(t)); });
        shown_.push_back(target);
    };
    auto bar = [&op, this](const char* target, QProgressBar* b) {
        op.RegisterShow(target, [b](const std::string& v) { b->setValue(std::atoi(v.c_str())); });
        shown_.push_back(target);
    };
    text("LbIdlePosuvProc", LbIdlePosuvProc);
    text("LbIdleOtackyProc", LbIdleOtackyProc);
    text("LbIdlePosuv", LbIdlePosuv);
    text("LbIdleOtacky", LbIdleOtacky);
    text(ControlOf(Display::CycleCounter), LabCycleCounter);
    bar("FeedOverrideBar", PrgbarIdleFOver);
    bar("SpindleOverrideBar", PrgBarIdleSover);
    for (QProgressBar* b : {PrgbarIdleFOver, PrgBarIdleSover}) {
        const std::string target = b->objectName().toStdString() + "Range";
        op.RegisterShow(target, [b](const std::string& r) { ShowBarRange(b, r); });
        shown_.push_back(target);
    }
    // The tool checks grey the start out by its picture (a file of the style).
    TPictureButton* start = buttons[SbtnCycleStart];
    op.RegisterShow(Display::CycleStartDisabled, [start](const std::string& file) { LoadButtonImage(start, file); });
    shown_.push_back(ControlOf(Display::CycleStartDisabled));
}

TPanelSet::~TPanelSet() {
    QtOperator& op = GuiOperator();
    for (const std::string& t : shown_) op.RegisterShow(t, nullptr);
    for (int i = 0; i < 4; ++i) {
        op.RegisterShow(refStat[i]->objectName().toStdString(), nullptr);
        op.RegisterShow(refDist[i]->objectName().toStdString(), nullptr);
    }
}

QLabel* TPanelSet::AddLabel(QWidget* box, const char* name, int x, int y, int w) {
    auto* label = new QLabel(box);
    if (name) label->setObjectName(name);
    label->setGeometry(x, y, w, 16);
    return label;
}

void TPanelSet::Apply(const std::string& part) {
    if (part == PanelPartButtons || part == PanelPartViewButtons)
        ApplyButtons();
    else if (part == PanelPartLabels)
        ApplyLabels();
    else if (part == PanelPartLayout)
        PlaceBoxes();
}

void TPanelSet::ApplyButtons() {
    for (int b = 0; b < PanelButtonCount; ++b) buttons[b]->setEnabled(MainPanelView.buttons[static_cast<size_t>(b)]);
    if (!MainPanelView.cycleStartPicture.empty()) LoadButtonImage(buttons[SbtnCycleStart], MainPanelView.cycleStartPicture);
}

void TPanelSet::ApplyLabels() {
    for (const auto& [what, colour] : MainPanelView.labelColours)
        if (QLabel* l = findChild<QLabel*>(ControlOf(what)))
            StyleLabelColour(l, colour, Glob.ColourSet);
    for (const auto& [what, visible] : MainPanelView.labelVisible)
        if (QLabel* l = findChild<QLabel*>(ControlOf(what))) l->setVisible(visible);
}

void TPanelSet::PlaceBoxes() {
    TMainPanelLayout& l = MainPanelLayout;
    PlaceMainPanelBoxes(l, kBoxHeights, height());
    for (int b = 0; b < MainPanelBoxCount; ++b) {
        boxes[b]->move(4, l.top[static_cast<size_t>(b)]);
        // The interrupt box is the supervision's to show, on a cause: its
        // flag only lets it be. Shown by the layout it would cover the cycle
        // start with an empty alarm while the machine is idle.
        if (b == GrBoxIntrs && l.visible[static_cast<size_t>(b)]) continue;
        boxes[b]->setVisible(l.visible[static_cast<size_t>(b)]);
    }
    // The interrupt lamp lies over the cycle start.
    boxes[GrBoxIntrs]->raise();
    LbIdleFeedUnit->setText(QString::fromStdString(l.feedUnit));
    GrBoxTolvUsrPanel->Place();
}

void TPanelSet::ShowMinMax(bool showMachine) {
    const TMinMaxDisplay d = MinMaxView(showMachine, NcLineList.Count() > 0 || LoadedJob.DrawingLoaded, 0);
    LbLocGlob->setText(QString::fromStdString(d.caption));
    for (size_t i = 0; i < 4; ++i) {
        minLabels[i]->setText(QString::fromStdString(d.min[i]));
        maxLabels[i]->setText(QString::fromStdString(d.max[i]));
        SetFontColour(minLabels[i], ColourOf(d.minColour[i]));
        SetFontColour(maxLabels[i], ColourOf(d.maxColour[i]));
    }
    LabWarning->setText(QString::fromStdString(d.warning));
    LabWarning->setVisible(!d.warning.empty());
    SetCycleStartEnabled(d.startEnabled);
}

void TPanelSet::ShowRefBod() {
    const std::array<std::string, 8> texts = RefBodView();
    for (size_t i = 0; i < texts.size(); ++i) refBodLabels[i]->setText(QString::fromStdString(texts[i]));
}

void TPanelSet::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlaceBoxes();
}

TPanelInputLed::TPanelInputLed(QWidget* parent) : QFrame(parent) {
    setObjectName("PanelInputLed");
    StrGridInputLed = new QTableWidget(0, 2, this);
    StrGridInputLed->setObjectName("StrGridInputLed");
    StrGridInputLed->horizontalHeader()->hide();
    StrGridInputLed->verticalHeader()->hide();
    StrGridInputLed->setSelectionMode(QAbstractItemView::NoSelection);
    StrGridInputLed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGridInputLed->setColumnWidth(0, 20);
    StrGridInputLed->setColumnWidth(1, 100);
    StrGridInputLed->setItemDelegate(new LedDelegate(StrGridInputLed));
    hide();
}

void TPanelInputLed::ApplyLayout() {
    const TMainPanelLayout& l = MainPanelLayout;
    setVisible(l.ledPanel);
    if (!l.ledPanel) return;
    setFixedWidth(l.ledWidth);
    StrGridInputLed->setGeometry(0, 0, l.ledWidth, height());
    StrGridInputLed->setRowCount(static_cast<int>(l.ledNames.size()));
    if (l.ledHeight > 0) StrGridInputLed->verticalHeader()->setDefaultSectionSize(l.ledHeight);
    for (int r = 0; r < StrGridInputLed->rowCount(); ++r) {
        StrGridInputLed->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(InputLedText(r))));
        StrGridInputLed->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(l.ledNames[static_cast<size_t>(r)])));
    }
}

void TPanelInputLed::ApplyLeds() {
    for (int r = 0; r < StrGridInputLed->rowCount(); ++r)
        if (QTableWidgetItem* item = StrGridInputLed->item(r, 0)) item->setText(QString::fromStdString(InputLedText(r)));
}

}  // namespace tolvex
