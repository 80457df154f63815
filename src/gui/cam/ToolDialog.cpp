/*
 * Builds the machining-parameters window for the tool layers and carries values between its
 * controls and a plain view structure. The constructor lays out the controls at fixed positions
 * and finds those listed in kControlOf by name; Pull reads them into state.view and Push writes
 * the view back. Event handlers hold no calculations of their own: most pass Run a lambda that
 * calls a routine working on state or state.view. The pushing_ flag keeps tab changes made by Push
 * from being taken for clicks. Both OK and Cancel call ToolDialogClose before the dialog is done.
 */
#include "gui/cam/ToolDialog.h"

#include <cstdlib>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/kit/QtOperator.h"
#include "gui/kit/StyledTabs.h"
#include "cam/CutConditions.h"
#include "cam/ToolDialogLogic.h"
#include "cam/ToolPages.h"
#include "cam/ToolPlungePage.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormPlace.h"
#include "lang/ColourSet.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"

namespace tolvex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The name becomes the objectName, by which the constructor later finds the control for
// kControlOf. A name that differs from the table leaves the edit out of Pull and Push.
QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int w = 80) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, w, 24);
    return e;
}

// Labels whose names are absent from kControlOf, such as LabNote or LabTName, are touched by
// neither Pull nor Push.
QLabel* Label(QWidget* parent, const char* name, const char* caption, int x, int y, int w = 150) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 24);
    return l;
}

// A labelled edit: the label to the left.
QLineEdit* Field(QWidget* parent, const char* label, const char* caption, const char* edit, int x, int y,
                 int labelWidth = 150) {
    // The edit starts 4 pixels after the label: with x 340 and a label width of 150 it begins at
    // 494 and, at the default width of 80, ends at 574. The edit, not the label, is returned, so a
    // chained setFixedWidth changes the edit.
    Label(parent, label, caption, x, y, labelWidth);
    return Edit(parent, edit, x + labelWidth + 4, y);
}

template <class Button>
Button* Choice(QWidget* parent, const char* name, const char* caption, int x, int y, int w = 200) {
    auto* b = new Button(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 24);
    return b;
}

