/*
 * Shows the collected statistics in a modal dialog, with a list at the left choosing among pages
 * whose tab bar is hidden. The constructor builds the widgets once, and showEvent fills them anew
 * from Rstatistic at each opening. Core functions work out the texts and record graphs as drawing
 * steps on a GraphCanvas; Paint turns these into pixmaps, and ShowLabels writes the texts to
 * labels found by name. The active page, the graph filter and the zooms are kept in
 * StatsDialogView rather than in the widgets. The operator opens the dialog through Ask, and done
 * ends it.
 */
#include "gui/stats/StatsDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "stats/StatsGraphs.h"

namespace tolvex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Takes red from the high byte: 0xFF8000 gives 255, 128, 0. Colours stored with the probe records
// go through StoredColourToRgb first.
QColor Colour(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Solid leaves the switch for the common return, so a value outside the enumeration also gives a
// solid line.
Qt::PenStyle PenOf(PenStyle s) {
    switch (s) {
        case PenStyle::Dot: return Qt::DotLine;
        case PenStyle::DashDot: return Qt::DashDotLine;
        case PenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

// Replays the steps in the order they were recorded, so later ones cover earlier ones. The size is
// held to at least 1 by 1, because a pixmap without area cannot be painted on, and what no step
// covers stays black.
QPixmap Paint(const GraphCanvas& c) {
    QPixmap pm(std::max(c.W, 1), std::max(c.H, 1));
    pm.fill(Qt::black);
    QPainter p(&pm);
    for (const GraphOp& op : c.ops) {
        p.setPen(QPen(Colour(op.colour), op.width, PenOf(op.style)));
        p.setBrush(Qt::NoBrush);
        switch (op.kind) {
            case GraphOp::Fill: p.fillRect(0, 0, c.W, c.H, Colour(op.colour)); break;
            case GraphOp::Line: p.drawLine(op.x1, op.y1, op.x2, op.y2); break;
            // A QRect made from two points includes both corners: from (2, 3) to (5, 9) it is 4
            // wide and 7 high.
            case GraphOp::Box: p.fillRect(QRect(QPoint(op.x1, op.y1), QPoint(op.x2, op.y2)), Colour(op.colour)); break;
            // x1 and y1 are the top left corner of the text, not its baseline.
            case GraphOp::Text: p.drawText(QRect(op.x1, op.y1, 200, 14), Qt::AlignLeft | Qt::AlignTop, Q(op.text)); break;
            case GraphOp::Ellipse: p.drawEllipse(QRect(QPoint(op.x1, op.y1), QPoint(op.x2, op.y2))); break;
            case GraphOp::Polyline: {
                QPolygon poly;
                for (const auto& [x, y] : op.points) poly << QPoint(x, y);
                p.drawPolyline(poly);
                break;
            }
        }
    }
    return pm;
}

QLabel* Image(QWidget* parent, const char* name, int w, int h) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(w, h);
    return l;
}

// The order is the unit times four plus the axis. BuildReferencePage cuts the first four letters
// off for the caption, and DrawRefHistoryGraphs splits the index again, so neither the prefix
// length nor the order can change alone.
const char* const kShowNames[12] = {"ShowX",  "ShowY",  "ShowZ",  "ShowA",  "ShowX2", "ShowY2",
                                    "ShowZ2", "ShowA2", "ShowX3", "ShowY3", "ShowZ3", "ShowA3"};
// In the order of the images that the core's DrawIndepZGraphs returns; the entry at index 4 is the
// one built with the speed trace's height.
const char* const kIndepZNames[kIndepZImages] = {"ImgindepZTorch", "ImgIndepZCont", "ImgIndepZCal", "ImgIndepZUpDn",
                                                 "ImgIndepZSpdPos"};
// The pages, named for their captions' language keys.
const char* const kPageNames[kStatsPageCount] = {"TabSheetSystem",  "TabSheetOutputs", "TabSheetAxes",
                                                 "TabSheetRefer",   "TabSheetSpindle", "TabSheetTools",
                                                 "TabSheetIndepZ",  "TabSheetProbe",   "TabSheetErrors"};
// The probe plot's captions: the label's name, its text and the value it
// stands beside.
struct ProbePlotCaption {
    const char* name;
    const char* text;
    const char* value;
};
const ProbePlotCaption kProbePlotCaptions[3] = {{"LabPCharMinErr", "Min, chyba", "LbPCharMinErr"},
                                                {"LabPcharMaxErr", "Max. chyba", "LbPCharMaxErr"},
                                                {"LabPcharScale", "Měřítko", "LbPcharScale"}};
const char* const kSortCaptions[4] = {"Podle č.nástroje", "Podle výměn", "Podle pozice", "Podle měření"};
// The row number is cast to ToolOrder when the button is clicked, so these rows and kSortCaptions
// must follow that enumeration. The columns name the button, its picture and its label.
const char* const kSortNames[4][3] = {{"SbtnSortTnum", "ImgSortTnum", "LabSortTNum"},
                                      {"SbtnSortTc", "ImgSortTc", "LabSortTc"},
                                      {"SbtnSortmag", "ImgSortMag", "LabSortMag"},
                                      {"SbtnSortMea", "ImgSortMea", "LabSortMea"}};

}  // namespace

TStatsDialog::TStatsDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("StatsDialog");
    setWindowTitle("Statistiky");
    // With the customised hints only the title is asked for and no close button, which leaves the
    // OK button and the keys handled in keyPressEvent as ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* root = new QHBoxLayout(this);
    LBoxTabs = new QListWidget(this);
    LBoxTabs->setObjectName("LBoxTabs");
    LBoxTabs->setFixedWidth(105);
    root->addWidget(LBoxTabs);
    auto* right = new QVBoxLayout;
    root->addLayout(right);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    // The hidden bar still holds the captions, and showEvent copies them into LBoxTabs.
    PageControl->tabBar()->hide();
    right->addWidget(PageControl);
    // One index joins pages, grids, kPageNames and StatsPageCaptions, and the Build calls below
    // use it as plain numbers. A page moved or inserted has to be changed in all of these places.
    std::array<QWidget*, kStatsPageCount> pages{};
    std::array<QGridLayout*, kStatsPageCount> grids{};
    for (int i = 0; i < kStatsPageCount; ++i) {
        pages[i] = new QWidget;
        grids[i] = new QGridLayout(pages[i]);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(kPageNames[i]);
        scroll->setWidget(pages[i]);
        scroll->setWidgetResizable(true);
        PageControl->addTab(scroll, StatsPageCaptions[i]);
    }
    connect(LBoxTabs, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 stands for no current entry, as after the list is cleared, and must not reach the
        // tab widget.
        if (row >= 0) PageControl->setCurrentIndex(row);
    });

    BuildSystemPage(pages[0], grids[0]);
    BuildOutputsPage(pages[1], grids[1]);
    BuildAxesPage(pages[2], grids[2]);
    BuildReferencePage(pages[3], grids[3]);
    BuildSpindlePage(pages[4], grids[4]);
    BuildToolsPage(pages[5], grids[5]);
    BuildIndepZPage(pages[6], grids[6]);
    BuildProbePage(pages[7], grids[7]);
    BuildErrorsPage(pages[8], grids[8]);

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setFixedSize(90, 35);
    right->addWidget(SbtnOk, 0, Qt::AlignRight);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        Log.AddSysLog("Usr:OK", 0);
        done(QDialog::Accepted);
    });
    {
        // Checking the button would otherwise call DrawRefHistoryGraphs through its toggled signal
        // already here; showEvent draws the graph when the dialog opens.
        const QSignalBlocker block(ShowAxis[0]);
        ShowAxis[0]->setChecked(true);
    }
    resize(651, 528);
    GuiOperator().RegisterAsk(StatsDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// Systém: the program's counts and times.
void TStatsDialog::BuildSystemPage(QWidget* page, QGridLayout* grid) {
    const std::pair<const char*, const char*> system[] = {
        {"Statistika od", "LbStatsStart"}, {"Starty programu", "LbTolvStart"}, {"Doba běhu", "LbTolvTime"},
        {"Tento běh", "LbTolvTimeAkt"},    {"Ruční výměny", "LbMtcCnt"},       {"Automatické výměny", "LbAtcCnt"},
        {"Reference", "LbRefCnt"},          {"Cykly", "LbCyclesStart"},         {"Sensor 1", "LbSens1Start"},
        {"Sensor 2", "LbSens2Start"},       {"Sonda", "LbProbeStart"},          {"PLC", "LbPlcStart"}};
    int row = 0;
    // The labels start empty. showEvent fills them from StatsPageLabels by name, so a name here
    // has to match the core's key letter for letter.
    for (const auto& [caption, name] : system) AddValue(page, grid, row++, 0, caption, name);
}

// Výstupy: each output's starts and time on.
void TStatsDialog::BuildOutputsPage(QWidget* page, QGridLayout* grid) {
    int row = 0;
    for (const StatsOutputRow& r : StatsOutputRows()) {
        AddValue(page, grid, row, 0, Q(r.caption), r.startLabel);
        // The row moves on only with the second value, so both stand on one line: the starts in
        // column 1, the time in column 3. The empty caption leaves column 2 free.
        AddValue(page, grid, row++, 2, {}, r.timeLabel);
    }
}

// Osy: each axis's travel.
void TStatsDialog::BuildAxesPage(QWidget* page, QGridLayout* grid) {
    for (int i = 0; i < 12; ++i) {
        // The letter comes from the remainder and the number from the quotient: 5 gives Y and 5 /
        // 4 + 1 = 2, so "Y2". The first four axes carry no number.
        const std::string axis = std::string(1, "XYZA"[i % 4]) + (i < 4 ? "" : std::to_string(i / 4 + 1));
        // The last argument is false because an axis name or a unit is not a worded caption for
        // the language file. The three values of an axis take the column pairs 0-1, 2-3 and 4-5.
        AddValue(page, grid, i, 0, Q(axis + " (mm)"), "LbDist" + axis, false);
        AddValue(page, grid, i, 2, "m", "LbDist" + axis + "m", false);
        AddValue(page, grid, i, 4, "km", "LbDist" + axis + "km", false);
    }
}

// Reference: the homing travels' history and its graph.
void TStatsDialog::BuildReferencePage(QWidget* page, QGridLayout* grid) {
    for (int i = 0; i < 12; ++i) {
        ShowAxis[i] = new QRadioButton(Q(std::string(kShowNames[i]).substr(4)), page);
        ShowAxis[i]->setObjectName(kShowNames[i]);
        grid->addWidget(ShowAxis[i], i / 4, i % 4);
        connect(ShowAxis[i], &QRadioButton::toggled, this, [this](bool on) {
            // A change of axis toggles two buttons, the old one off and the new one on. Acting
            // only on the latter draws the graph once.
            if (on) DrawRefHistoryGraphs();
        });
    }
    ImgGraphRef = Image(page, "ImgGraphRef", 515, 145);
    grid->addWidget(ImgGraphRef, 3, 0, 1, 6);
    EditFilter = new QLineEdit("10", page);
    EditFilter->setObjectName("EditFilter");
    grid->addWidget(EditFilter, 4, 0);
    connect(EditFilter, &QLineEdit::textEdited, this, [this](const QString& t) {
        // RefFilterFromText receives the stored filter itself and reports whether to redraw. The
        // signal textEdited comes only from typing, not from text set by the program.
        if (RefFilterFromText(t.toStdString(), StatsDialogView.RefGraphFilter)) DrawRefHistoryGraphs();
    });
    const std::pair<const char*, const char*> values[] = {
        {"Od", "LabRefgrafFrom"},           {"Do", "LabRefGrafTo"},
        {"Zobrazeno referencí", "LbRefDataRange"}, {"Počet referencí", "LbRefCnt2"},
        {"Max. rozdíl", "LbmaxDist"},       {"Min. rozdíl", "LbMinDist"},
        {"Max. součet", "LbmaxSum"},        {"Min. součet", "LbMinSum"}};
    int row = 5;
    for (const auto& [caption, name] : values) AddValue(page, grid, row++, 0, caption, name);
    for (int i = 0; i < 12; ++i) {
        const std::string axis = std::string(1, "XYZA"[i % 4]) + (i < 4 ? "" : std::to_string(i / 4 + 1));
        AddValue(page, grid, 5 + i, 2, Q(axis), "LbRefDist" + axis, false);
        AddValue(page, grid, 5 + i, 4, {}, "LbRefErr" + axis);
    }
}

// Vřeteno: the spindle's graph and counts.
void TStatsDialog::BuildSpindlePage(QWidget* page, QGridLayout* grid) {
    ImgSpinGraph = Image(page, "ImgSpinGraph", 515, 145);
    grid->addWidget(ImgSpinGraph, 0, 0, 1, 4);
    const std::pair<const char*, const char*> values[] = {
        {"Doba běhu vřetena", "LbSpindleTime2"}, {"Výměny nástroje", "LbTCcnt"},
        {"Ruční výměny", "LbMtcCnt2"},           {"Automatické výměny", "LbAtcCnt2"},
        {"Starty vřetena", "LbSPindleStart2"},   {"Zobrazeno startů", "LbSpinDataRange"},
        {"Starty CW", "LbSpinStartCw"},          {"Starty CCW", "LbSpinStartCCW"},
        {"Max. otáčky", "LbMaxSpinSpd"},         {"Min. otáčky", "LbMinSPinSpd"}};
    int row = 1;
    for (const auto& [caption, name] : values) AddValue(page, grid, row++, 0, caption, name);
}

// Nastroje: the tools' use, sorted by the buttons above it.
void TStatsDialog::BuildToolsPage(QWidget* page, QGridLayout* grid) {
    for (int i = 0; i < 4; ++i) {
        SortButtons[i] = new TPictureButton(kSortNames[i][0], kSortCaptions[i], page);
        SortButtons[i]->NameParts(kSortNames[i][1], kSortNames[i][2]);
        SortButtons[i]->setFixedSize(120, 35);
        grid->addWidget(SortButtons[i], 0, i);
        connect(SortButtons[i], &TPictureButton::clicked, this, [this, i] { FillToolGrid(static_cast<ToolOrder>(i)); });
    }
    // The table's own headers are hidden and row 0 carries the headings that FillToolGrid writes,
    // which leaves 64 rows for tools.
    StrGridToolsUse = new QTableWidget(65, 4, page);
    StrGridToolsUse->setObjectName("StrGridToolsUse");
    StrGridToolsUse->horizontalHeader()->hide();
    StrGridToolsUse->verticalHeader()->hide();
    StrGridToolsUse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 4; ++c) StrGridToolsUse->setColumnWidth(c, 122);
    grid->addWidget(StrGridToolsUse, 1, 0, 1, 4);
}

