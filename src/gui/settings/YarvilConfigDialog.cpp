/*
 * Builds the configuration window and carries values between its widgets and the name-keyed
 * TConfigControls that the settings code works on. The constructor makes the frame and the pages
 * and fills two registers, pages_ and controls_; a widget outside controls_ is neither read nor
 * written by ReadControls and WriteControls. An opening runs from Ask through exec and showEvent
 * to FormShow, which loads the parameters and writes them to the widgets. OK hands a snapshot to
 * ConfigDialogOk and closes on MrYes, otherwise the first refused entry is shown. Closing goes
 * through done, which stops the polling and switches off the test outputs.
 */
#include "gui/settings/YarvilConfigDialog.h"

#include <QColor>
#include <QFrame>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>
#include <tuple>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "base/runstate/ConfigDialogState.h"
#include "base/StartVars.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormPlace.h"
#include "lang/ConfigPageTexts.h"
#include "lang/NamedTexts.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyledTabs.h"
#include "gui/settings/PlcEditorPage.h"
#include "settings/dialog/ConfigApply.h"
#include "settings/ConfigWindowSteps.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "settings/dialog/ConfigLock.h"
#include "settings/GcodeSettingsPage.h"
#include "settings/dialog/ParamEdit.h"
#include "settings/SettingPages.h"
#include "gui/settings/AnaInSetupButtons.h"
#include "gui/settings/ConfigDialogActions.h"
#include "gui/settings/builder/ConfigPageBuilder.h"
#include "gui/settings/ToolPagesForm.h"
#include "gui/settings/system/SystemPagesForm.h"
#include "gui/settings/style/StylePageForm.h"
#include "machine/io/LubricationCycle.h"
#include "settings/live/TestSwitches.h"
#include "gui/settings/LivePagesForm.h"

namespace tolvex {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The colour has red in its lowest byte, then green, then blue: 0x00FF8000 is painted with red 0,
// green 128 and blue 255. The number itself is kept in the "color" property, from which
// ReadControl takes it back unchanged.
void PaintSwatch(QWidget* w, uint32_t color) {
    w->setProperty("color", color);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    w->setPalette(p);
}

}  // namespace

// The steps depend on each other: the frame's widgets come first, BuildPages fills the registers,
// the actions are installed on the finished pages, and the scrolling and the lists follow. The
// style is applied last, when all the widgets made here exist. Parameter values are not loaded
// here but at each opening, in FormShow.
TYarvilConfigDialog::TYarvilConfigDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("YarvilConfigDialog");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(715, 508);
    QFont font("MS Sans Serif");
    font.setPixelSize(11);
    setFont(font);

    LboxTabs = new QListWidget(this);
    LboxTabs->setObjectName("LboxTabs");
    LboxTabs->setGeometry(0, 0, 113, 508);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(13);
    LboxTabs->setFont(bold);
    // itemClicked answers the operator's click but not setCurrentRow. FormShow can therefore set
    // the row without running the page change, and ShowRefused has to call LboxTabsClick itself.
    connect(LboxTabs, &QListWidget::itemClicked, this, [this] { LboxTabsClick(); });

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    PageControl->setGeometry(112, 0, 600, 465);
    // The list on the left takes the place of the tab bar. Row i of the list stands for tab i, and
    // that number is also used as ActivePage and shownPage_.
    PageControl->tabBar()->hide();

    LabCfgNote = new QLabel("Pozn.", this);
    LabCfgNote->setObjectName("LabCfgNote");
    LabCfgNote->setGeometry(120, 477, 38, 21);
    EditCfgNote = new QLineEdit(this);
    EditCfgNote->setObjectName("EditCfgNote");
    EditCfgNote->setGeometry(160, 477, 209, 21);
    // The note is outside the pages but is registered like their controls, so it is read, written
    // and stored together with them.
    controls_["EditCfgNote"] = EditCfgNote;

    BtnLock = new TPictureButton("BtnLock", {}, this);
    BtnLock->NameParts("ImgLock", "LabLock");
    BtnLock->setGeometry(375, 469, 35, 35);
    BtnZapisCfg = new TPictureButton("BtnZapisCfg", {}, this);
    BtnZapisCfg->NameParts("ImgZapisCfg", "LabZapisCfg");
    BtnZapisCfg->setGeometry(420, 469, 35, 35);
    BtnCteniCfg = new TPictureButton("BtnCteniCfg", {}, this);
    BtnCteniCfg->NameParts("ImgCteniCfg", "LabCteniCfg");
    BtnCteniCfg->setGeometry(464, 469, 35, 35);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(525, 469, 90, 35);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(620, 469, 90, 35);
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { LabCancelClick(); });
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { SbtnOkClick(); });
    connect(BtnLock, &TPictureButton::clicked, this, [this] { BtnLockClick(); });
    connect(BtnZapisCfg, &TPictureButton::clicked, this, [this] { BtnZapisCfgClick(); });
    connect(BtnCteniCfg, &TPictureButton::clicked, this, [this] { BtnCteniCfgClick(); });

    Tim = new QTimer(this);
    Tim->setObjectName("Tim");
    // A starting value; FormShow replaces it with Glob.IoTimerCfg when that is above 0. The timer
    // is not started here but by FollowTimer.
    Tim->setInterval(100);
    connect(Tim, &QTimer::timeout, this, &TYarvilConfigDialog::TimTimer);
    DioLubMainTimer = new QTimer(this);
    DioLubMainTimer->setObjectName("DioLubMainTimer");
    connect(DioLubMainTimer, &QTimer::timeout, this, [] { tolvex::DioLubMainTimerTimer(); });
    DIoLubTimer = new QTimer(this);
    DIoLubTimer->setObjectName("DIoLubTimer");
    connect(DIoLubTimer, &QTimer::timeout, this, [] { tolvex::DIoLubTimerTimer(); });

    BuildPages();
    InstallConfigDialogActions(this);
    // Every page that holds its controls itself scrolls to the last of them;
    // a page that holds a page control (or the PLC page) shows it whole.
    for (const TConfigPage& p : ConfigPages()) {
        if (!p.pageControl) MakePageScroll(Page(p.name));
        else if (p.name != std::string("TabSheetPlc"))
            for (const char* sub : p.subPages) MakePageScroll(SubPage(sub));
        else
            // Unscrolled, the PLC pages still stand on the form's colour, the
            // ground their description labels are styled for.
            for (const char* sub : p.subPages)
                if (auto* page = findChild<QWidget*>(sub)) page->setAutoFillBackground(true);
    }
    // Fills the lists before the first opening. WriteControls goes through the names in the map it
    // is given, so a widget that FillPageItems does not enter keeps the state it was built with.
    WriteControls([] {
        TConfigControls c;
        FillPageItems(c);
        return c;
    }());
    // The registered function holds this dialog's pointer, so it must be taken out again before
    // the dialog goes; the destructor does that.
    GuiOperator().RegisterAsk(ConfigDialogName, [this](const Question& q) { return Ask(q); });
    RegisterLiveTargets();
    ApplyStyle(this);
}