// A unit that toggles when clicked.
QPushButton* UnitButton(QWidget* parent, const char* name, int x, int y) {
    // Not checkable, so Pull and Push treat its text as a caption: it is read from the form once
    // and then written from the view on each Push.
    auto* b = new QPushButton("(mm)", parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setGeometry(x, y, 50, 24);
    return b;
}

// A label with scaled contents stretches its pixmap to exactly w by h without keeping the aspect
// ratio, so the proportions of this box decide how the image looks.
QLabel* Picture(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    l->setScaledContents(true);
    return l;
}

// Read from the colour set at each use, so a changed set takes effect with the next Push.
int32_t Colour(CsField field) { return CsValue(Glob.ColourSet, field); }

constexpr const char* kGeoEdits[7] = {"EditToolDSpodni", "EditToolR", "EditToolU", "EditToolV",
                                      "EditToolDHorni", "EditToolBrit", "EditToolPocetBritu"};

// Each row of the view by the name of the control that shows it.
struct ShownControl {
    ToolShown what;
    const char* name;
};
// The order of the entries is free, because the constructor stores each control at the index of
// its ToolShown value. A name must match an objectName set in the constructor or in a Build
// method, and it must be unique in the dialog, since findChild returns a single match.
constexpr ShownControl kControlOf[] = {
    {ToolShown::LayerTab, "TabControl"}, {ToolShown::ToolPage, "PageControlTool"},
    {ToolShown::PlungeClassTab, "TabControlToolPlunge"}, {ToolShown::TechPicture, "ImgToolTech"},
    {ToolShown::ToolPicture, "ImgToolNastroj"}, {ToolShown::PlungePicture, "ImgToolPlunge"},
    {ToolShown::ToolName, "EditJmNastroje"}, {ToolShown::ToolMaterial, "EditMatNastroje"},
    {ToolShown::ToolNumber, "EditToolTNum"}, {ToolShown::ToolNumberLabel, "LabToolTNum"},
    {ToolShown::LowerDiameter, "EditToolDSpodni"},
    {ToolShown::LowerDiameterLabel, "LabToolDSpodni"}, {ToolShown::CornerRadius, "EditToolR"},
    {ToolShown::CornerRadiusLabel, "LabToolR"}, {ToolShown::TipAngle, "EditToolU"},
    {ToolShown::TipAngleLabel, "LabToolU"}, {ToolShown::ToolHeight, "EditToolV"},
    {ToolShown::ToolHeightLabel, "LabToolV"}, {ToolShown::UpperDiameter, "EditToolDHorni"},
    {ToolShown::UpperDiameterLabel, "LabToolDhorni"}, {ToolShown::EdgeLength, "EditToolBrit"},
    {ToolShown::EdgeLengthLabel, "LabToolBrit"}, {ToolShown::EdgeCount, "EditToolPocetBritu"},
    {ToolShown::EdgeCountLabel, "LabToolPocetBritu"}, {ToolShown::ToolTypeName, "LabToolTType"},
    {ToolShown::MaxSpindlePower, "EditToolMaxSpindlePower"},
    {ToolShown::MaxSpindlePowerLabel, "LabToolMaxSpindlePower"},
    {ToolShown::MaxSpindleSpeed, "EditToolMaxSpindleSpeed"},
    {ToolShown::MaxSpindleSpeedLabel, "LabToolMaxSpindleSpeed"}, {ToolShown::SpindleSpeed, "EditToolN"},
    {ToolShown::SpindleSpeedLabel, "LabToolN"}, {ToolShown::CuttingSpeed, "EditToolVC"},
    {ToolShown::CuttingSpeedLabel, "LabToolVc"}, {ToolShown::FeedPerTooth, "EditToolFz"},
    {ToolShown::FeedPerToothLabel, "LabToolFz"}, {ToolShown::FeedPerRev, "EditToolFn"},
    {ToolShown::FeedPerRevLabel, "LabToolFn"}, {ToolShown::FeedRate, "EditToolVf"},
    {ToolShown::FeedRateLabel, "LabToolVf"}, {ToolShown::CutDepth, "EditToolAp"},
    {ToolShown::CutDepthLabel, "LabToolAp"}, {ToolShown::CutDepthUnit, "LabToolApUnits"},
    {ToolShown::CutWidth, "EditToolAe"}, {ToolShown::CutWidthLabel, "LabToolAe"},
    {ToolShown::CutWidthUnit, "LabToolAeUnits"}, {ToolShown::MillBothWays, "RbtnToolBothMill"},
    {ToolShown::MillClimb, "RbtnToolClimbMill"}, {ToolShown::MillConventional, "RbtnToolConvMill"},
    {ToolShown::OrderByObject, "RBtnLayObject"}, {ToolShown::OrderByPass, "RBtnLayPassage"},
    {ToolShown::OrderByPassConfirmLast, "RBtnPotvrzeni"}, {ToolShown::SpindleRunDown, "EditLayVretTime"},
    {ToolShown::SpindleRunDownLabel, "LabSpinDwell"},
    {ToolShown::CoolantOff, "RBtnLayCoolOff"}, {ToolShown::CoolantAir, "RBtnLayCoolAir"},
    {ToolShown::CoolantMist, "RBtnLayCoolAerosol"}, {ToolShown::CoolantLiquid, "RBtnLayCoolLiquid"},
    {ToolShown::CoolantTime, "EditLayChlazTime"},
    {ToolShown::CoolantTimeLabel, "LabCoolantDwell"}, {ToolShown::CoolantOnTraverse, "ChBoxLayCoolCross"},
    {ToolShown::LaserUse, "ChBoxLayLaserUse"}, {ToolShown::LaserTime, "EditLayLaserTime"},
    {ToolShown::LaserTimeLabel, "LabLaserDwell"},
    {ToolShown::AirBlowUse, "ChBoxLayAirClearingUse"}, {ToolShown::AirBlowTime, "EditLayOfukTime"},
    {ToolShown::AirBlowTimeLabel, "LabAirBlowDur"},
    {ToolShown::AirBlowCount, "EditLayOfukCount"}, {ToolShown::AirBlowCountLabel, "LabAirBlowCount"},
    {ToolShown::RetreatRapid, "RBtnLayRapidFeedRate"},
    {ToolShown::RetreatAtPlungeFeed, "RBtnLayPlungeRate"}, {ToolShown::ClosedWithoutRetreat, "ChBoxLayNoRetreat"},
    {ToolShown::LayerNote, "MemoLayPozn"}, {ToolShown::DepthByRapid, "EditLayHloubkaRychloposuvem"},
    {ToolShown::DepthByRapidLabel, "LabDepthByRapid"}, {ToolShown::AngleA, "EditLayAngleA"},
    {ToolShown::LayerColour, "ShLayColor"}, {ToolShown::GridPlungeUnit, "LabLayPlungeUnit"},
    {ToolShown::GridFeedUnit, "LabLayFeedUnit"}, {ToolShown::GridPassCaption, "LabPass"},
    {ToolShown::GridDepthCaption, "LabDepth"}, {ToolShown::GridPlungeCaption, "LabPlunge"},
    {ToolShown::GridFeedCaption, "LabFeed"}, {ToolShown::GridSpeedCaption, "LabSpinRpm"},
    {ToolShown::PlungeVertical, "RbtnToolVert"}, {ToolShown::PlungeTangential, "RbtnToolTang"},
    {ToolShown::PlungeRamp, "RbtnToolRamp"}, {ToolShown::PlungeHelix, "RbtnToolSpiral"},
    {ToolShown::VerticalGroup, "GrBoxToolVert"}, {ToolShown::TangentialGroup, "GrBoxToolTang"},
    {ToolShown::RampGroup, "GrBoxToolRamp"}, {ToolShown::HelixGroup, "GrBoxToolSpiral"},
    {ToolShown::PlungeFeedInPercent, "RbtnToolFeedpercent"}, {ToolShown::PlungeFeedAsSpeed, "RbtnToolFeedTime"},
    {ToolShown::PlungeFeed, "EditToolPlungeFeed"}, {ToolShown::RampAngle, "EditToolRampAngle"},
    {ToolShown::RampAngleLabel, "LabToolRampAngle"},
    {ToolShown::RampLength, "EditToolRampLength"},
    {ToolShown::RampLengthLabel, "LabToolRampLength"}, {ToolShown::HelixPitch, "EditToolSpiralPitch"},
    {ToolShown::HelixPitchLabel, "LabToolSpiralPitch"}, {ToolShown::HelixAngle, "EditToolSpiralAngle"},
    {ToolShown::HelixAngleLabel, "LabToolSpiralAngle"}, {ToolShown::HelixD1, "EditToolSpiralRad"},
    {ToolShown::HelixD1Label, "LabToolSpiralRad"}, {ToolShown::HelixD1Unit, "LabToolSpiralRadUnits"},
    {ToolShown::HoleD2, "EditToolHoleRad"}, {ToolShown::HoleD2Label, "LabToolHoleRad"},
    {ToolShown::HelixUpward, "ChBoxToolSpiralUpward"}, {ToolShown::HelixLeftHanded, "ChBoxToolSpiralLeft"},
    {ToolShown::TangentRadius, "EditTangRad"}, {ToolShown::TangentRadiusLabel, "LabTangRad"},
    {ToolShown::TangentAngle, "EditTangAngle"}, {ToolShown::TangentAngleLabel, "LabTangAngle"},
    {ToolShown::TangentIn, "ChBoxTgIn"}, {ToolShown::TangentOut, "ChBoxTgOut"},
    {ToolShown::TangentFromCentre, "ChBoxFromCenter"}, {ToolShown::OutLaser, "ChBoxToolLaser"},
    {ToolShown::OutLaserTime, "EditToolLaserTime"}, {ToolShown::OutLaserTimeLabel, "LabToolLaserTime"},
    {ToolShown::OutCoolantType, "CboxToolCoolantType"}, {ToolShown::OutCoolantTime, "EditToolChlazTime"},
    {ToolShown::OutCoolantTimeLabel, "LabToolChlazTime"}, {ToolShown::OutCoolantOnTraverse, "ChBoxToolCoolCross"},
    {ToolShown::OutAirBlow, "ChBoxToolofukuse"}, {ToolShown::OutAirBlowCount, "EditToolofukCount"},
    {ToolShown::OutAirBlowCountLabel, "LabToolofukCount"}, {ToolShown::OutAirBlowTime, "EditToolOfukTime"},
    {ToolShown::OutAirBlowTimeLabel, "LabToolOfukTime"},
};
// Compares numbers only: a new ToolShown value without an entry fails to compile, while an entry
// repeated in place of another still passes.
static_assert(std::size(kControlOf) == ToolShownCount, "every row of the view has its control");

// The calculator's inputs in the order of CutCondChange, and the geometry
// the calculation starts from.
constexpr ToolShown kCalcInputs[8] = {ToolShown::MaxSpindleSpeed, ToolShown::SpindleSpeed, ToolShown::CuttingSpeed,
                                      ToolShown::FeedPerTooth,    ToolShown::FeedPerRev,   ToolShown::FeedRate,
                                      ToolShown::CutDepth,        ToolShown::CutWidth};
constexpr ToolShown kGeoInputs[7] = {ToolShown::LowerDiameter, ToolShown::CornerRadius,  ToolShown::TipAngle,
                                     ToolShown::ToolHeight,    ToolShown::UpperDiameter, ToolShown::EdgeLength,
                                     ToolShown::EdgeCount};

}  // namespace