// Nezav. osa Z: the independent Z axis's traces.
void TStatsDialog::BuildIndepZPage(QWidget* page, QGridLayout* grid) {
    // Made once here; DrawIndepZGraphs shows or hides it with the state the core reports.
    LabIndepZOff = new QLabel("Statistika není zapnuta", page);
    LabIndepZOff->setObjectName("LabIndepZOff");
    grid->addWidget(LabIndepZOff, 0, 0, 1, 2);
    SbtnIndepZoomIn = new TPictureButton("SbtnIndepZoomIn", "+", page);
    SpeedButton1 = new TPictureButton("SpeedButton1", "-", page);
    SbtnIndepZoomIn->setFixedSize(30, 25);
    SpeedButton1->setFixedSize(30, 25);
    grid->addWidget(SbtnIndepZoomIn, 1, 0);
    grid->addWidget(SpeedButton1, 1, 1);
    connect(SbtnIndepZoomIn, &TPictureButton::clicked, this, [this] { IndepZoom(true); });
    connect(SpeedButton1, &TPictureButton::clicked, this, [this] { IndepZoom(false); });
    auto* traces = new QWidget;
    auto* tracesLayout = new QVBoxLayout(traces);
    for (int i = 0; i < kIndepZImages; ++i) {
        ImgIndepZ[i] = Image(traces, kIndepZNames[i], 500, i == 4 ? kIndepZSpeedHeight : kIndepZLevelHeight);
        tracesLayout->addWidget(ImgIndepZ[i]);
    }
    auto* shape = new QScrollArea(page);
    // Unlike the pages, this scroll area is not set to resize its content, so the traces can be
    // wider than the view. DrawIndepZGraphs adjusts the content's size after each drawing for that
    // reason.
    shape->setWidget(traces);
    grid->addWidget(shape, 2, 0, 1, 4);
    // The scale of the position and speed traces.
    const std::pair<const char*, const char*> values[] = {
        {"Poloha dole", "LbPos0"},                {"Poloha nahoře", "LbPosLim"},
        {"Zadaná rychlost max.", "LbSpdSetMax"},  {"Zadaná rychlost min.", "LbSpdSetMin"},
        {"Vypočtená rychlost max.", "LbSpdCalcmax"}, {"Vypočtená rychlost min.", "LbSpdCalcMin"}};
    int row = 3;
    for (const auto& [caption, name] : values) AddValue(page, grid, row++, 0, caption, name);
}