// Both registrations are cleared because the operator outlives the dialog and would otherwise call
// into a destroyed object. The child widgets need nothing here: Qt deletes them with their parent.
TYarvilConfigDialog::~TYarvilConfigDialog() {
    GuiOperator().RegisterAsk(ConfigDialogName, nullptr);
    for (const char* t : LiveTargets()) GuiOperator().RegisterShow(t, nullptr);
}

// Makes a file dialog at its first use and keeps it in the caller's member, which is why the
// pointer comes by reference. Later calls return the same object with whatever filter, directory
// and file name the last user left in it. The configuration dialog is its parent and deletes it.
QFileDialog* TYarvilConfigDialog::FileDialog(QFileDialog*& made, const char* name) {
    if (made) return made;
    // Our own file dialogs: the core asks before a file is overwritten.
    made = new QFileDialog(this);
    made->setObjectName(name);
    made->setOption(QFileDialog::DontUseNativeDialog);
    made->setOption(QFileDialog::DontConfirmOverwrite);
    made->setDefaultSuffix("cfg");
    return made;
}

QFileDialog* TYarvilConfigDialog::OpenDialog() {
    // Has to be read before FileDialog fills openDialog_; afterwards the pointer is set and the
    // file mode would not be applied.
    const bool first = !openDialog_;
    QFileDialog* d = FileDialog(openDialog_, "OpenDialog");
    if (first) d->setFileMode(QFileDialog::ExistingFile);
    return d;
}

// The style page gets this same dialog through the function passed to it in BuildPages, so each
// user sets the filter, directory and file name anew before exec. The save mode is common to them
// and is set once, at the first call.
QFileDialog* TYarvilConfigDialog::SaveDialog() {
    const bool first = !saveDialog_;
    QFileDialog* d = FileDialog(saveDialog_, "SaveDialog");
    if (first) d->setAcceptMode(QFileDialog::AcceptSave);
    return d;
}

// at() throws std::out_of_range for an unknown name, so this is for pages the code itself has
// built. Names that may have no widget go through Control, which answers null.
QWidget* TYarvilConfigDialog::Page(const char* name) const { return pages_.at(name); }

QWidget* TYarvilConfigDialog::SubPage(const char* name) const { return pages_.at(name); }

