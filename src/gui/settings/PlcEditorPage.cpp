/*
 * Builds the PLC page's four tabs and passes the operator's actions on to the PLC functions, with
 * RPlc as the shared record behind them. ShowPage fills the list and the grid from there; a change
 * of tab or StoreEdits hands the grid and the memo back. The memo belongs to the event chosen in
 * the list, so the row and the memo must change together. For that reason code that moves or
 * refills the list itself blocks its signals, while a move by the operator goes through
 * LBoxEventListClick.
 */
#include "gui/settings/PlcEditorPage.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <tuple>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyledTabs.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcStatistics.h"
#include "gui/settings/PlcEventPropDialog.h"

namespace tolvex {
namespace {

// Takes red from the high byte and blue from the low one: 0xFF8000 gives 255, 128, 0.
QColor Rgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Draws the event list: events without a text stand out in the inactive colour.
class EventItemDelegate : public QStyledItemDelegate {
public:
    // The style is held by reference, so the page can put new colours into the same object and the
    // next painting uses them. The object must live as long as the delegate paints.
    EventItemDelegate(const PlcListStyle& style, QObject* parent) : QStyledItemDelegate(parent), style_(style) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // The row number serves as the event number, so the list's rows must keep the order of the
        // events.
        const PlcItemLook look = PlcEventItemLook(index.row(), selected, style_);
        // The painter is shared with the rest of the list. Without save and restore, this item's
        // font and pen would carry over to what is drawn next.
        painter->save();
        // Where the style gives no colour of its own for the item, the widget's palette and font
        // are used.
        painter->fillRect(option.rect, look.ownBackground ? option.palette.base() : QBrush(Rgb(look.background)));
        QFont font = option.font;
        if (!look.ownFont) font.setBold(look.bold);
        painter->setFont(font);
        painter->setPen(Rgb(look.text));
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    const PlcListStyle& style_;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

TPictureButton* Button(const char* name, const char* caption, QWidget* parent) {
    return new TPictureButton(name, QString::fromUtf8(caption), parent);
}

}  // namespace

TPlcEditorPage::TPlcEditorPage(QWidget* parent) : QWidget(parent) {
    setObjectName("PlcEditorPage");
    PageControlPlc = new TStyledPageControl(this);
    PageControlPlc->setObjectName("PageControlPlc");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(PageControlPlc);

    // The four builders create the widgets that the connections below refer to, so they run first.
    // Their order is also the order of the tabs.
    BuildSettingsPage();
    BuildEventsPage();
    BuildParamsPage();
    BuildHelpPage();

    // One properties dialog serves every event: the program's, when it was created.
    PropDialog = qobject_cast<TPlcEventPropDialog*>(FormByName("TPlcEventPropDialog"));
    // Made here only when no such dialog is registered; this page then owns it.
    if (!PropDialog) PropDialog = new TPlcEventPropDialog(this);
    ChooseFile = [this](bool save, const std::string& filter, const std::string& folder, const std::string& name) {
        return DefaultChooseFile(save, filter, folder, name);
    };

    connect(ImgPlcEventListLoad, &TPictureButton::clicked, this, &TPlcEditorPage::SbtnPlcEventListLoadClick);
    connect(ImgPlcEventListSave, &TPictureButton::clicked, this, &TPlcEditorPage::SBtnPlcEventListSaveClick);
    // The arrow keys choose an event as a click does: an editor left on
    // another event would test, export and store under the wrong one.
    connect(LBoxEventList, &QListWidget::currentRowChanged, this, [this] { LBoxEventListClick(); });
    // Connected after the tabs are added, because adding the first tab already sends
    // currentChanged and would store a page that is not filled yet.
    connect(PageControlPlc, &QTabWidget::currentChanged, this, [this] { PageControlPlcChange(); });
    connect(LabPlcEventImport, &TPictureButton::clicked, this, &TPlcEditorPage::SBtnPlcEventImportClick);
    connect(LabPlcEventExport, &TPictureButton::clicked, this, &TPlcEditorPage::SBtnPlcEventExportClick);
    connect(LabPlcTestEvent, &TPictureButton::clicked, this, &TPlcEditorPage::SBtnPlcTestEventClick);
    connect(LabPlcEventProp, &TPictureButton::clicked, this, &TPlcEditorPage::SbtnPlcEventPropClick);
    connect(SbtnExpandPlcMacro, &QPushButton::clicked, this, &TPlcEditorPage::SbtnExpandPlcMacroClick);
    connect(SbtnGenEventlist, &QPushButton::clicked, this, &TPlcEditorPage::SbtnGenEventlistClick);
    // Gives the script and its caption their first geometry, which BuildEventsPage leaves open.
    LayOut();
    // Last, so that the style finds all the widgets of the page.
    ApplyStyle(this);
}

// The PLC file and its statistics.
void TPlcEditorPage::BuildSettingsPage() {
    TabPlcCfg = new QWidget;
    TabPlcCfg->setObjectName("TabPlcCfg");
    EditPlcCfgFile = new QLineEdit(TabPlcCfg);
    EditPlcCfgFile->setObjectName("EditPlcCfgFile");
    EditPlcCfgFile->setReadOnly(true);
    EditPlcCfgFile->setGeometry(8, 8, 300, 24);
    ImgPlcEventListLoad = Button("ImgPlcEventListLoad", "Načíst", TabPlcCfg);
    ImgPlcEventListLoad->setGeometry(316, 8, 80, 30);
    ImgPlcEventListSave = Button("ImgPlcEventListSave", "Uložit", TabPlcCfg);
    ImgPlcEventListSave->setGeometry(404, 8, 80, 30);
    GrBoxPlcStats = new QGroupBox(TabPlcCfg);
    GrBoxPlcStats->setObjectName("GrBoxPlcStats");
    GrBoxPlcStats->setGeometry(8, 48, 476, 200);
    auto* stats = new QVBoxLayout(GrBoxPlcStats);
    // Makes one label for each statistic, so a new entry in PlcStatistics needs no change here.
    // The value of the pair is not shown at this point.
    for (const auto& [label, value] : PlcStatistics()) {
        auto* l = new QLabel(GrBoxPlcStats);
        l->setObjectName(ControlOf(label));
        stats->addWidget(l);
        // Remembered for the destructor, which has to take the registrations back.
        statLabels_.push_back(label);
        // From now on the operator object can set this label's text through a function that holds
        // a plain pointer to it.
        GuiOperator().RegisterShow(label, [l](const std::string& text) { l->setText(Q(text)); });
    }
    PageControlPlc->addTab(TabPlcCfg, "Nastavení");
}

// The event list, the event's script and the buttons below them.
void TPlcEditorPage::BuildEventsPage() {
    TabPlcEvents = new QWidget;
    TabPlcEvents->setObjectName("TabPlcEvents");
    LabEventList = new QLabel("Události", TabPlcEvents);
    LabEventList->setObjectName("LabEventList");
    LBoxEventList = new QListWidget(TabPlcEvents);
    LBoxEventList->setObjectName("LBoxEventList");
    LBoxEventList->setGeometry(0, 20, 250, 352);
    // The delegate gets the page's ListStyle itself and not a copy, which is what lets FollowStyle
    // change the colours later.
    LBoxEventList->setItemDelegate(new EventItemDelegate(ListStyle, LBoxEventList));
    LabMakro = new QLabel(TabPlcEvents);
    LabMakro->setObjectName("LabMakro");
    MemoEventScript = new QPlainTextEdit(TabPlcEvents);
    MemoEventScript->setObjectName("MemoEventScript");
    ChBoxPlcDryTest = new QCheckBox("Test nasucho", TabPlcEvents);
    ChBoxPlcDryTest->setObjectName("ChBoxPlcDryTest");
    // Ends at x 120, four pixels before the row of buttons begins.
    ChBoxPlcDryTest->setGeometry(0, 383, 120, 24);
    LabPlcEventExport = Button("SBtnPlcEventExport", "Export", TabPlcEvents);
    LabPlcEventImport = Button("SBtnPlcEventImport", "Import", TabPlcEvents);
    LabPlcEventProp = Button("SbtnPlcEventProp", "Vlastnosti", TabPlcEvents);
    LabPlcTestEvent = Button("SbtnPlcTestEvent", "Spustit", TabPlcEvents);
    // the captions carry the names the members have
    for (auto [b, picture, caption] : {std::tuple{LabPlcEventExport, "ImgPlcEventExport", "LabPlcEventExport"},
                                       {LabPlcEventImport, "ImgPlcEventImport", "LabPlcEventImport"},
                                       {LabPlcEventProp, "ImgPlcEventProp", "LabPlcEventProp"},
                                       {LabPlcTestEvent, "ImgPlcTestEvent", "LabPlcTestEvent"}})
        b->NameParts(picture, caption);
    SbtnExpandPlcMacro = new QPushButton("<>", TabPlcEvents);
    SbtnExpandPlcMacro->setObjectName("SbtnExpandPlcMacro");
    SbtnGenEventlist = new QPushButton("GenEventList", TabPlcEvents);
    SbtnGenEventlist->setObjectName("SbtnGenEventlist");
    // The row fits the page's 574 x 416 pixels; so does the script, expanded or not.
    int x = 124;
    for (QWidget* b : std::initializer_list<QWidget*>{LabPlcEventExport, LabPlcEventImport, LabPlcEventProp,
                                                      LabPlcTestEvent, SbtnExpandPlcMacro, SbtnGenEventlist}) {
        // Six buttons of 72 pixels with gaps of 3 start at 124, 199, 274, 349, 424 and 499. The
        // last ends at 571, so a seventh would not fit into the 574 pixels.
        b->setGeometry(x, 380, 72, 30);
        x += 75;
    }
    PageControlPlc->addTab(TabPlcEvents, "Události");
}

// The PLC's variables.
void TPlcEditorPage::BuildParamsPage() {
    TabPlcParam = new QWidget;
    TabPlcParam->setObjectName("TabPlcParam");
    StrGridPlcPar = new QTableWidget(kPlcParams, 3, TabPlcParam);
    StrGridPlcPar->setObjectName("StrGridPlcPar");
    StrGridPlcPar->setHorizontalHeaderLabels({"Proměnná", "Hodnota", "Poznámka"});
    StrGridPlcPar->verticalHeader()->hide();
    // Parameters count from 1 and table rows from 0: p1 stands in row 0. The functions that fill
    // and read the grid use the same shift.
    for (int i = 1; i <= kPlcParams; ++i) {
        auto* label = new QTableWidgetItem("p" + QString::number(i));
        // The name column is fixed, while the value and the note can be edited.
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        StrGridPlcPar->setItem(i - 1, 0, label);
        // The empty items are needed: a new QTableWidget has none, and PlcParamsToEdit and
        // PlcEditToParams use item() without testing for null.
        StrGridPlcPar->setItem(i - 1, 1, new QTableWidgetItem);
        StrGridPlcPar->setItem(i - 1, 2, new QTableWidgetItem);
    }
    (new QVBoxLayout(TabPlcParam))->addWidget(StrGridPlcPar);
    PageControlPlc->addTab(TabPlcParam, "Proměnné PLC");
}

// Makes a read-only memo that fills the tab. The page itself puts no text into it.
void TPlcEditorPage::BuildHelpPage() {
    TabPlcHelp = new QWidget;
    TabPlcHelp->setObjectName("TabPlcHelp");
    MemoPlcHelp = new QPlainTextEdit(TabPlcHelp);
    MemoPlcHelp->setObjectName("MemoPlcHelp");
    MemoPlcHelp->setReadOnly(true);
    (new QVBoxLayout(TabPlcHelp))->addWidget(MemoPlcHelp);
    PageControlPlc->addTab(TabPlcHelp, "Help");
}

// Takes the new colours into the object the delegate refers to. The items themselves do not
// change, so the list must be told to repaint.
void TPlcEditorPage::FollowStyle(const TColourSet& set) {
    ListStyle = PlcListStyleOf(set);
    LBoxEventList->viewport()->update();
}

// Puts empty functions in place of the registered ones. The operator object can outlive the page,
// and its functions would otherwise write to deleted labels.
TPlcEditorPage::~TPlcEditorPage() {
    for (Display label : statLabels_) GuiOperator().RegisterShow(label, {});
}

std::string TPlcEditorPage::DefaultChooseFile(bool save, const std::string& filter, const std::string& folder,
                                              const std::string& proposed) {
    // With an empty proposed name the path ends in a slash, so the dialog starts in the folder
    // without a file name.
    const QString start = Q(folder) + "/" + Q(proposed);
    const QString chosen = save ? QFileDialog::getSaveFileName(this, {}, start, Q(filter))
                                : QFileDialog::getOpenFileName(this, {}, start, Q(filter));
    // A cancelled dialog gives an empty string, which the callers take as a sign to stop.
    return chosen.toStdString();
}

// Starts the page afresh from RPlc. The list is refilled first and then has no row chosen, so the
// memo cleared afterwards is not taken for the text of an event.
void TPlcEditorPage::ShowPage() {
    PlcEventListToEdit();
    PlcParamsToEdit();
    expanded_ = false;
    LayOut();
    MemoEventScript->clear();
    LabMakro->clear();
    EditPlcCfgFile->setText(Q(RPlc.PlcCfgName));
}

void TPlcEditorPage::StoreEdits() {
    PlcEditToParams();
    // Without a chosen row the memo belongs to no event, and its text is not handed over.
    if (LBoxEventList->currentRow() >= 0) UsePlcEvent(MemoText());
    RepaintList();
}

// Drops any CR and writes CR LF for each LF, so a line end is never doubled: "a", LF, "b" becomes
// "a", CR LF, "b". No line end is added after the last line.
std::string TPlcEditorPage::MemoText() const {
    std::string text;
    for (char c : MemoEventScript->toPlainText().toStdString()) {
        if (c == '\n') text += "\r\n";
        else if (c != '\r') text += c;
    }
    return text;
}

// Turns a stored text into the memo's form: "a", CR LF, "b", CR LF is shown as two lines. Just one
// line break is taken from the end, so further empty lines there stay visible.
void TPlcEditorPage::SetMemoText(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '\r') plain += c;
    // A stored text ends with a line break; the memo shows its lines only.
    if (!plain.empty() && plain.back() == '\n') plain.pop_back();
    MemoEventScript->setPlainText(Q(plain));
}

void TPlcEditorPage::PlcEventListToEdit() {
    // Refilled, the list has no event chosen: nothing to store or show.
    const QSignalBlocker quiet(LBoxEventList);
    // Clearing drops the current row, which would otherwise send currentRowChanged and run
    // LBoxEventListClick in the middle of the refill.
    LBoxEventList->clear();
    // The rows keep the order of PlcEventListItems, as the page passes the row number on as the
    // event number.
    for (const std::string& item : PlcEventListItems()) LBoxEventList->addItem(Q(item));
}

void TPlcEditorPage::PlcParamsToEdit() {
    PlcParamRows rows;
    // The qualifier is needed: inside the class the plain name means this method, which hides the
    // function of the same name in the namespace.
    tolvex::PlcParamsToEdit(rows);
    // The rows count from 1 like the parameters, so rows[0] is not shown.
    for (int i = 1; i <= kPlcParams; ++i) {
        StrGridPlcPar->item(i - 1, 1)->setText(Q(rows[i].first));
        StrGridPlcPar->item(i - 1, 2)->setText(Q(rows[i].second));
    }
}

// Collects the whole grid and hands it over in one call. If that reports a refusal, all rows are
// filled again from the parameters, not just the refused one.
void TPlcEditorPage::PlcEditToParams() {
    PlcParamRows rows;
    for (int i = 1; i <= kPlcParams; ++i)
        rows[i] = {StrGridPlcPar->item(i - 1, 1)->text().toStdString(),
                   StrGridPlcPar->item(i - 1, 2)->text().toStdString()};
    // A refused row shows what the parameter kept.
    if (!tolvex::PlcEditToParams(rows)) PlcParamsToEdit();
}

void TPlcEditorPage::SbtnPlcEventListLoadClick() {
    const std::string path =
        ChooseFile(false, StrPlcCfgFilter + " (*.pcfg)", PlcFileFolder(), RPlc.PlcCfgName);
    // A cancelled choice or a failed load ends here, and the page goes on showing what it had.
    if (path.empty() || !PlcLoadChosenFile(path)) return;
    // The name is read back from RPlc after the load, so the field shows what the record holds and
    // not the raw path.
    EditPlcCfgFile->setText(Q(RPlc.PlcCfgName));
    PlcEventListToEdit();
    PlcParamsToEdit();
}

void TPlcEditorPage::SBtnPlcEventListSaveClick() {
    const std::string path = ChooseFile(true, StrPlcCfgFilter + " (*.pcfg)", PlcFileFolder(), RPlc.PlcCfgName);
    if (path.empty()) return;
    // Values typed into the grid must reach the parameters before the file is written, or the file
    // would get the old ones. A cancelled choice returns earlier and stores nothing.
    PlcEditToParams();
    // A failed save leaves the earlier file name in the field.
    if (PlcSaveChosenFile(path)) EditPlcCfgFile->setText(Q(RPlc.PlcCfgName));
}

void TPlcEditorPage::LBoxEventListClick() {
    PlcEditorShown shown;
    // At this point the row is already the new one while the memo still holds the text of the
    // event left behind. Both are passed on together, and on success shown brings the new event's
    // label and text.
    if (PlcEventListClick(LBoxEventList->currentRow(), MemoText(), shown)) {
        LabMakro->setText(Q(shown.label));
        SetMemoText(shown.memo);
    } else if (RPlc.SelectedEvent >= 0) {
        // The memo was refused: it stays with the event it belongs to.
        const QSignalBlocker quiet(LBoxEventList);
        LBoxEventList->setCurrentRow(RPlc.SelectedEvent);
    }
    RepaintList();
}

// Runs after the tab has changed and hands over the grid and the memo whichever tab was left, so
// edits do not wait for the dialog's OK.
void TPlcEditorPage::PageControlPlcChange() {
    PlcEditToParams();
    if (LBoxEventList->currentRow() >= 0) UsePlcEvent(MemoText());
    RepaintList();
}

void TPlcEditorPage::SBtnPlcEventImportClick() {
    const std::string path = ChooseFile(false, StrPlcMacroFilter + " (*.txt)", Glob.ProgDir, "");
    if (path.empty()) return;
    std::string memo = MemoText();
    // The memo's text goes in and may come back changed. The event that received the import is the
    // return value, which need not be the chosen row; a negative one means there is nothing to
    // show.
    const int target = ImportPlcEvent(path, LBoxEventList->currentRow(), memo);
    if (target < 0) return;
    // The imported text is stored already: the memo takes it, not the event.
    const QSignalBlocker quiet(LBoxEventList);
    LBoxEventList->setCurrentRow(target);
    SetMemoText(memo);
    RepaintList();
}

void TPlcEditorPage::SBtnPlcEventExportClick() {
    const std::string proposed = PlcExportName(LBoxEventList->currentRow());
    // An empty name means the row cannot be exported, so the refusal comes before any file dialog
    // opens.
    if (proposed.empty()) {
        PlcEditorShown none;
        ShowSelectedPlcEvent(-1, none);  // refused: logged and message 72
        return;
    }
    const std::string path = ChooseFile(true, StrPlcMacroFilter + " (*.txt)", Glob.ProgDir, proposed);
    // Exports the text as it stands in the memo, including changes not yet stored with the event.
    if (!path.empty()) ExportPlcEvent(path, MemoText());
}

void TPlcEditorPage::SBtnPlcTestEventClick() {
    // The test gets the text from the memo, so an edited script can be tried without choosing the
    // event again first.
    PlcTestEvent(LBoxEventList->currentRow(), ChBoxPlcDryTest->isChecked(), MemoText());
    RepaintList();
}

// With no event chosen the row is -1, and EditPlcEventProps returns without opening the dialog.
void TPlcEditorPage::SbtnPlcEventPropClick() { EditPlcEventProps(*PropDialog, LBoxEventList->currentRow()); }

void TPlcEditorPage::SbtnExpandPlcMacroClick() {
    // Only the flag changes here; LayOut derives the geometry from it, and ShowPage resets it.
    expanded_ = !expanded_;
    LayOut();
}

void TPlcEditorPage::SbtnGenEventlistClick() { PlcGenEventList(); }

void TPlcEditorPage::LayOut() {
    // The normal layout starts the script at 256 and gives it 318 pixels, which ends at the page's
    // 574. Expanded, the caption moves to x 0, where the list's label stands, so that label is
    // hidden.
    LabMakro->setGeometry(expanded_ ? 0 : 256, 0, expanded_ ? 574 : 318, 20);
    LabEventList->setVisible(!expanded_);
    LabEventList->setGeometry(0, 0, 250, 20);
    // Expanded, the script leaves the buttons below it free: "<>" takes it back.
    if (expanded_) MemoEventScript->setGeometry(0, 20, 574, 352);
    else MemoEventScript->setGeometry(256, 20, 318, 352);
    // The list is not hidden when the script is expanded. The script has the same top and height
    // and covers it, but only if it lies above it.
    MemoEventScript->raise();
}

// The delegate takes an item's look from the PLC data and not from the list item, so a changed
// event does not make the list repaint by itself.
void TPlcEditorPage::RepaintList() { LBoxEventList->viewport()->update(); }

}  // namespace tolvex