// Sonda: the probe characteristics, their plot and the zoom.
void TStatsDialog::BuildProbePage(QWidget* page, QGridLayout* grid) {
    ChListPChars = new QListWidget(page);
    ChListPChars->setObjectName("ChListPChars");
    grid->addWidget(ChListPChars, 0, 0, 6, 1);
    // Ticking or clearing a box changes its item, which redraws the plot with the new choice.
    connect(ChListPChars, &QListWidget::itemChanged, this, [this] { DrawProbeCharPlot(); });
    connect(ChListPChars, &QListWidget::currentRowChanged, this, [this](int r) {
        DrawProbeCharPlot();
        // The list can be without a current row, and then there is no record whose details could
        // be shown.
        if (r < 0 || r >= static_cast<int>(probeItems_.size())) return;
        // A position in the list is not a position in ProbeChars; the item's entry gives the index
        // of its record.
        const TRProbeChar& p = Rstatistic.ProbeChars[static_cast<size_t>(probeItems_[static_cast<size_t>(r)].entry)];
        ShowLabels({{"LabPcharDateVal", StatsDateText(p.Date)},
                    {"LabPcharTimeVal", StatsClockText(p.Date)},
                    {"LabPCharDVal", Trim(FormatFixed4(p.CalD)) + " mm"},
                    {"LabPcharPtCntVal", std::to_string(p.PtCount)}});
    });
    ImgProbeGraph = Image(page, "ImgProbeGraph", kProbePlotSize, kProbePlotSize);
    grid->addWidget(ImgProbeGraph, 0, 1, 6, 3);
    LabDelGraph = new TPictureButton("SbtnDelGraph", "Smazat", page);
    LabDelGraph->NameParts("ImgDelGraph", "LabDelGraph");
    grid->addWidget(LabDelGraph, 6, 0);
    connect(LabDelGraph, &TPictureButton::clicked, this, [this] {
        const int r = ChListPChars->currentRow();
        if (r < 0 || r >= static_cast<int>(probeItems_.size())) return;
        DeleteProbeChar(Rstatistic, probeItems_[static_cast<size_t>(r)].entry);
        // The refill must follow the deletion at once, since the entries kept in probeItems_
        // describe the records before it. It also makes new items without ticks, so the plot drawn
        // next has no checked entries.
        FillProbeList();
        DrawProbeCharPlot();
    });
    ImgProbeZoomIn = new TPictureButton("SbtnProbeZoomIn", "+", page);
    ImgProbeZoomIn->NameParts("ImgProbeZoomIn", "LabProbeZoomIn");
    ImgProbeZoomOut = new TPictureButton("SbtnProbeZoomout", "-", page);
    ImgProbeZoomOut->NameParts("ImgProbeZoomOut", "LabProbeZoomOut");
    for (TPictureButton* b : {ImgProbeZoomIn, ImgProbeZoomOut}) {
        b->setFixedSize(30, 25);
        // The zoom runs for as long as a button is held, which a click signal cannot tell;
        // eventFilter therefore watches the press and the release.
        b->installEventFilter(this);
    }
    grid->addWidget(ImgProbeZoomIn, 6, 1);
    grid->addWidget(ImgProbeZoomOut, 6, 2);
    int row = 7;
    // The plot's range and scale carry the dialog's own captions, set again
    // at every drawing so no language file replaces them.
    for (const ProbePlotCaption& c : kProbePlotCaptions) {
        auto* l = new QLabel(page);
        l->setObjectName(c.name);
        grid->addWidget(l, row, 0);
        AddValue(page, grid, row++, 0, {}, c.value);
    }
    for (const char* name : {"LabPcharDateVal", "LabPcharTimeVal", "LabPCharDVal", "LabPcharPtCntVal"})
        AddValue(page, grid, row++, 0, {}, name);
    GraphzoomTimer = new QTimer(this);
    GraphzoomTimer->setObjectName("GraphzoomTimer");
    // While a button is held GraphzoomTimerTimer makes about ten steps a second, the first of them
    // 100 ms after the press.
    GraphzoomTimer->setInterval(100);
    connect(GraphzoomTimer, &QTimer::timeout, this, &TStatsDialog::GraphzoomTimerTimer);
}