QWidget* TYarvilConfigDialog::Control(const std::string& name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

// Makes all pages and sub-pages first and then fills them, because the builders look their pages
// up in pages_. The PLC page is made before BuildSystemPages, which places controls on its
// TabPlcCfg.
void TYarvilConfigDialog::BuildPages() {
    for (const TConfigPage& p : ConfigPages()) {
        auto* page = new QWidget;
        page->setObjectName(p.name);
        // A page shows the dialog's colour, as the style gives it, rather
        // than the page control's white.
        page->setAutoFillBackground(true);
        // Tabs are added in the order of ConfigPages, so a page's place in that table is its tab
        // index, its row in LboxTabs and the number that PagePlc and PageAnalogIo are compared
        // with. Moving an entry changes all of these.
        PageControl->addTab(page, QString::fromUtf8(p.caption));
        // Sub-pages go into the same map as the pages, so their names must differ from the pages'
        // and from each other; a repeated name would replace the earlier entry.
        pages_[p.name] = page;
        // The PLC page brings its own inner pages.
        if (!p.pageControl || std::string(p.name) == "TabSheetPlc") continue;
        // The inner page controls paint their tabs in the style's colours.
        auto* inner = new TStyledPageControl(page);
        inner->setObjectName(p.pageControl);
        inner->setGeometry(0, 0, 592, 437);
        std::vector<std::string> captions = SubPageCaptions(p.pageControl);
        for (size_t i = 0; i < p.subPages.size(); ++i) {
            auto* sub = new QWidget;
            sub->setObjectName(p.subPages[i]);
            sub->setAutoFillBackground(true);
            // With fewer captions than sub-pages the remaining tabs show their object names, so
            // the index does not run past the captions.
            inner->addTab(sub, i < captions.size() ? Q(captions[i]) : QString(p.subPages[i]));
            pages_[p.subPages[i]] = sub;
        }
    }
    auto* styles = Page("TabSheetStyles")->findChild<QTabWidget*>("PageControlStyles");
    const char* styleCaptions[] = {"Výběr", "Nastavení", "Hlavní panel", "Referenční bod"};
    for (int i = 0; i < 4; ++i) styles->setTabText(i, QString::fromUtf8(styleCaptions[i]));
    Page("TabHW")->findChild<QTabWidget*>("PageControlYkcSelect")->setTabText(0, "YKC33/43");
    PlcPage = new TPlcEditorPage(Page("TabSheetPlc"));
    // The editor takes its page as the page control shows it.
    auto* plcFill = new QVBoxLayout(Page("TabSheetPlc"));
    plcFill->setContentsMargins(0, 0, 0, 0);
    plcFill->addWidget(PlcPage);
    // The style page receives a function and not the dialog itself, so the file dialog is still
    // made at its first use.
    StylePage = new TStylePageForm(SubPage("TabStyleSelect"), SubPage("TabStyleCfg"), [this] { return SaveDialog(); });
    BuildGeneralPages();
    BuildCommPages();
    BuildMachinePages();
    // The builders add their widgets to controls_ through the reference; from then on ReadControls
    // and WriteControls include them.
    BuildToolPages(pages_, controls_);
    BuildOtherPages();
    BuildSystemPages(pages_, controls_, PlcPage->TabPlcCfg);
    BuildLivePages();
}

void TYarvilConfigDialog::BuildGeneralPages() {
    Column m(Page("TabSheetMisc"), controls_);
    BuildRows(m, {{W::Edit, "EditZoomRatio", "Krok zoomu (F2/F3)"},
                  {W::Edit, "EditPanRatio", "Krok posunu (šipky)"},
                  {W::Edit, "EditWheelRatio", "Krok zoomu kolečkem"},
                  {W::Check, "CheckBoxWheel", "Kolečko k sobě zvětšuje"},
                  {W::Check, "CheckBoxVypisy", "Výpis G-kódů při běhu"},
                  {W::Check, "ChBoxAutoSaveCFGChange", "Uložit nastavení při změně"},
                  {W::Check, "ChBoxAutosaveCfgProgEnd", "Uložit nastavení při ukončení"},
                  {W::Edit, "EditDataDir2D", "Složka 2D souborů", 330},
                  {W::Edit, "EditDataDir3D", "Složka 3D souborů", 330},
                  {W::Combo, "CboxDef2DFiles", "Výchozí 2D soubory", 200},
                  {W::Combo, "CboxDef3DFiles", "Výchozí 3D soubory", 200},
                  {W::Check, "CkBoxOnLoadOn", "Po načtení zapnout všechny hladiny"},
                  {W::Check, "ChBoxFeedUnitmmpm", "Posuvy v mm/min"},
                  {W::Check, "ChBoxTouchPanel", "Dotyková obrazovka"},
                  {W::Check, "ChBoxDirMeas", "Měření při každé výměně nástroje"},
                  {W::Check, "ChBoxGcodeStep", "Krokování po G-kódech"},
                  {W::Check, "ChBoxReference", "Reference při startu bez dotazu"}});

    // The view page has two columns on one Column object: everything up to Next(300, 130) stands
    // on the left, the rest on the right. The swatches hold no text or check; ReadControl and
    // WriteControls treat them as the last case, by their colour.
    Column v(Page("TabSheetView"), controls_, 8, 150);
    v.Swatch("ShapeInLimColor", "Plocha v limitech");
    v.Swatch("ShapeOutLimColor", "Plocha mimo limity");
    v.Swatch("ShapeGLTCPosColor", "Polohy výměny");
    v.Swatch("ShapeGLLimColor", "3D limity");
    v.Swatch("ShapeGLPosColor", "Poloha stroje");
    v.Swatch("ShapeGLMinMaxColor", "Min/max úlohy");
    v.Swatch("ShapeGLSymbColor", "Symboly");
    v.Swatch("ShapeGLPathDoneColor", "Projetá dráha");
    v.Swatch("ShapeGridColor", "Mřížka");
    v.Edit("EditGridDist", "Rozteč mřížky (mm)", 60);
    v.Edit("EditGLFrameInterval", "Snímek (ms)", 60);
    v.Radio("RbtnGLPoint", "Bod");
    v.Radio("RBtnGLCross", "Kříž");
    v.Combo("CBoxGuiType", "Typ GUI", 100);
    v.Next(300, 130);
    v.Check("ChBoxUseGL", "3D zobrazení");
    v.Check("ChBoxGLDrawLim3d", "Kreslit 3D limity");
    v.Check("ChBoxGLDrawMinMax", "Kreslit min/max");
    v.Check("ChBoxGLDrawPathDone", "Kreslit projetou dráhu");
    v.Check("ChBoxGLDrawTCPos", "Kreslit polohy výměny");
    v.Edit("EditGLPosPointSize", "Velikost bodu", 50);
    v.Edit("EditGLLimThick", "Šířka limit", 50);
    v.Edit("EditGLWorkFeedWidth", "Šířka posuvu", 50);
    v.Edit("EditGLRapidFeedWidth", "Šířka rychloposuvu", 50);
    v.Edit("EditGLMinMaxWidth", "Šířka min/max", 50);
    v.Edit("EditGLPathDoneWidth", "Šířka projeté dráhy", 50);
    v.Edit("EditGLAktToolWidth", "Šířka nástroje", 50);
    v.Track("TrBGLLimAlpha", "Průhlednost limit");
    v.Track("TrBGLRapidAlpha", "Průhl. rychloposuvu");
    v.Track("TrBGLWorkAlpha", "Průhl. posuvu");
    v.Track("TrBGLMinMaxAlpha", "Průhl. min/max");
    v.Track("TrBGLPathDoneAlpha", "Průhl. projeté dráhy");
    v.Track("TrBGLAktToolAlpha", "Průhl. nástroje");
    v.Track("TrbGLTCPosAlpha", "Průhl. poloh výměny");

    Column mainPanel(SubPage("TabPanelMain"), controls_);
    for (const auto& [name, caption] :
         std::vector<std::pair<const char*, const char*>>{{"ChBoxRefPt", "Referenční bod"},
                                                          {"ChBoxMinMax", "Min/max"},
                                                          {"ChBoxMachRefState", "Stav reference stroje"},
                                                          {"ChBoxFileOpen", "Otevřený soubor"},
                                                          {"ChBoxCycleCounter", "Počítadlo cyklů"},
                                                          {"ChBoxCycleStart", "Start cyklu"},
                                                          {"ChBoxIntrLed", "Přerušení"},
                                                          {"ChBoxInputLed", "Vstupy"},
                                                          {"ChBoxPlasmaSet", "Plazma"},
                                                          {"ChBoxOverFro", "Override posuvu"},
                                                          {"ChBoxOverSro", "Override otáček"},
                                                          {"ChBoxTolvUsrPanel", "Uživatelský panel"}})
        mainPanel.Check(name, caption);
    // The user panels' editor, the idle panel's and the run panel's.
    mainPanel.Skip();
    // These buttons are placed by hand below the check boxes, starting at the column's current Y.
    // Each is 28 high and the step is 34, so 6 stay free between them. They hold no setting and
    // are therefore not registered in controls_.
    int usrTop = mainPanel.Y();
    for (const auto& [name, caption, panel] : {std::tuple{"SbtnUsrPanelIdle", "Uživ. panel - klid", 0},
                                              std::tuple{"SbtnUsrPanelRun", "Uživ. panel - běh", 1}}) {
        auto* button = new TPictureButton(name, QString::fromUtf8(caption), mainPanel.Page());
        button->setGeometry(8, usrTop, 150, 28);
        usrTop += 34;
        // Copied into a plain variable because a lambda cannot capture a structured binding in
        // C++17.
        const int edited = panel;
        connect(button, &TPictureButton::clicked, this, [edited] { UsrPanelCfgClick(edited); });
    }
    Column refPanel(SubPage("TabPanelRefPt"), controls_);
    for (const auto& [name, caption] :
         std::vector<std::pair<const char*, const char*>>{{"ChBoxRefPanelCoords", "Souřadnice"},
                                                          {"ChBoxRefpanelStepSelect", "Volba kroku"},
                                                          {"ChBoxRefpanelJogKeys", "Tlačítka posuvu"},
                                                          {"ChBoxRefPanelFeed", "Posuv"},
                                                          {"ChBoxRefpanelToolChange", "Výměna nástroje"},
                                                          {"ChBoxRefpanelToposMeaBtn", "Na polohu / měření"},
                                                          {"ChBoxRefpanelMpgJogBtn", "MPG"},
                                                          {"ChBoxRefpanelCoordDrillBtn", "Vrtání podle souřadnic"}})
        refPanel.Check(name, caption);

    // The G-code settings file's record: the foreign program's units, the
    // M words of the laser and the air blow, the programs' file mask.
    Column g(Page("TabSheetGcodes"), controls_, 8, 220);
    // The control names come from the shared array GcodePageControls, so an index here must stay
    // with its caption: 0 to 3 are the multipliers, 4 to 7 the M words, 8 the file types and 9 the
    // check box.
    BuildRows(g, {{W::Title, "LabHeadMultipliers", "Násobitelé"},
                  {W::Edit, GcodePageControls[0], "Souřadnice (1 = milimetry)"},
                  {W::Edit, GcodePageControls[1], "Posuv F (1 = mm/s)"},
                  {W::Edit, GcodePageControls[2], "Otáčky S (1 = ot/min)"},
                  {W::Edit, GcodePageControls[3], "Prodleva (1 = sekundy)"},
                  {W::Skip},
                  {W::Title, "LabHeadMCodes", "M kódy"},
                  {W::Edit, GcodePageControls[4], "Zapnutí laseru"},
                  {W::Edit, GcodePageControls[5], "Vypnutí laseru"},
                  {W::Edit, GcodePageControls[6], "Zapnutí ofuku"},
                  {W::Edit, GcodePageControls[7], "Vypnutí ofuku"},
                  {W::Skip},
                  {W::Title, "LabHeadFiles", "Soubory"},
                  {W::Edit, GcodePageControls[8], "Typy souborů s G-kódy", 200},
                  {W::Check, GcodePageControls[9], "Kontrola prvního pohybu po výměně nástroje"}});
}

void TYarvilConfigDialog::BuildCommPages() {
    Column k(Page("TabSheetKomunikace"), controls_, 8, 110);
    k.Combo("CBoxPort", "Port", 80);
    k.Combo("CBoxBaud", "Baud", 80);
    // Both arrays run in step with AddressBoxes(): entry n belongs to the n-th address box. They
    // hold 15 entries each and are indexed without a check, so a box added to that table needs a
    // caption and a version name here at the same position.
    const char* captions[] = {"Ip1", "Ip1 čítač", "Ip2", "Ip3", "Vřeteno 1", "Vřeteno 2", "Vřeteno 3", "Nezáv. Z poloha",
                              "Nezáv. Z výška", "DIO 1", "DIO 2", "DIO 3", "AIO 1", "AIO 2", "AIO 3"};
    // Each unit's version as the identification poll found it, right of its shape.
    const char* versions[] = {"EditVerIP",    "EditVerCnt",      "EditVerIp2",       "EditVerIp3",
                              "EditVerFrekv", "EditVerFrekv2",   "EditVerFrekv3",    "EditVerIndepZPos",
                              "EditVerIndepZHgt", "EditVerDIO1", "EditVerDIO2",      "EditVerDIO3",
                              "EditVerAIO1",  "EditVerAIO2",     "EditVerAIO3"};
    int n = 0;
    for (const TAddressBox& a : AddressBoxes()) {
        QComboBox* box = k.Combo(a.box, captions[n], 80);
        k.Shape(a.shape, box);
        auto* version = new QLineEdit(box->parentWidget());
        version->setObjectName(versions[n]);
        version->setReadOnly(true);
        // The field is placed from the box's own geometry, so it keeps to the box's line. The 26
        // to the right of the box leave room for the shape between them.
        version->setGeometry(box->x() + box->width() + 26, box->y(), 150, box->height());
        controls_[versions[n]] = version;
        ++n;
    }
    k.Next(400, 90);
    k.Edit("EditIpID", "ID Ip1")->setReadOnly(true);
    k.Edit("EditMinPulsu", "Min. rychlost Ip1");
    k.Edit("EditMaxPulsu", "Max. rychlost Ip1");
    k.Check("ChBoxPortDetect", "Autodetekce portu");
    k.Check("ChBoxCheckSum", "Kontrolní součty");
    k.Check("ChboxIndexCom", "Indexované příkazy");
    k.Check("ChBoxPackEnable", "Pakety");
    k.Edit("EditPackLen", "Délka paketu", 50);

    Column d(Page("TabSheetDetectYKC"), controls_);
    d.Check("ChBoxYKCDetect", "Detekce jednotek a příslušenství");
    d.Skip();
    // The caption is the control's name without its first 11 characters. A name in DetectRows must
    // be at least that long, since substr throws std::out_of_range for a start beyond the end.
    for (const TSettingRow& row : DetectRows()) d.Check(row.control.c_str(), row.control.substr(11).c_str());

    Column p(Page("TabSheetPravitka"), controls_, 8, 150);
    p.Check("ChBoxUsePmon", "Pravítka");
    p.Combo("CBoxPmonPort", "Port", 80);
    p.Combo("CBoxPmonBaud", "Baud", 80);
    p.Combo("CboxCorrType", "Korekce", 180);
    p.Combo("CBoxScaleType", "Typ pravítek", 180);
    p.Edit("EditPmonCorrStep", "Krok korekce");
    p.Edit("EditPmonCorrVel", "Rychlost korekce");
    // Right of the widest lists, not over them.
    p.Next(350, 130);
    // The letter ends the three names of an axis: X gives ChBoxPmonUseX, EditPmonRozliseniX and
    // EditPmonTol1X.
    for (const char* a : {"X", "Y", "Z", "A"}) {
        const std::string axis(a);
        p.Check(("ChBoxPmonUse" + axis).c_str(), ("Osa " + axis).c_str());
        p.Edit(("EditPmonRozliseni" + axis).c_str(), ("Rozlišení " + axis + " (mm)").c_str());
        p.Edit(("EditPmonTol1" + axis).c_str(), ("Tolerance " + axis + " (mm)").c_str());
    }
}

void TYarvilConfigDialog::BuildOtherPages() {
    Column u(SubPage("TabSheetOtherUsr"), controls_);
    u.Check("ChBoxAutoSaveYDF", "Automaticky ukládat YDF");
    Column s1(SubPage("TabSheetOtherSys1"), controls_, 8, 170);
    // Captions by position: the n-th belongs to the n-th row of TimingRows(), and there are 17.
    // The names come from the table and the captions from here, so a row inserted in the table
    // without its caption would shift all the later ones. The same holds for the nine captions of
    // LogRows() below.
    const char* timing[] = {"Time-out zastavení", "Time-out výměny", "Time-out detekce", "Time-out polohy",
                            "Time-out příkazu", "Počet pokusů", "Pauza po chybě", "Interval polohy",
                            "Interval indexu", "Pauza polohy", "Pauza paketu", "Časovač I/O (ms)",
                            "Časovač AIO", "Max. změna rychlosti", "Časovač tlačítek", "Časovač detekce",
                            "Pauza čtení AIO"};
    int n = 0;
    for (const TSettingRow& row : TimingRows()) s1.Edit(row.control.c_str(), timing[n++], 70);
    Column s2(SubPage("TabSheetOtherSys2"), controls_, 8, 170);
    const char* logs[] = {"Práh bodové dráhy", "Práh bez dráhy", "Zobrazených řádků logu", "Řádků syst. logu",
                          "Řádků PLC logu", "Řádků kom. logu", "Bloky vrcholů (tisíce)", "GLOSout",
                          "Logů cyklů"};
    n = 0;
    for (const TSettingRow& row : LogRows()) s2.Edit(row.control.c_str(), logs[n++], 90);
}

// --- reading and writing the widgets ---------------------------------------

TControlValue TYarvilConfigDialog::ReadControl(const QWidget* w) {
    // Reads one widget into the field that suits its kind: text, checked, items with index,
    // position, cells or colour. The other fields keep their defaults. A widget of none of the
    // listed classes is taken for a colour swatch.
    TControlValue c;
    // The control's own state, not the one a disabled page lends it.
    c.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
    if (auto* e = qobject_cast<const QLineEdit*>(w)) c.text = e->text().toStdString();
    else if (auto* b = qobject_cast<const QCheckBox*>(w)) c.checked = b->isChecked();
    else if (auto* r = qobject_cast<const QRadioButton*>(w)) c.checked = r->isChecked();
    else if (auto* cb = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < cb->count(); ++i) c.items.push_back(cb->itemText(i).toStdString());
        c.index = cb->currentIndex();
    } else if (auto* s = qobject_cast<const QSlider*>(w)) c.position = s->value();
    else if (auto* l = qobject_cast<const QLabel*>(w)) c.text = l->text().toStdString();
    else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        // The comma joins both assignments into one statement, so both depend on the if. A plain
        // group passes on nothing but its enabled state.
        if (IsRadioGroup(group)) c.items = RadioGroupItems(group), c.index = RadioGroupIndex(group);
    } else if (auto* g = qobject_cast<const QTableWidget*>(w)) {
        // The cells are sized to the whole grid first, and a place without an item stays an empty
        // string. A reader can thus count on rowCount by columnCount cells.
        c.cells.assign(static_cast<size_t>(g->rowCount()), std::vector<std::string>(static_cast<size_t>(g->columnCount())));
        for (int r = 0; r < g->rowCount(); ++r)
            for (int col = 0; col < g->columnCount(); ++col)
                if (const QTableWidgetItem* item = g->item(r, col))
                    c.cells[static_cast<size_t>(r)][static_cast<size_t>(col)] = item->text().toStdString();
    } else c.color = w->property("color").toUInt();
    return c;
}