// The order of the steps matters: the pages must exist before the controls are looked up by name,
// and the event filter goes onto the line edits found at that moment. An edit created later would
// not trigger the calculator.
TToolDialog::TToolDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ToolDialog");
    setWindowTitle("Parametry obrábění");
    // These hints leave the title bar without a close button; Esc still reaches reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(960, 730);

    // The layer tabs: "T" and the number in bold, 15 pixels in.
    TabControl = new TStyledTabBar(this, {15, 4}, true);
    TabControl->setObjectName("TabControl");
    TabControl->setGeometry(8, 4, 944, 28);
    TabControl->setUsesScrollButtons(true);
    // The tabs are added before the signal is connected, because the first addTab already makes a
    // tab current and emits currentChanged, at a time when controls_ is not filled yet. The page
    // control and the plunge tabs are connected late for the same reason.
    for (int n = 1; n <= ToolLayerCount; ++n) TabControl->addTab("T" + QString::number(n));
    connect(TabControl, &QTabBar::currentChanged, this, [this](int tab) {
        // Push sets the current tab itself, which must not count as a click. state.tab still holds
        // the old layer here, so ToolDialogTabChange receives both the layer being left and the
        // new one. A signal for the layer already in state is ignored.
        if (pushing_ || tab == state.tab) return;
        Run([this, tab] { ToolDialogTabChange(state, tab); });
    });

    auto* layer = new QWidget(this);
    layer->setGeometry(0, 32, 960, 346);
    BuildLayerPage(layer);

    PageControlTool = new TStyledPageControl(this);
    PageControlTool->setObjectName("PageControlTool");
    PageControlTool->setGeometry(8, 380, 944, 300);
    const char* pages[4] = {"Info/Geo", "RezPod", "Zápich", "Výstupy"};
    const char* pageNames[4] = {"TabInfoGeo", "TabRezPod", "TabZapich", "TabVystupy"};
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget;
        page->setObjectName(pageNames[i]);
        page->setAutoFillBackground(true);  // the dialog's colour, not the page control's white
        PageControlTool->addTab(page, QString::fromUtf8(pages[i]));
        if (i == 0) BuildGeoPage(page);
        if (i == 1) BuildTechPage(page);
        if (i == 2) BuildPlungePage(page);
        if (i == 3) BuildOutsPage(page);
    }
    connect(PageControlTool, &QTabWidget::currentChanged, this, [this](int page) {
        // The RezPod page shows what the geometry now gives.
        if (!pushing_ && page == 1) Run([this] { RecalcCutConditions(state.view); });
    });

    BtnUlozitSet = new TPictureButton("SbtnSaveset", "Uložit *.SET", this);
    BtnUlozitSet->NameParts("ImgSaveSet", "LabSaveSet");
    BtnUlozitSet->setGeometry(8, 686, 120, 35);
    BtnOtevritSet = new TPictureButton("SbtnOpenSet", "Otevřít *.SET", this);
    BtnOtevritSet->NameParts("ImgOpenSet", "LabOpenSet");
    BtnOtevritSet->setGeometry(136, 686, 120, 35);
    BtnSpolParam = new TPictureButton("SbtnSpolpar", "Společné parametry", this);
    BtnSpolParam->NameParts("ImgSpolpar", "LabSpolpar");
    BtnSpolParam->setGeometry(264, 686, 160, 35);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(754, 686, 90, 35);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(852, 686, 90, 35);
    connect(BtnUlozitSet, &TPictureButton::clicked, this, [this] {
        // The file is chosen before Run starts. A cancelled choice gives an empty name, which is
        // still handed on, here and at the other three file buttons.
        const QString file = ChooseFile(true, SetFileFilter());
        Run([this, file] { ToolDialogSaveSet(state, file.toStdString()); });
    });
    connect(BtnOtevritSet, &TPictureButton::clicked, this, [this] {
        const QString file = ChooseFile(false, SetFileFilter());
        Run([this, file] { ToolDialogOpenSet(state, file.toStdString()); });
    });
    connect(BtnSpolParam, &TPictureButton::clicked, this, [this] { ToolDialogGeneralParams(state); });
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        // The result comes back through a captured reference and is read after Run has returned,
        // so the dialog is closed outside Run. When ToolDialogOk gives false, the dialog stays
        // open.
        bool close = false;
        Run([this, &close] { close = ToolDialogOk(state); });
        if (close) {
            // done does not pass through reject, so ToolDialogCancel is not called on this way out
            // and ToolDialogClose has to be called here.
            ToolDialogClose();
            done(MrOk);
        }
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { reject(); });

    // Each name is looked up once, so Pull and Push need only an array access. A name that is not
    // found gives a null pointer, which both of them skip silently.
    for (const ShownControl& c : kControlOf) controls_[static_cast<size_t>(c.what)] = Control(c.name);
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
    GuiOperator().RegisterAsk(ToolDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TToolDialog::~TToolDialog() { GuiOperator().RegisterAsk(ToolDialogName, nullptr); }

// Builds the upper half of the window, which belongs to the selected layer tab: the pass table on
// the left and the option boxes on the right. Positions are relative to the layer widget, and
// those inside a group box to that box.
void TToolDialog::BuildLayerPage(QWidget* page) {
    // The pass table's columns are captioned by labels of their own, which
    // the language file names, not by the table's header.
    StrGridLayParam = new QTableWidget(ToolPassCount, PassGridColumns, page);
    StrGridLayParam->setObjectName("StrGridLayParam");
    StrGridLayParam->setGeometry(8, 18, 430, 210);
    StrGridLayParam->horizontalHeader()->hide();
    StrGridLayParam->verticalHeader()->hide();
    StrGridLayParam->verticalHeader()->setDefaultSectionSize(24);
    // Cells cannot be typed into; a click sends its row and column to ToolDialogGridClick, and new
    // cell texts arrive through the view's grid in Push.
    StrGridLayParam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const char* columnCaptions[PassGridColumns] = {"Průchod", "Hloubka", "Zápich", "Posuv", "Otáčky"};
    const char* columnLabels[PassGridColumns] = {"LabPass", "LabDepth", "LabPlunge", "LabFeed", "LabSpinRpm"};
    // The labels follow the widths of the columns: x starts at 9, one pixel inside the table's
    // left edge at 8, then moves to 69, 155, 241 and 327.
    int x = 9;
    for (int c = 0; c < PassGridColumns; ++c) {
        const int w = c == 0 ? 60 : 86;
        StrGridLayParam->setColumnWidth(c, w);
        // Cut from 24 to 18 pixels, because the table begins at y 18 and the default height would
        // overlap it.
        Label(page, columnLabels[c], columnCaptions[c], x, 0, w)->setFixedHeight(18);
        x += w;
    }
    connect(StrGridLayParam, &QTableWidget::cellClicked, this,
            [this](int row, int column) { Run([this, row, column] { ToolDialogGridClick(state, row, column); }); });
    BtnKonstPrirustek = new TPictureButton("BtnKonstPrirustek", QString::fromUtf8("Konst. přírustek hl."), page);
    BtnKonstPrirustek->NameParts("ImgKonstPrirustek", "LabKonstPrirustek");
    BtnKonstPrirustek->setGeometry(8, 232, 140, 28);
    Label(page, "LabLayPlungeUnit", "(mm/s)", 152, 234, 80);
    Label(page, "LabLayFeedUnit", "(mm/s)", 240, 234, 80);
    BtnDelTab = new TPictureButton("BtnDelTab", "Smazat", page);
    BtnDelTab->NameParts("ImgDelTab", "LabDeltab");
    BtnDelTab->setGeometry(340, 232, 98, 28);
    connect(BtnKonstPrirustek, &TPictureButton::clicked, this,
            [this] { Run([this] { ToolDialogConstantIncrement(state); }); });
    connect(BtnDelTab, &TPictureButton::clicked, this, [this] { Run([this] { ToolDialogClearGrid(state); }); });
    Label(page, "LabNote", "Poznámka", 8, 264, 100)->setFixedHeight(20);
    auto* color = new QFrame(page);
    color->setObjectName("ShLayColor");
    color->setGeometry(112, 264, 40, 20);
    // Without this the frame would not paint its palette's Window colour, which is how Push shows
    // the layer's colour.
    color->setAutoFillBackground(true);
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName("MemoLayPozn");
    memo->setGeometry(8, 288, 430, 56);

    auto group = [page](const char* name, const char* caption, int x, int y, int w, int h) {
        auto* g = new QGroupBox(QString::fromUtf8(caption), page);
        g->setObjectName(name);
        g->setGeometry(x, y, w, h);
        return g;
    };
    QGroupBox* mode = group("GrBoxZpusobObrobeni", "Způsob obrábění", 446, 0, 506, 100);
    auto* order = new QButtonGroup(page);
    // Rows are 20 pixels apart: the three choices land at 16, 36 and 56, and the check box after
    // the loop takes the y left over, 76, which ends at 96 inside the box of 100.
    int y = 16;
    for (auto [name, caption] : {std::pair{"RBtnLayObject", "Objekt po objektu"},
                                 std::pair{"RBtnLayPassage", "Všechny objekty jedním průchodem, pak další průchod"},
                                 std::pair{"RBtnPotvrzeni",
                                           "Všechny objekty jedním průchodem, pak další průchod + "
                                           "potvrdit poslední"}}) {
        auto* b = Choice<QRadioButton>(mode, name, caption, 8, y, 490);
        b->setFixedHeight(20);
        order->addButton(b);
        // Connected to clicked and not to toggled, because setChecked in Push emits toggled but
        // not clicked, so Push does not start this handler. The lambda names no button; the choice
        // has to be read from the view.
        connect(b, &QRadioButton::clicked, this, [this] { Run([this] { MachiningOrderChanged(state.view); }); });
        y += 20;
    }
    Choice<QCheckBox>(mode, "ChBoxLayNoRetreat", "Uzavřené bez výjezdu", 28, y, 300)->setFixedHeight(20);

    QGroupBox* coolant = group("GrBoxChazeni", "Chlazení", 446, 102, 250, 122);
    auto* cool = new QButtonGroup(page);
    const char* coolNames[4] = {"RBtnLayCoolOff", "RBtnLayCoolAir", "RBtnLayCoolAerosol", "RBtnLayCoolLiquid"};
    const char* coolCaptions[4] = {"Bez chlazení", "Vzduch", "Mlha", "Kapalina"};
    // A two by two layout: i % 2 gives the column and i / 2 the row, so i = 3, Kapalina, stands at
    // x 125 and y 40.
    for (int i = 0; i < 4; ++i) {
        auto* b =
            Choice<QRadioButton>(coolant, coolNames[i], coolCaptions[i], 8 + 117 * (i % 2), 18 + 22 * (i / 2), 115);
        b->setFixedHeight(20);
        cool->addButton(b);
    }
    Field(coolant, "LabCoolantDwell", "Čas chlazení (s)", "EditLayChlazTime", 8, 66, 110);
    Choice<QCheckBox>(coolant, "ChBoxLayCoolCross", "Chlazení při přejezdu", 8, 94, 236);

    QGroupBox* retract = group("GrBoxVyjezd", "Výjezd", 446, 226, 250, 68);
    auto* exit = new QButtonGroup(page);
    exit->addButton(Choice<QRadioButton>(retract, "RBtnLayRapidFeedRate", "Výjezd rychloposuvem", 8, 18, 236));
    exit->addButton(Choice<QRadioButton>(retract, "RBtnLayPlungeRate", "Výjezd zápichem", 8, 42, 236));

    QGroupBox* axisA = group("GrBoxOsaA", "Osa A", 446, 296, 250, 50);
    Field(axisA, "LabRotAxIndex", "Úhel A", "EditLayAngleA", 8, 20, 110);

    QGroupBox* laser = group("GrBoxLaser", "Laser", 700, 102, 252, 50);
    Choice<QCheckBox>(laser, "ChBoxLayLaserUse", "Laser", 8, 20, 70);
    Field(laser, "LabLaserDwell", "Čas (s)", "EditLayLaserTime", 80, 20, 80);

    QGroupBox* blow = group("GrBoxOfuk", "Ofuk", 700, 154, 252, 78);
    Choice<QCheckBox>(blow, "ChBoxLayAirClearingUse", "Ofuk", 8, 20, 70);
    Field(blow, "LabAirBlowDur", "Čas (s)", "EditLayOfukTime", 80, 20, 80);
    Field(blow, "LabAirBlowCount", "Počet", "EditLayOfukCount", 80, 48, 80);

    QGroupBox* tech = group("GrBoxTechnologie", "Technologie", 700, 234, 252, 78);
    Field(tech, "LabSpinDwell", "Doběh vřetena (s)", "EditLayVretTime", 8, 20, 130);
    Field(tech, "LabDepthByRapid", "Hl. rychloposuvem", "EditLayHloubkaRychloposuvem", 8, 48, 130);
}

// Builds the tool's name and number, its seven geometry values and the file buttons. A geometry
// row's y is 8 + 28 * i; BtnSpoctiU is placed at y 64 to stand beside row 2, the tip angle it
// fills in.
void TToolDialog::BuildGeoPage(QWidget* page) {
    auto* tool = new QGroupBox(QString::fromUtf8("Nástroj"), page);
    tool->setObjectName("GrBoxNastroj");
    tool->setGeometry(8, 4, 326, 104);
    Field(tool, "LabTName", "Název", "EditJmNastroje", 8, 20, 90)->setFixedWidth(216);
    Field(tool, "LabMatNastroje", "Materiál", "EditMatNastroje", 8, 48, 90)->setFixedWidth(216);
    Field(tool, "LabToolTNum", "Nástroj T", "EditToolTNum", 8, 76, 90);
    const char* labels[7] = {"LabToolDSpodni", "LabToolR", "LabToolU", "LabToolV", "LabToolDhorni", "LabToolBrit",
                             "LabToolPocetBritu"};
    const char* captions[7] = {"Ds - Spodní průměr", "R - Rádius", "U - Úhel špičky", "V - Výška",
                               "Dh - Horní průměr", "B - Délka břitu", "Počet břitů"};
    for (int i = 0; i < 7; ++i) Field(page, labels[i], captions[i], kGeoEdits[i], 340, 8 + 28 * i, 150);
    BtnSpoctiU = new QPushButton("Doplnit z V", page);
    BtnSpoctiU->setObjectName("BtnSpoctiU");
    BtnSpoctiU->setGeometry(590, 64, 100, 30);
    ButtonTest = new QPushButton("Test", page);
    ButtonTest->setObjectName("ButtonTest");
    ButtonTest->setGeometry(590, 100, 100, 30);
    BtnOtevritNastroj = new TPictureButton("BtnOtevriNastroj", "Otevřít", page);
    BtnOtevritNastroj->NameParts("ImgOtevriNastroj", "LabOtevriNastroj");
    BtnOtevritNastroj->setGeometry(8, 200, 100, 30);
    BtnUlozitNastroj = new TPictureButton("BtnUlozNastroj", "Uložit", page);
    BtnUlozitNastroj->NameParts("ImgUlozNastroj", "LabUlozNastroj");
    BtnUlozitNastroj->setGeometry(116, 200, 100, 30);
    Label(page, "LabToolTType", "", 720, 8, 200);
    Picture(page, "ImgToolNastroj", 720, 36, 180, 200);
    connect(BtnSpoctiU, &QPushButton::clicked, this,
            [this] { Run([this] { TipAngleFromHeight(state, state.Layer()); }); });
    connect(ButtonTest, &QPushButton::clicked, this, [this] { Run([this] { ToolDialogTest(state); }); });
    connect(BtnOtevritNastroj, &TPictureButton::clicked, this, [this] {
        const QString file = ChooseFile(false, GeoFileFilter());
        Run([this, file] { ToolDialogOpenGeo(state, file.toStdString()); });
    });
    connect(BtnUlozitNastroj, &TPictureButton::clicked, this, [this] {
        const QString file = ChooseFile(true, GeoFileFilter());
        Run([this, file] { ToolDialogSaveGeo(state, file.toStdString()); });
    });
}

// Builds the calculator's page from three parallel arrays. A key released in one of these edits
// starts a calculation in eventFilter, except in EditToolMaxSpindlePower, which is not among
// kCalcInputs.
void TToolDialog::BuildTechPage(QWidget* page) {
    Picture(page, "ImgToolTech", 600, 8, 320, 240);
    const char* labels[9] = {"LabToolMaxSpindlePower", "LabToolMaxSpindleSpeed", "LabToolN", "LabToolVc", "LabToolFz",
                             "LabToolFn", "LabToolVf", "LabToolAp", "LabToolAe"};
    const char* captions[9] = {"Max. výkon (W)", "Max. otáčky (1/min)", "n - Otáčky (1/min)", "Vc (m/min)",
                               "Fz (mm)", "Fn (mm)", "Vf (mm/s)", "Ap", "Ae"};
    const char* edits[9] = {"EditToolMaxSpindlePower", "EditToolMaxSpindleSpeed", "EditToolN", "EditToolVC",
                            "EditToolFz", "EditToolFn", "EditToolVf", "EditToolAp", "EditToolAe"};
    for (int i = 0; i < 9; ++i) Field(page, labels[i], captions[i], edits[i], 8, 8 + 28 * i, 160);
    // The unit buttons stand in the rows of Ap and Ae, numbers 7 and 8, at y 204 and 232. A row
    // inserted above them in the arrays would need both multipliers raised.
    connect(UnitButton(page, "LabToolApUnits", 260, 8 + 28 * 7), &QPushButton::clicked, this,
            [this] { Run([this] { ToggleApUnits(state); }); });
    connect(UnitButton(page, "LabToolAeUnits", 260, 8 + 28 * 8), &QPushButton::clicked, this,
            [this] { Run([this] { ToggleAeUnits(state); }); });
    auto* method = new QButtonGroup(page);
    method->addButton(Choice<QRadioButton>(page, "RbtnToolBothMill", "Obousměrně", 340, 8));
    method->addButton(Choice<QRadioButton>(page, "RbtnToolClimbMill", "Sousledně", 340, 36));
    method->addButton(Choice<QRadioButton>(page, "RbtnToolConvMill", "Nesousledně", 340, 64));
}

// Builds the page for the ways of plunging. The tab chooses the class and the radio buttons the
// method; both reach their routines as bare indices, so the order of the tabs and of the names
// must agree with what PlungeClassChanged and SetPlunge expect.
void TToolDialog::BuildPlungePage(QWidget* page) {
    TabControlToolPlunge = new TStyledTabBar(page);
    TabControlToolPlunge->setObjectName("TabControlToolPlunge");
    TabControlToolPlunge->setGeometry(8, 4, 600, 26);
    for (const char* tab : {"Body ", "Otevřené ", "Kontury ", "Kapsa hrub ", "Kapsa fin ", "Povrch "})
        TabControlToolPlunge->addTab(QString::fromUtf8(tab));
    connect(TabControlToolPlunge, &QTabBar::currentChanged, this, [this](int cls) {
        if (!pushing_) Run([this, cls] { PlungeClassChanged(state, cls); });
    });
    auto* methods = new QButtonGroup(page);
    const char* names[4] = {"RbtnToolVert", "RbtnToolTang", "RbtnToolRamp", "RbtnToolSpiral"};
    const char* captions[4] = {"Kolmo", "Tangenciálně", "Rampou", "Šroubovicí"};
    for (int i = 0; i < 4; ++i) {
        auto* b = Choice<QRadioButton>(page, names[i], captions[i], 8, 36 + 26 * i, 140);
        methods->addButton(b);
        // i is captured by value, since the loop is long over when the click comes: Rampou passes
        // 2 and Šroubovicí 3.
        connect(b, &QRadioButton::clicked, this, [this, i] { Run([this, i] { SetPlunge(state, i); }); });
    }
    // A second group is needed because these two buttons share the page as parent with the four
    // methods. Without groups Qt would make all six exclusive with one another, and choosing a
    // feed unit would clear the method.
    auto* feed = new QButtonGroup(page);
    feed->addButton(Choice<QRadioButton>(page, "RbtnToolFeedpercent", "Posuv (%)", 8, 150, 120));
    feed->addButton(Choice<QRadioButton>(page, "RbtnToolFeedTime", "Posuv (mm/s)", 8, 176, 120));
    Edit(page, "EditToolPlungeFeed", 132, 162);

    // The four boxes take the same rectangle and lie on top of one another. Each has an entry in
    // kControlOf, so the visible flags in the view decide which of them Push shows.
    auto group = [page](const char* name, const char* caption) {
        auto* g = new QGroupBox(QString::fromUtf8(caption), page);
        g->setObjectName(name);
        g->setGeometry(230, 34, 380, 226);
        return g;
    };
    // This box holds no fields, so its pointer is not kept; the page owns it.
    group("GrBoxToolVert", "Kolmo");
    QGroupBox* tang = group("GrBoxToolTang", "Tangenciálně");
    Field(tang, "LabTangRad", "Rádius", "EditTangRad", 8, 24, 100);
    Field(tang, "LabTangAngle", "Úhel", "EditTangAngle", 8, 52, 100);
    Choice<QCheckBox>(tang, "ChBoxTgIn", "Vstup", 8, 80, 150);
    Choice<QCheckBox>(tang, "ChBoxTgOut", "Výstup", 8, 104, 150);
    Choice<QCheckBox>(tang, "ChBoxFromCenter", "Ze středu", 8, 128, 150);
    QGroupBox* ramp = group("GrBoxToolRamp", "Rampou");
    Field(ramp, "LabToolRampAngle", "Úhel rampy", "EditToolRampAngle", 8, 24, 120);
    Field(ramp, "LabToolRampLength", "Délka rampy", "EditToolRampLength", 8, 52, 120);
    QGroupBox* spiral = group("GrBoxToolSpiral", "Šroubovicí");
    Field(spiral, "LabToolSpiralRad", "D1", "EditToolSpiralRad", 8, 24, 100);
    UnitButton(spiral, "LabToolSpiralRadUnits", 200, 24);
    connect(spiral->findChild<QPushButton*>("LabToolSpiralRadUnits"), &QPushButton::clicked, this,
            [this] { Run([this] { ToggleSpiralRadUnits(state); }); });
    Field(spiral, "LabToolHoleRad", "D2", "EditToolHoleRad", 8, 52, 100);
    Field(spiral, "LabToolSpiralPitch", "Stoupání", "EditToolSpiralPitch", 8, 80, 100);
    Field(spiral, "LabToolSpiralAngle", "Úhel", "EditToolSpiralAngle", 8, 108, 100);
    Choice<QCheckBox>(spiral, "ChBoxToolSpiralUpward", "Ze zdola nahoru", 8, 136, 200);
    Choice<QCheckBox>(spiral, "ChBoxToolSpiralLeft", "Levotočivě", 8, 160, 200);
    Picture(page, "ImgToolPlunge", 620, 34, 300, 226);
}

// Builds the page of output settings. No signals are connected here, so a change on this page
// starts no routine by itself and reaches state.view when Pull reads the controls.
void TToolDialog::BuildOutsPage(QWidget* page) {
    Choice<QCheckBox>(page, "ChBoxToolLaser", "Laser", 8, 8, 120);
    Field(page, "LabToolLaserTime", "Čas laseru (s)", "EditToolLaserTime", 140, 8, 130);
    Label(page, "LabToolCoolantType", "Chlazení", 8, 40, 120);
    // Left empty here; Push adds the entries once the view's items differ in number from those in
    // the box.
    auto* coolant = new QComboBox(page);
    coolant->setObjectName("CboxToolCoolantType");
    coolant->setGeometry(140, 40, 160, 24);
    Field(page, "LabToolChlazTime", "Čas chlazení (s)", "EditToolChlazTime", 320, 40, 130);
    Choice<QCheckBox>(page, "ChBoxToolCoolCross", "Chlazení při přejezdu", 140, 68, 250);
    Choice<QCheckBox>(page, "ChBoxToolofukuse", "Ofuk", 8, 100, 120);
    Field(page, "LabToolofukCount", "Počet ofuků", "EditToolofukCount", 140, 100, 130);
    Field(page, "LabToolOfukTime", "Čas ofuku (s)", "EditToolOfukTime", 400, 100, 130);
}

QWidget* TToolDialog::Control(const std::string& name) const {
    return findChild<QWidget*>(Q(name));
}

QWidget* TToolDialog::ControlOf(ToolShown what) const { return controls_[static_cast<size_t>(what)]; }

// Asks for a file and returns its path, or an empty string when the dialog is cancelled or nothing
// is selected. A filter without a "|" is passed to Qt whole.
QString TToolDialog::ChooseFile(bool save, const std::string& filter) {
    QFileDialog dialog(this);
    dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog's filter is "name (*.x)|*.x"; the toolkit wants its first half.
    dialog.setNameFilter(Q(filter.substr(0, filter.find('|'))));
    dialog.setDirectory(Q(ToolFolder()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// Copies what the operator can change, that is text, index and checked state, into state.view.
// Enabled, visible, paint and picture are not read, since they travel only from the view to the
// controls. The type of the widget decides which field is filled, so a combo box or a tab gives
// its index. The frame of the layer's colour matches no branch, and its value in the view stays as
// it is.
void TToolDialog::Pull() {
    ToolDialogView& v = state.view;
    for (int i = 0; i < ToolShownCount; ++i) {
        const auto what = static_cast<ToolShown>(i);
        QWidget* w = ControlOf(what);
        if (!w) continue;
        ShownState& c = v[what];
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            c.text = e->text().toStdString();
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            c.text = m->toPlainText().toStdString();
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            c.index = cb->currentIndex();
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            c.index = tb->currentIndex();
        } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
            c.index = tw->currentIndex();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            c.checked = b->isChecked();
            // A choice's caption names the field it decides (the plunge feed's unit).
            if (!captionsTaken_) c.text = b->text().toStdString();
        } else if (!captionsTaken_ && (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w))) {
            // Captions come from the form (and the language file) once; the
            // routines change some of them afterwards.
            auto* l = qobject_cast<QLabel*>(w);
            c.text = (l ? l->text() : qobject_cast<QPushButton*>(w)->text()).toStdString();
        }
    }
    // Set after the loop, so that the first Pull takes the captions of all the controls. From then
    // on the view is the source for labels and unit buttons, and Push writes their texts out.
    captionsTaken_ = true;
    for (int r = 0; r < ToolPassCount; ++r)
        for (int c = 0; c < PassGridColumns; ++c) {
            // A cell has no item until the first Push creates one, and counts as empty text till
            // then.
            const QTableWidgetItem* item = StrGridLayParam->item(r, c);
            v.grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = item ? item->text().toStdString() : "";
        }
}

// Writes state.view to the controls: first the content by widget type, then the enabled state,
// visibility and font colour. Tab bars and the page control are enabled or disabled but never
// hidden here.
void TToolDialog::Push() {
    // Setting a tab below emits currentChanged at once; the flag makes the handlers ignore a
    // change that comes from the program itself.
    pushing_ = true;
    ToolDialogView& v = state.view;
    for (int i = 0; i < ToolShownCount; ++i) {
        const auto what = static_cast<ToolShown>(i);
        QWidget* w = ControlOf(what);
        if (!w) continue;
        const ShownState& c = v[what];
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // setText moves the cursor to the end and clears the undo history even when the text
            // is equal. Leaving an unchanged edit alone lets the operator go on typing in the
            // middle of a number.
            if (e->text() != Q(c.text)) e->setText(Q(c.text));
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            if (m->toPlainText() != Q(c.text)) m->setPlainText(Q(c.text));
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // Only the number of entries is compared. clear drops the current index, so the index
            // is set after the refill.
            if (!c.items.empty() && cb->count() != static_cast<int>(c.items.size())) {
                cb->clear();
                for (const std::string& item : c.items) cb->addItem(Q(item));
            }
            cb->setCurrentIndex(c.index);
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            tb->setCurrentIndex(c.index);
        } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
            tw->setCurrentIndex(c.index);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            // A group of choices unchecks the others itself.
            if (c.checked || !qobject_cast<QRadioButton*>(w)) b->setChecked(c.checked);
        } else if (auto* pb = qobject_cast<QPushButton*>(w)) {
            pb->setText(Q(c.text));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label shows either a picture or a text. The picture's name is kept in a property
            // of the label, so LoadDisplayImage runs when the name changes and not on each Push.
            if (!c.picture.empty()) {
                if (l->property("picture").toString() != Q(c.picture)) {
                    LoadDisplayImage(l, c.picture);
                    l->setProperty("picture", Q(c.picture));
                }
            } else if (l->text() != Q(c.text)) {
                l->setText(Q(c.text));
            }
        } else if (what == ToolShown::LayerColour) {
            // For this row, index holds a colour value rather than a position.
            QPalette p = w->palette();
            p.setColor(QPalette::Window, QtColour(c.index));
            w->setPalette(p);
        }
        w->setEnabled(c.enabled);
        if (!qobject_cast<QTabWidget*>(w) && !qobject_cast<QTabBar*>(w)) w->setVisible(c.visible);
        // Three separate tests: a paint value other than these leaves the font colour as it was.
        if (c.paint == Paint::Desc) SetFontColour(w, Colour(CsField::LabDescCol));
        if (c.paint == Paint::Err) SetFontColour(w, Colour(CsField::LabErrTextCol));
        if (c.paint == Paint::EditText) SetFontColour(w, Colour(CsField::EditTextCol));
    }
    for (int r = 0; r < ToolPassCount; ++r)
        for (int c = 0; c < PassGridColumns; ++c) {
            const QString text = Q(v.grid[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            // The first Push creates the items, which the table then owns; later ones change only
            // the texts that differ.
            QTableWidgetItem* item = StrGridLayParam->item(r, c);
            if (!item)
                StrGridLayParam->setItem(r, c, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    // An empty caption means no change, so the title set earlier stays.
    if (!v.caption.empty()) setWindowTitle(Q(v.caption));
    pushing_ = false;
}

// Runs the calculator while the operator types. Key release is used because the edit has by then
// taken the key, so its text is already the new one. The event is only watched: the base filter's
// result is returned, and the edit handles the key as usual.
bool TToolDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        // The position in kCalcInputs tells CalcCutConditions which value was typed: a key in
        // EditToolVC matches CuttingSpeed, so i is 2. The geometry edits pass no index and start
        // RecalcCutConditions instead.
        for (int i = 0; i < 8; ++i)
            if (watched == ControlOf(kCalcInputs[i])) Run([this, i] { CalcCutConditions(state.view, i); });
        for (ToolShown geo : kGeoInputs)
            if (watched == ControlOf(geo)) Run([this] { RecalcCutConditions(state.view); });
        if (watched == ControlOf(ToolShown::HelixD1)) Run([this] { UpdateHoleDiameter(state.view); });
        if (watched == ControlOf(ToolShown::HoleD2)) Run([this] { HoleDiameterTyped(state.view); });
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the dialog modally and returns the code given to done. The question's value is a 0-based
// tab index as text: "2" selects T3, and text that is no number gives 0, hence T1. An empty value
// keeps the layer already in state.
Answer TToolDialog::Ask(const Question& q) {
    if (!q.value.empty()) state.tab = std::atoi(q.value.c_str());
    return Answer{exec(), {}};
}

// Reached from exec, after Ask has set state.tab. Qt sends this event just before the window
// becomes visible, so the state is prepared and the window centred before the operator sees it.
void TToolDialog::showEvent(QShowEvent* event) {
    Run([this] { ToolDialogShow(state); });
    CentreOnWindow(this, MainWindowOf(this));
    QDialog::showEvent(event);
}

// The way out without OK: the Cancel button calls it directly, and QDialog calls it for Esc and
// for closing the window. exec then returns MrCancel.
void TToolDialog::reject() {
    ToolDialogCancel(state);
    ToolDialogClose();
    QDialog::done(MrCancel);
}

}  // namespace tolvex