// Chyby: the error ring.
void TStatsDialog::BuildErrorsPage(QWidget* page, QGridLayout* grid) {
    StrGridErrList = new QTableWidget(500, 3, page);
    StrGridErrList->setObjectName("StrGridErrList");
    StrGridErrList->verticalHeader()->hide();
    StrGridErrList->setHorizontalHeaderLabels({"Datum/Čas", "Číslo", "Záznam"});
    StrGridErrList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StrGridErrList->setColumnWidth(0, 130);
    StrGridErrList->setColumnWidth(1, 40);
    StrGridErrList->setColumnWidth(2, 380);
    grid->addWidget(StrGridErrList, 0, 0);
}

// The registered question handler holds this object's pointer and must not outlive it.
TStatsDialog::~TStatsDialog() { GuiOperator().RegisterAsk(StatsDialogName, nullptr); }

// Puts the caption in column col and the value in col + 1, then enters the value label in labels_,
// through which ShowLabels reaches it. Names have to be unique, since a second label of the same
// name would take the first one's place in the map.
QLabel* TStatsDialog::AddValue(QWidget* page, QGridLayout* grid, int row, int col, const QString& caption,
                               const std::string& name, bool keyed) {
    if (!caption.isEmpty()) {
        auto* l = new QLabel(caption, page);
        // A worded caption is named after its value: a language key reaches it.
        if (keyed) l->setObjectName(Q("Lab" + name));
        grid->addWidget(l, row, col);
    }
    auto* value = new QLabel(page);
    value->setObjectName(Q(name));
    grid->addWidget(value, row, col + 1);
    labels_[name] = value;
    return value;
}