// The result is a copy. Changing it does not touch the widgets until it is passed to
// WriteControls, which is how the lock, the loading and the opening use it.
TConfigControls TYarvilConfigDialog::ReadControls() const {
    TConfigControls out;
    for (const auto& [name, w] : controls_) out[name] = ReadControl(w);
    return out;
}

// Writes each entry to the widget registered under its name. A name not in controls_ is looked up
// among the pages, where just the enabling and the tab's visibility apply, and a name found in
// neither is skipped. Widgets without an entry stay as they are.
void TYarvilConfigDialog::WriteControls(const TConfigControls& controls) {
    for (const auto& [name, c] : controls) {
        QWidget* w = Control(name);
        if (!w) {
            // A page or sub-page: the lock's enabling, a sub-page's tab.
            const auto page = pages_.find(name);
            if (page == pages_.end()) continue;
            QWidget* sheet = page->second;
            sheet->setEnabled(c.enabled);
            // Climbs to the nearest tab widget that holds this sheet, since other widgets can
            // stand between the two. PageControl is left out on purpose: its pages can be disabled
            // here, but their tabs are not hidden.
            for (QWidget* p = sheet->parentWidget(); p; p = p->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(p); tabs && tabs != PageControl && tabs->indexOf(sheet) >= 0) {
                    tabs->setTabVisible(tabs->indexOf(sheet), c.visible);
                    // With none of its tabs shown ("YKC" without built-in
                    // drivers) the page control's empty white pane would
                    // stand on the page: the page shows its own ground.
                    bool anyShown = false;
                    for (int i = 0; i < tabs->count(); ++i) anyShown = anyShown || tabs->isTabVisible(i);
                    tabs->setVisible(anyShown);
                    break;
                }
            continue;
        }
        w->setEnabled(c.enabled);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(Q(c.text));
        else if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(c.checked);
        else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            // A setting another value checks none of its buttons: the
            // exclusive group would keep the last one checked.
            QButtonGroup* group = r->group();
            if (group && !c.checked) group->setExclusive(false);
            r->setChecked(c.checked);
            if (group) group->setExclusive(true);
        } else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(Q(c.text));
        else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (IsRadioGroup(group)) SetRadioGroup(group, c.items, c.index);
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // The list is refilled only when its items differ from those wanted. clear() drops the
            // selection and makes the box report index changes, which an unchanged list does not
            // need. The index is set after the filling; -1 leaves nothing chosen.
            QStringList items;
            for (const std::string& i : c.items) items << Q(i);
            QStringList now;
            for (int i = 0; i < cb->count(); ++i) now << cb->itemText(i);
            if (now != items) {
                cb->clear();
                cb->addItems(items);
            }
            cb->setCurrentIndex(c.index);
        } else if (auto* s = qobject_cast<QSlider*>(w)) {
            // A stored value beyond the bar's tenths still shows; the bar grows to it.
            if (c.position > s->maximum()) s->setMaximum(c.position);
            s->setValue(c.position);
        } else if (auto* g = qobject_cast<QTableWidget*>(w)) {
            // Writes the part that the data and the grid have in common: three rows of cells
            // written to a 66-row grid change its first three rows, and surplus cells are dropped.
            // The grid's size is not changed here.
            for (size_t r = 0; r < c.cells.size() && static_cast<int>(r) < g->rowCount(); ++r)
                for (size_t col = 0; col < c.cells[r].size() && static_cast<int>(col) < g->columnCount(); ++col) {
                    QTableWidgetItem* item = g->item(static_cast<int>(r), static_cast<int>(col));
                    // A place that has not been written yet holds no item. The new one is made and
                    // remembered within the call, and setItem gives it to the grid.
                    if (!item) g->setItem(static_cast<int>(r), static_cast<int>(col), item = new QTableWidgetItem);
                    item->setText(Q(c.cells[r][col]));
                }
        } else PaintSwatch(w, c.color);
    }
    // Has to be last, because the loop above sets the enabling from the settings and would
    // otherwise open what the caller asked to keep disabled.
    ApplyHeldDisabled();
}

// --- the frame's handlers ----------------------------------------------------

Answer TYarvilConfigDialog::Ask(const Question& question) {
    if (!question.value.empty()) ConfigDialogState.ActivePage = std::stoi(question.value);
    heldDisabled_ = question.items;
    const int result = exec();
    // The next opening enables by the settings again.
    heldDisabled_.clear();
    return Answer{result, {}};
}

// Looks for each name among the pages, then among the registered controls, and at last among all
// children by object name, which covers widgets such as the frame's buttons. It disables and does
// not enable again; the next opening does that through the settings. A main page also has its row
// in the list made unselectable by a click.
void TYarvilConfigDialog::ApplyHeldDisabled() {
    for (const std::string& name : heldDisabled_) {
        if (const auto page = pages_.find(name); page != pages_.end()) {
            page->second->setEnabled(false);
            const int index = PageControl->indexOf(page->second);
            if (QListWidgetItem* item = index >= 0 ? LboxTabs->item(index) : nullptr)
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        } else if (QWidget* w = Control(name) ? Control(name) : findChild<QWidget*>(QString::fromStdString(name))) {
            w->setEnabled(false);
        }
    }
}

void TYarvilConfigDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Running FormShow then would load the parameters over the operator's unfinished
    // edits.
    if (!event->spontaneous()) FormShow();
}