// Gives null for an unknown name, and ShowLabels then passes over that text. A misspelt name
// therefore shows as an empty label and not as an error.
QLabel* TStatsDialog::Label(const std::string& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void TStatsDialog::ShowLabels(const std::map<std::string, std::string>& labels) {
    for (const auto& [name, text] : labels)
        if (QLabel* l = Label(name)) l->setText(Q(text));
}

// The question's content plays no part. exec holds the caller in its own event loop until done
// runs, and the dialog's result code becomes the answer.
Answer TStatsDialog::Ask(const Question&) {
    CentreOnWindow(this, FormByName("TMainForm"));
    return Answer{exec(), {}};
}

// Fills everything before the base class handles the event. The widgets live on between openings,
// so whatever must not carry over from the last time has to be set again here.
void TStatsDialog::showEvent(QShowEvent* event) {
    StatsDialogShown();
    LBoxTabs->clear();
    // The pages' captions as they stand: the language file may have replaced them.
    for (int i = 0; i < PageControl->count(); ++i) LBoxTabs->addItem(PageControl->tabText(i));
    PageControl->setCurrentIndex(StatsDialogView.ActivePage);
    // Also sets off currentRowChanged, which selects the same page once more and so changes
    // nothing.
    LBoxTabs->setCurrentRow(StatsDialogView.ActivePage);
    ShowLabels(StatsPageLabels(Rstatistic, NowStamp()));
    DrawRefHistoryGraphs();
    DrawSpindleGraph();
    FillToolGrid(ToolOrder::Number);
    DrawIndepZGraphs();
    // The refilled list has no current row and FillProbeList blocks the list's signals, so nothing
    // else would remove the details of the record shown last time.
    ShowLabels({{"LabPcharDateVal", "----"}, {"LabPcharTimeVal", "----"}, {"LabPCharDVal", "----"},
                {"LabPcharPtCntVal", "----"}});
    // Has to come before the plot, which takes its records from the ticks and from probeItems_.
    // New items are not ticked, so the plot opens without a chosen record.
    FillProbeList();
    DrawProbeCharPlot();
    FillErrList();
    QDialog::showEvent(event);
}

// Accepting and rejecting a QDialog both come through here, so this is the place for the closing
// work. The timer is stopped in case a zoom button is still held, and the page is noted before
// StatsDialogClosed is called.
void TStatsDialog::done(int result) {
    GraphzoomTimer->stop();
    StatsDialogView.ActivePage = PageControl->currentIndex();
    StatsDialogClosed();
    QDialog::done(result);
}

void TStatsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Sends these keys through the OK button, so they take the same way as a click, with its
        // log line. The base class would treat Escape as a rejection.
        SbtnOk->Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TStatsDialog::DrawRefHistoryGraphs() {
    // Stays 0, the first axis, if no button is checked.
    int shown = 0;
    for (int i = 0; i < 12; ++i)
        if (ShowAxis[i]->isChecked()) shown = i;
    GraphCanvas c(ImgGraphRef->width(), ImgGraphRef->height());
    // The index is split into unit and axis: 6 gives RefStats[1] and axis 2, which is Z2.
    const HomingGraphLabels l = DrawAxisHistory(c, Rstatistic, Rstatistic.RefStats[static_cast<size_t>(shown / 4)],
                                                shown % 4, StatsDialogView.RefGraphFilter);
    ImgGraphRef->setPixmap(Paint(c));
    ShowLabels({{"LbRefDataRange", l.DataRange}, {"LbRefCnt2", l.RefCnt}, {"LbmaxDist", l.MaxDist},
                {"LbMinDist", l.MinDist}, {"LbmaxSum", l.MaxSum}, {"LbMinSum", l.MinSum}});
}

void TStatsDialog::DrawSpindleGraph() {
    GraphCanvas c(ImgSpinGraph->width(), ImgSpinGraph->height());
    // The qualified name reaches the core's function; the plain one finds this member.
    const SpindleGraphLabels l = tolvex::DrawSpindleGraph(c, Rstatistic);
    ImgSpinGraph->setPixmap(Paint(c));
    ShowLabels({{"LbSpinDataRange", l.DataRange}, {"LbSpinStartCw", l.StartCw}, {"LbSpinStartCCW", l.StartCcw},
                {"LbMaxSpinSpd", l.MaxSpeed}, {"LbMinSPinSpd", l.MinSpeed}});
}

void TStatsDialog::DrawIndepZGraphs() {
    const TGlob& g = Glob;
    // The core gets the present width of the first image and may answer with another. All images
    // take that one width, so the traces stay aligned in time; a width of 0 leaves them as they
    // are.
    const IndepZGraphs z = tolvex::DrawIndepZGraphs(
        Rstatistic, {g.IndepZInPeriod, g.IndepZLimit, g.IndepZRegMax, g.IndepZRegStart},
        StatsDialogView.IndepZoomDivisor, ImgIndepZ[0]->width());
    LabIndepZOff->setVisible(z.statsOff);
    for (int i = 0; i < kIndepZImages; ++i) {
        if (z.width > 0) ImgIndepZ[i]->setFixedWidth(z.width);
        ImgIndepZ[i]->setPixmap(Paint(z.images[static_cast<size_t>(i)]));
    }
    // The labels have a fixed size, so the widget around them must be fitted anew, or the scroll
    // range would still be that of the old width.
    if (ImgIndepZ[0]->parentWidget()) ImgIndepZ[0]->parentWidget()->adjustSize();
    ShowLabels({{"LbPos0", z.Pos0}, {"LbPosLim", z.PosLim}, {"LbSpdSetMax", z.SpdSetMax}, {"LbSpdSetMin", z.SpdSetMin},
                {"LbSpdCalcmax", z.SpdCalcMax}, {"LbSpdCalcMin", z.SpdCalcMin}});
    SbtnIndepZoomIn->setEnabled(IndepZoomInEnabled(StatsDialogView.IndepZoomDivisor));
}

void TStatsDialog::IndepZoom(bool in) {
    // A reference, so the new divisor is written straight into StatsDialogView, where
    // DrawIndepZGraphs reads it.
    int& d = StatsDialogView.IndepZoomDivisor;
    d = in ? IndepZoomIn(d) : IndepZoomOut(d);
    DrawIndepZGraphs();
}

// Turns the ticked rows into indices of ProbeChars. Rows and probeItems_ run in parallel, and
// testing both lengths keeps the index inside each of them.
std::vector<int> TStatsDialog::CheckedEntries() const {
    std::vector<int> out;
    for (int i = 0; i < ChListPChars->count() && i < static_cast<int>(probeItems_.size()); ++i)
        if (ChListPChars->item(i)->checkState() == Qt::Checked) out.push_back(probeItems_[static_cast<size_t>(i)].entry);
    return out;
}

void TStatsDialog::FillProbeList() {
    // Without the block every new item's tick and colour would redraw the plot, and clearing the
    // list could report a row while probeItems_ still holds the old entries. No redraw comes from
    // here, so the caller has to draw the plot afterwards.
    const QSignalBlocker block(ChListPChars);
    ChListPChars->clear();
    probeItems_ = ProbeListItems(Rstatistic);
    for (const ProbeListItem& item : probeItems_) {
        auto* w = new QListWidgetItem(Q(item.text), ChListPChars);
        w->setFlags(w->flags() | Qt::ItemIsUserCheckable);
        w->setCheckState(Qt::Unchecked);
        w->setForeground(Colour(StoredColourToRgb(Rstatistic.ProbeChars[static_cast<size_t>(item.entry)].Color)));
    }
}

void TStatsDialog::DrawProbeCharPlot() {
    GraphCanvas c(kProbePlotSize, kProbePlotSize);
    const ProbePlotLabels l = tolvex::DrawProbeCharPlot(c, Rstatistic, CheckedEntries(), StatsDialogView.ProbeZoomOffset);
    ImgProbeGraph->setPixmap(Paint(c));
    ShowLabels({{"LbPCharMinErr", l.MinErr}, {"LbPCharMaxErr", l.MaxErr}, {"LbPcharScale", l.Scale}});
    // The captions are not in labels_, because AddValue got an empty caption for them, so they are
    // found by object name.
    for (const ProbePlotCaption& c : kProbePlotCaptions)
        if (auto* caption = findChild<QLabel*>(c.name)) caption->setText(QString::fromUtf8(c.text));
}

void TStatsDialog::GraphzoomTimerTimer() {
    // The step starts from the offset the last one left, so the zoom builds up while the button is
    // held. The ticked records are read again at each tick of the timer.
    StatsDialogView.ProbeZoomOffset = ProbeZoomStep(Rstatistic, CheckedEntries(), StatsDialogView.ProbeZoomOffset, zoomIn_);
    DrawProbeCharPlot();
}

bool TStatsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgProbeZoomIn || watched == ImgProbeZoomOut) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The direction is set before the timer starts, since the timer's handler has only
            // this flag to go by.
            zoomIn_ = watched == ImgProbeZoomIn;
            GraphzoomTimer->start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            GraphzoomTimer->stop();
        }
    }
    // The press and release are passed on, so the button still gets them and can react to them
    // itself.
    return QDialog::eventFilter(watched, event);
}