// Prepares one opening. The list is rebuilt first, which also gives back the rows that an earlier
// opening had disabled. Then the values are collected in one TConfigControls and written to the
// widgets in a single pass, and the PLC page, the style page and the actions start from widgets
// that are already filled. The timer comes last, so no tick meets a half-filled window.
void TYarvilConfigDialog::FormShow() {
    ConfigDialogOpens();
    LboxTabs->clear();
    for (int i = 0; i < PageControl->count(); ++i) LboxTabs->addItem(PageControl->tabText(i));
    PageControl->setCurrentIndex(ConfigDialogState.ActivePage);
    shownPage_ = ConfigDialogState.ActivePage;
    if (QWidget* main = FormByName("TMainForm")) CentreOnWindow(this, main);
    for (const TConfigPage& p : ConfigPages()) {
        if (!p.pageControl) continue;
        const std::vector<std::string> captions = SubPageCaptions(p.pageControl);
        auto* inner = Page(p.name)->findChild<QTabWidget*>(p.pageControl);
        // The captions are fetched again at each opening, because the texts may have changed since
        // the pages were built.
        for (size_t i = 0; inner && i < captions.size(); ++i) inner->setTabText(static_cast<int>(i), Q(captions[i]));
    }
    Tim->setInterval(Glob.IoTimerCfg > 0 ? Glob.IoTimerCfg : 100);
    TConfigControls controls = ReadControls();
    // The parameters are entered twice. This first pass gives ConfigLockAtOpening filled controls
    // to work on; the second follows FillPageItems, so the values are set with the lists already
    // in place.
    ParamToEdit(controls);
    const TLockView lock = ConfigLockAtOpening(controls);
    ShowLock(lock.caption, lock.picture);
    FillPageItems(controls);
    LboxTabs->setCurrentRow(ConfigDialogState.ActivePage);
    ParamToEdit(controls);
    GcodePageToEdit(controls);
    WriteControls(controls);
    BindAnaInSetupButtons(this);
    PlcPage->ShowPage();
    StylePage->Opens();
    ConfigDialogActionsOpened(this);
    // WriteControls has already done this, but the steps since then work on the widgets directly
    // and may have changed their enabling.
    ApplyHeldDisabled();
    // The independent Z axis's readings are captioned by named texts, which
    // the language file read after the dialog was made may have replaced.
    if (auto* l = findChild<QLabel*>("LabIndepZPos")) l->setText(Q(StrIndepZPos));
    if (auto* l = findChild<QLabel*>("LabIndepZScatter")) l->setText(Q(StrIndepZScatter));
    ShowTestSwitches();
    TabAIO1Show();
    ConfigDialogOpened();
    FollowTimer();
}

// Brings the timer in line with ConfigDialogState.TimOn. A running timer is not started again,
// because start() would begin its interval anew and put off the next tick.
void TYarvilConfigDialog::FollowTimer() {
    if (ConfigDialogState.TimOn && !Tim->isActive()) Tim->start();
    if (!ConfigDialogState.TimOn) Tim->stop();
}

void TYarvilConfigDialog::LboxTabsClick() {
    const int index = LboxTabs->currentRow();
    // currentRow is -1 when no row is selected.
    if (index < 0) return;
    // Leaving the PLC page commits its grid and editor, as OK does.
    if (shownPage_ == PagePlc && index != PagePlc) PlcPage->StoreEdits();
    PageControl->setCurrentIndex(index);
    // Set after the comparison with PagePlc above, which needs the page being left. PageControl is
    // switched before ChoosePage and the page actions run, and the timer is checked last.
    shownPage_ = index;
    ChoosePage(index);
    PageActionsPageChosen(this);
    if (index == PageAnalogIo) TabAIO1Show();
    FollowTimer();
}

void TYarvilConfigDialog::LabCancelClick() { done(ConfigDialogCancel()); }

// The timer stops first, so no tick comes while the entries are being taken. The PLC and style
// pages hand over their own edits before ReadControls takes the snapshot for the core. With any
// result but MrYes the dialog stays open, shows the refused entry and lets the timer run again if
// the state asks for it.
void TYarvilConfigDialog::SbtnOkClick() {
    Tim->stop();
    PlcPage->StoreEdits();
    StylePage->TakeForOk();
    std::vector<std::string> refused;
    const int result = ConfigDialogOk(ReadControls(), refused);
    if (result == MrYes) {
        done(result);
        return;
    }
    ShowRefused(refused);
    FollowTimer();
}