void TStatsDialog::FillToolGrid(ToolOrder order) {
    const char* headers[4] = {"Číslo nástroje", "Výměn", "Přidání", "Měření"};
    // setItem takes over the new item and deletes the one it replaces, so filling the grid again
    // leaves no old items behind.
    for (int c = 0; c < 4; ++c) StrGridToolsUse->setItem(0, c, new QTableWidgetItem(headers[c]));
    const auto rows = ToolUseRows(Rstatistic, order);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            StrGridToolsUse->setItem(static_cast<int>(r) + 1, c, new QTableWidgetItem(Q(rows[r][static_cast<size_t>(c)])));
    // Gives the pressed picture to the button whose index equals the order and the plain one to
    // the rest, so the buttons show the order also when showEvent asks for it and no button was
    // clicked.
    for (int i = 0; i < 4; ++i)
        LoadButtonImage(SortButtons[i], StylePicturePath(i == static_cast<int>(order) ? "Btn_down118x33.bmp" : "Btn118x33.bmp"));
}

void TStatsDialog::FillErrList() {
    // Removes the items but keeps the rows and the column headings, so a shorter list leaves no
    // old entries below it.
    StrGridErrList->clearContents();
    const auto rows = ErrorListRows(Rstatistic);
    // The limit keeps the row index inside the table, which was built with 500 rows; entries
    // beyond it are not shown.
    for (size_t r = 0; r < rows.size() && r < 499; ++r)
        for (int c = 0; c < 3; ++c)
            StrGridErrList->setItem(static_cast<int>(r), c, new QTableWidgetItem(Q(rows[r][static_cast<size_t>(c)])));
}

}  // namespace tolvex