void TYarvilConfigDialog::ShowLock(const std::string& caption, const std::string& picture) {
    setWindowTitle(Q(caption));
    // An empty picture name leaves the button's present picture; the title is set either way.
    if (!picture.empty()) LoadButtonImage(BtnLock, StylePicturePath(picture));
}

void TYarvilConfigDialog::BtnLockClick() {
    TConfigControls controls = ReadControls();
    // The tolvex:: is needed: inside the class the plain name means this method, which hides the
    // free function. That function may change the controls it is given, so they are written back
    // afterwards.
    const TLockView lock = tolvex::BtnLockClick(controls);
    WriteControls(controls);
    ShowLock(lock.caption, lock.picture);
}

// Saves what the dialog shows to a file of the operator's choice and leaves the dialog open.
// Filter, directory and name are set each time because the style page uses the same file dialog.
void TYarvilConfigDialog::BtnZapisCfgClick() {
    SaveDialog()->setNameFilter(Q(StrMachineCfgFiles + " (*.cfg)"));
    SaveDialog()->setDirectory(Q(StartVars.CfgPath));
    SaveDialog()->selectFile(Q(CurrentCfgFile()));
    if (SaveDialog()->exec() != QDialog::Accepted || SaveDialog()->selectedFiles().isEmpty()) return;
    // Placed after the choice of the file, so cancelling it commits nothing from the PLC page, and
    // before ReadControls, as with OK.
    PlcPage->StoreEdits();
    std::vector<std::string> refused;
    if (!SaveConfigAs(SaveDialog()->selectedFiles().front().toStdString(), ReadControls(), refused))
        ShowRefused(refused);
}

// Loads a file into the open dialog. The work starts from the widgets' present values, so a
// control that the loading does not touch is written back as it was. The PLC and style pages keep
// content of their own and are refreshed separately, after the controls.
void TYarvilConfigDialog::BtnCteniCfgClick() {
    OpenDialog()->setNameFilter(Q(StrMachineCfgFiles + " (*.cfg)"));
    OpenDialog()->setDirectory(Q(Glob.ProgDir));
    if (OpenDialog()->exec() != QDialog::Accepted || OpenDialog()->selectedFiles().isEmpty()) return;
    TConfigControls controls = ReadControls();
    LoadConfigIntoDialog(OpenDialog()->selectedFiles().front().toStdString(), controls);
    WriteControls(controls);
    PlcPage->ShowPage();
    StylePage->AfterLoad();
}

// The first refused entry is shown to the operator on its page.
void TYarvilConfigDialog::ShowRefused(const std::vector<std::string>& refused) {
    // An empty list, or a name that has no registered control, gives null; the loop and the focus
    // below are then skipped.
    QWidget* w = refused.empty() ? nullptr : Control(refused.front());
    // Climbs from the control to the window and brings each level into view on the way: a parent
    // that is a main page is chosen in the list, and one that is a sub-page is made current in its
    // own tab widget.
    for (QWidget* p = w; p; p = p->parentWidget()) {
        const int index = PageControl->indexOf(p);
        if (index >= 0) {
            LboxTabs->setCurrentRow(index);
            // Called directly because setCurrentRow does not emit itemClicked. The full page
            // change runs, so the page's actions and the timer follow as if the operator had
            // clicked.
            LboxTabsClick();
        }
        // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
        // grandparent and not its parent. The null check ends the look-up near the top of the
        // window.
        if (auto* inner = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (inner != PageControl && inner->indexOf(p) >= 0) inner->setCurrentWidget(p);
    }
    if (w) {
        // The focus is set after the climb, when the control's page is in view. Selecting the text
        // lets the operator type over the refused value.
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    }
}


// The common way out. OK and Cancel call it directly, and Escape arrives here too, since
// QDialog::reject calls the virtual done. With any result but MrYes the style page is told to drop
// its changes.
void TYarvilConfigDialog::done(int result) {
    if (result != MrYes) StylePage->Cancelled();
    Tim->stop();
    ConfigDialogCloses();
    // The outputs switched on for testing go off whatever the result was, and the switches are
    // redrawn after that, so they show the state the outputs were left in.
    SwitchOffTestOutputs();
    ShowTestSwitches();
    // The dry test ends with the dialog, so the next opening starts with the box unchecked. The
    // pointer is tested because the box need not exist.
    if (PlcPage->ChBoxPlcDryTest) PlcPage->ChBoxPlcDryTest->setChecked(false);
    // Comes last, since it hides the window and lets exec in Ask return with this result.
    QDialog::done(result);
}

}  // namespace tolvex
