/*
 * Edits the settings of one analog input: basic data, comparator limits and the linearization
 * table with its graph. FormShow() loads the core's state into the widgets, and a timer then
 * refreshes the readings and redraws the graph. The comparator's lists and limits are stored on
 * each change so that the graph follows them, and changes to the points also go straight to the
 * core. Name, units, function, hysteresis, maximum change and the stability test are collected by
 * Read() only on OK. OK and Cancel first tell the core, then both end in done(), whose result
 * Ask() turns into the answer.
 */
#include "gui/settings/analog/AnaInCfgDialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormPlace.h"
#include "lang/AnaInFuncNames.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "config/ValueForms.h"
#include "machine/io/AioSetup.h"
#include "settings/TouchEdits.h"
#include "settings/analog/AnaInSetup.h"
#include "settings/analog/LinGraph.h"
#include "settings/analog/LinPointEdits.h"

namespace tolvex {
namespace {

// Reads the bytes as UTF-8, the counterpart of the toStdString() calls in Read().
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The parent owns the label. The pointer is returned for labels whose text or alignment is set
// later; the others are dropped.
QLabel* Label(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 22);
    return l;
}

// Returns the widget in its own type, so that making, naming and placing it fit in one assignment.
template <class W>
W* Place(W* w, const char* name, int x, int y, int width, int height = 24) {
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

// Clearing a filled box signals index -1, and the first item added to an empty one makes index 0
// current. Callers must block the box's signals, or those passing values would be stored as if the
// user had chosen them.
void Items(QComboBox* box, const std::vector<std::string>& items) {
    box->clear();
    for (const std::string& s : items) box->addItem(Q(s));
}

// Colours of the core are 0xBBGGRR.
QColor Rgb(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

// Build() has to come before Connect(), which uses the widget pointers it sets.
TAnaInCfgDialog::TAnaInCfgDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("AnaInCfgDialog");
    setWindowTitle("Nastavení analog. vstupu");
    setFixedSize(760, 540);
    Build();
    Connect();
    // The handler captures this, so it may stay registered only as long as the dialog lives; the
    // destructor replaces it with nullptr.
    GuiOperator().RegisterAsk(AnaInCfgDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TAnaInCfgDialog::~TAnaInCfgDialog() { GuiOperator().RegisterAsk(AnaInCfgDialogName, nullptr); }

// The panel comes first because the three groups are its children. Qt's parent ownership frees all
// the widgets and the timer, so nothing is deleted by hand.
void TAnaInCfgDialog::Build() {
    AnaInCfgpanel = Place(new QWidget(this), "AnaInCfgpanel", 6, 6, 748, 480);
    BuildBasic();
    BuildThresholds();
    BuildLinearize();
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(590, 496, 75, 36);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(673, 496, 75, 36);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Five refreshes a second. The timer is only prepared here; FormShow() decides whether it
    // runs.
    Timer1->setInterval(200);
}

void TAnaInCfgDialog::BuildBasic() {
    GrBoxAnaInbasic = Place(new QGroupBox("Vstup", AnaInCfgpanel), "GrBoxAnaInbasic", 4, 4, 300, 210);
    QWidget* g = GrBoxAnaInbasic;
    Label(g, "LabAnaInName", "Jméno", 8, 22, 110);
    EditAnaInName = Place(new QLineEdit(g), "EditAnaInName", 120, 22, 170);
    Label(g, "LabAnaInUnits", "Jednotky", 8, 52, 110);
    EditAnaInValueUnits = Place(new QLineEdit(g), "EditAnaInValueUnits", 120, 52, 170);
    CboxAInFunc = Place(new QComboBox(g), "CboxAInFunc", 8, 84, 282);
    Label(g, "LabAnaInHyst", "Hystereze (V/100)", 8, 116, 150);
    EditAnaInHyst = Place(new QLineEdit(g), "EditAnaInHyst", 190, 116, 100);
    Label(g, "LabAnaInMaxChange", "Max. změna", 8, 146, 150);
    EditAnaInMaxChange = Place(new QLineEdit(g), "EditAnaInMaxChange", 190, 146, 100);
    ChBoxTest = Place(new QCheckBox("Provádět test stability", g), "ChBoxTest", 8, 178, 282);
}

// All these widgets are children of the group box, so FormShow() can switch the whole comparator
// part on or off through the group alone.
void TAnaInCfgDialog::BuildThresholds() {
    GrBoxAnaInTreshold = Place(new QGroupBox("Komparátor", AnaInCfgpanel), "GrBoxAnaInTreshold", 4, 220, 300, 190);
    QWidget* g = GrBoxAnaInTreshold;
    Label(g, "LabAnainThrsOut", "Výstup", 8, 22, 110);
    CBoxThreshOut = Place(new QComboBox(g), "CBoxThreshOut", 120, 22, 170);
    Label(g, "LabAnaInThrsSel", "Porovnávat", 8, 54, 110);
    CboxThreshSel = Place(new QComboBox(g), "CboxThreshSel", 120, 54, 170);
    Label(g, "LabThresholdHi", "Horní mez", 8, 86, 110);
    EditAnaInThreshHi = Place(new QLineEdit(g), "EditAnaInThreshHi", 120, 86, 170);
    Label(g, "LabThresholdLo", "Dolní mez", 8, 118, 110);
    EditAnaInThreshLo = Place(new QLineEdit(g), "EditAnaInThreshLo", 120, 118, 170);
    Label(g, "LabAnaInthrsWinin", "Aktivní", 8, 150, 110);
    CboxThreshWinIn = Place(new QComboBox(g), "CboxThreshWinIn", 120, 150, 170);
}

void TAnaInCfgDialog::BuildLinearize() {
    GrBoxLinearize = Place(new QGroupBox("Linearizace", AnaInCfgpanel), "GrBoxLinearize", 310, 4, 434, 470);
    QWidget* g = GrBoxLinearize;
    LBoxLinPoints = Place(new QListWidget(g), "LBoxLinPoints", 8, 22, 150, 300);
    // Captures the group pointer by value and gives each button the same height of 33; the names
    // of the picture and label parts are passed on to NameParts().
    auto button = [g](const char* name, const char* picture, const char* label, const QString& caption, int x, int y,
                      int w) {
        auto* b = new TPictureButton(name, caption, g);
        b->NameParts(picture, label);
        b->setGeometry(x, y, w, 33);
        return b;
    };
    SbtnAddPt = button("SbtnAddPt", "ImgAddPt", "", "+", 8, 330, 33);
    SbtnEditpt = button("SbtnEditpt", "ImgEditPt", "", "...", 48, 330, 33);
    SbtnDelPt = button("SbtnDelPt", "ImgDelPt", "", "-", 88, 330, 33);
    SbtnLoadPoints = button("SbtnLoadPoints", "ImgLoadpoints", "LabLoadPoints", "Import", 8, 370, 73);
    SbtnSavepoints = button("SbtnSavepoints", "ImgSavepoints", "labSavePoints", "Export", 85, 370, 73);

    // The graph is square: its diagonal is the straight line from 0 to full scale.
    Label(g, "LabAnaIn10V", "10 V", 166, 22, 36);
    // Voltage runs upwards and the value to the right. This label ends at 222 + 22 = 244, level
    // with the frame's lower edge at 22 + 222 = 244.
    Label(g, "LabAnaIn0V", "0 V", 166, 222, 36);
    ShAnaInGrFrame = Place(new QFrame(g), "ShAnaInGrFrame", 204, 22, 222, 222);
    ShAnaInGrFrame->setFrameShape(QFrame::Box);
    // One pixel in from each side, 222 - 2 = 220, so the picture leaves the frame's line visible.
    // DrawLinGraph() takes its size from this label, so a new size set here carries over to the
    // graph.
    ImgLin = Place(new QLabel(ShAnaInGrFrame), "ImgLin", 1, 1, 220, 220);
    // The texts under the graph stay empty here; ShowLinPointList() writes the end values with
    // their units.
    LbValMin = Label(g, "LbValMin", "", 204, 248, 110);
    LbValmax = Label(g, "LbValmax", "", 316, 248, 110);
    LbValmax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label(g, "LabAnaInVoltage", "U (V)", 166, 122, 36);
    Label(g, "LabAnainValue", "Hodnota", 316, 272, 110)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label(g, "LabVoltage", "Napětí", 166, 330, 70);
    LbVoltage = Label(g, "LbVoltage", "", 236, 330, 90);
    LabVoltageUnits = Label(g, "LabVoltageUnits", "(V)", 330, 330, 90);
    Label(g, "LabValue", "Hodnota", 166, 360, 70);
    LbValue = Label(g, "LbValue", "", 236, 360, 90);
    LabValueUnits = Label(g, "LabValueUnits", "", 330, 360, 90);
    // Right alignment and a fixed-width font keep the digits in place while the timer rewrites the
    // readings.
    for (QLabel* l : {LbVoltage, LbValue}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(QFont("Monospace"));
    }
}

// The handlers are connected before the widgets are first filled, so code that sets a widget's
// value later must block its signals where the handler must not run.
void TAnaInCfgDialog::Connect() {
    connect(SbtnOk, &TPictureButton::clicked, this, &TAnaInCfgDialog::BitBtnOKClick);
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { reject(); });
    connect(SbtnAddPt, &TPictureButton::clicked, this, &TAnaInCfgDialog::SbtnAddPtClick);
    connect(SbtnEditpt, &TPictureButton::clicked, this, &TAnaInCfgDialog::SbtnEditPtClick);
    connect(SbtnDelPt, &TPictureButton::clicked, this, &TAnaInCfgDialog::SbtnDelPtClick);
    connect(SbtnSavepoints, &TPictureButton::clicked, this, &TAnaInCfgDialog::SbtnSavepointsClick);
    connect(SbtnLoadPoints, &TPictureButton::clicked, this, &TAnaInCfgDialog::SbtnLoadPointsClick);
    // The row signal also comes for moves by keyboard and from code, not only for clicks, so the
    // delete button follows every change of row.
    connect(LBoxLinPoints, &QListWidget::currentRowChanged, this, [this] { LBoxLinPointsClick(); });
    connect(Timer1, &QTimer::timeout, this, &TAnaInCfgDialog::Timer1Timer);
    // The units appear in the texts under the graph, which ShowLinPointList() writes, so they
    // follow the typing.
    connect(EditAnaInValueUnits, &QLineEdit::textChanged, this, [this] { ShowLinPointList(); });
    for (QLineEdit* e : {EditAnaInHyst, EditAnaInMaxChange})
        connect(e, &QLineEdit::textChanged, this, [this] { ShowLinPointList(); });
    // Stored at each keystroke, so half-typed texts reach SetThreshHi() as well. The graph is
    // drawn from the stored state, hence storing comes first.
    connect(EditAnaInThreshHi, &QLineEdit::textChanged, this, [this](const QString& t) {
        SetThreshHi(t.toStdString());
        DrawLinGraph();
    });
    connect(EditAnaInThreshLo, &QLineEdit::textChanged, this, [this](const QString& t) {
        SetThreshLo(t.toStdString());
        DrawLinGraph();
    });
    // Pairs each list with the core function that takes its new index, so one handler body serves
    // all three.
    const std::pair<QComboBox*, void (*)(int)> lists[] = {
        {CboxThreshSel, SetThreshSel}, {CBoxThreshOut, SetThreshOut}, {CboxThreshWinIn, SetThreshWin}};
    for (const auto& [box, store] : lists)
        connect(box, &QComboBox::currentIndexChanged, this, [this, store = store](int item) {
            store(item);
            DrawLinGraph();
        });
    // The filter opens the touch entry when one of these edits is pressed; see eventFilter().
    for (QLineEdit* e : {EditAnaInName, EditAnaInValueUnits, EditAnaInHyst, EditAnaInMaxChange, EditAnaInThreshHi,
                         EditAnaInThreshLo})
        e->installEventFilter(this);
}

// The question's content is not used: the input to edit comes from the core's state. exec()
// returns the value given to QDialog::done(), and any result other than AnaInCfgConfirmed is
// answered as MrCancel.
Answer TAnaInCfgDialog::Ask(const Question&) {
    CentreOnWindow(this, parentWidget() ? parentWidget() : MainWindowOf(this));
    return Answer{exec() == AnaInCfgConfirmed ? AnaInCfgConfirmed : MrCancel, {}, {}};
}

// The form is filled before the base class handles the event.
void TAnaInCfgDialog::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// AnaInCfgShow() goes before the fields are read, and Fill() before ShowLinPointList(), which
// takes the units from their edit. The closing call of Timer1Timer() shows readings and graph at
// once instead of 200 ms later, and is the only refresh on opening when no live reading runs.
void TAnaInCfgDialog::FormShow() {
    AnaInCfgShow();
    Fill(AnaInCfgFields());
    ShowLinPointList();
    if (AnaInLiveReadRuns()) Timer1->start();
    // A unit without comparators gets the group disabled. Its widgets keep their contents, and
    // Read() still returns them.
    const bool comparators = AioHasComparators[static_cast<size_t>(AnaInCfg.AioCfgUnit)] != 0;
    GrBoxAnaInTreshold->setEnabled(comparators);
    AnaInCfgShown();
    Timer1Timer();
}

// The lists and edits are filled without their change handlers: those store
// into the working copy, which the filling only shows.
void TAnaInCfgDialog::Fill(const TAnaInFields& f) {
    // The blockers hold until the function ends. The edits for units, hysteresis and maximum
    // change are left out: their handler only rebuilds the point list and stores nothing.
    const QSignalBlocker blocks[] = {QSignalBlocker(CboxThreshSel),    QSignalBlocker(CboxAInFunc),
                                     QSignalBlocker(CBoxThreshOut),    QSignalBlocker(CboxThreshWinIn),
                                     QSignalBlocker(EditAnaInThreshHi), QSignalBlocker(EditAnaInThreshLo)};
    // Items go in before the index is set, since an index without a row would leave the list with
    // no selection.
    Items(CboxThreshSel, ThreshSelItems());
    CboxThreshSel->setCurrentIndex(f.threshSel);
    CboxAInFunc->clear();
    for (const std::string& name : AnaInFuncNames) CboxAInFunc->addItem(Q(name));
    CboxAInFunc->setCurrentIndex(f.func);
    // The choice of outputs depends on the unit, so this list is built anew at each opening.
    Items(CBoxThreshOut, ThreshOutItems(AnaInCfg.AioCfgUnit));
    CBoxThreshOut->setCurrentIndex(f.threshOut);
    Items(CboxThreshWinIn, WinInItems());
    CboxThreshWinIn->setCurrentIndex(f.winIn);
    EditAnaInName->setText(Q(f.name));
    EditAnaInValueUnits->setText(Q(f.units));
    EditAnaInThreshHi->setText(Q(f.threshHi));
    EditAnaInThreshLo->setText(Q(f.threshLo));
    EditAnaInHyst->setText(Q(f.hyst));
    EditAnaInMaxChange->setText(Q(f.maxChange));
    ChBoxTest->setChecked(f.test);
}

// Texts are handed over as typed, without parsing, and a list with no selection gives -1; judging
// them is left to AnaInCfgOk().
TAnaInFields TAnaInCfgDialog::Read() const {
    TAnaInFields f;
    f.name = EditAnaInName->text().toStdString();
    f.units = Units();
    f.func = CboxAInFunc->currentIndex();
    f.threshSel = CboxThreshSel->currentIndex();
    f.threshOut = CBoxThreshOut->currentIndex();
    f.winIn = CboxThreshWinIn->currentIndex();
    f.threshHi = EditAnaInThreshHi->text().toStdString();
    f.threshLo = EditAnaInThreshLo->text().toStdString();
    f.hyst = EditAnaInHyst->text().toStdString();
    f.maxChange = EditAnaInMaxChange->text().toStdString();
    f.test = ChBoxTest->isChecked();
    return f;
}

// Taken from the edit, not from the core, so the display uses new units before OK is pressed.
std::string TAnaInCfgDialog::Units() const { return EditAnaInValueUnits->text().toStdString(); }

// Rebuilds the rows from the edited input and keeps the selected row number. Signals are blocked
// inside the inner scope, so the clearing and reselecting do not run LBoxLinPointsClick() on
// passing states; it is called once afterwards for the final row.
void TAnaInCfgDialog::ShowLinPointList() {
    const TLinPoints& points = EditedInput().LinPoints;
    const int row = LBoxLinPoints->currentRow();
    const TColourSet& set = Glob.ColourSet;
    {
        const QSignalBlocker block(LBoxLinPoints);
        LBoxLinPoints->clear();
        QFont font = LBoxLinPoints->font();
        font.setBold(false);
        // Before any style is read the set is all zeros: black on black.
        const bool styled = CsValue(set, CsField::VertMnuItemsCol) != CsValue(set, CsField::VertMnuBckCol);
        for (const std::string& text : LinPointRows(points)) {
            // Giving the list to the constructor appends the item and makes the list its owner;
            // the next clear() deletes it.
            auto* item = new QListWidgetItem(Q(text), LBoxLinPoints);
            item->setFont(font);
            if (styled) item->setForeground(QtColour(CsValue(set, CsField::VertMnuItemsCol)));
        }
        if (styled) {
            QPalette p = LBoxLinPoints->palette();
            p.setColor(QPalette::Base, QtColour(CsValue(set, CsField::VertMnuBckCol)));
            p.setColor(QPalette::Highlight, QtColour(CsValue(set, CsField::VertMnuSelBckCol)));
            p.setColor(QPalette::HighlightedText, QtColour(CsValue(set, CsField::VertMnuSelCol)));
            LBoxLinPoints->setPalette(p);
        }
        // The row may be gone by now: after deleting row 4 of five, the count is 4 and nothing is
        // selected. A row of -1 means there was no selection before.
        if (row >= 0 && row < LBoxLinPoints->count()) LBoxLinPoints->setCurrentRow(row);
    }
    LBoxLinPointsClick();
    // Units typed as bar give " (bar)"; an empty edit leaves the bare brackets.
    const std::string units = " (" + Units() + ")";
    // Taking the first and last point requires a table that is not empty.
    LbValMin->setText(Q(FormatCfgReal(points.front()) + units));
    LbValmax->setText(Q(FormatCfgReal(points.back()) + units));
}

// The core decides from the points and the row, which is -1 when nothing is selected. The answer
// can change with either, so this runs after a rebuild as well as after a move.
void TAnaInCfgDialog::LBoxLinPointsClick() {
    SbtnDelPt->setEnabled(DeleteEnabledForRow(EditedInput().LinPoints, LBoxLinPoints->currentRow()));
}

// Paints the graph into a fresh pixmap from coordinates the core has already worked out in pixels
// for this width and height. Later strokes cover earlier ones: bands, grid, diagonal, the
// linearization line, then the marker of the live value.
void TAnaInCfgDialog::DrawLinGraph() {
    // Change handlers can call this before the graph's data is ready; then the old picture stays.
    if (!AnaInCfg.LinGraphReady) return;
    const int w = ImgLin->width(), h = ImgLin->height();
    const TLinGraph g = BuildLinGraph(EditedInput(), EditedRaw(), AnaInCfg.LinMaxValue, w, h);
    QPixmap picture(w, h);
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (const TGraphBand& b : g.bands) {
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(b.active ? GraphActiveBrush : GraphIdleBrush));
        // The two corners may come in either order, for example left 90 and right 40; normalized()
        // swaps them so that the width is not negative.
        p.drawRect(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)).normalized());
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (int x : g.gridX) p.drawLine(x, 0, x, h);
    for (int y : g.gridY) p.drawLine(0, y, w, y);
    p.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
    p.drawLine(g.diagonalFrom.x, g.diagonalFrom.y, g.diagonalTo.x, g.diagonalTo.y);
    p.setPen(QPen(Qt::black, 2));
    // Starts at the second point and joins it to the one before, so a line of no points or one
    // point draws nothing.
    for (size_t i = 1; i < g.polyline.size(); ++i)
        p.drawLine(g.polyline[i - 1].x, g.polyline[i - 1].y, g.polyline[i].x, g.polyline[i].y);
    p.setPen(QPen(Rgb(g.markerColour), 1));
    // The live value is a cross over the full picture with a circle where its lines meet.
    p.drawLine(0, g.marker.y, w, g.marker.y);
    p.drawLine(g.marker.x, 0, g.marker.x, h);
    p.drawEllipse(QPoint(g.marker.x, g.marker.y), TLinGraph::markerRadius, TLinGraph::markerRadius);
    // The painter has to release the pixmap before it is handed to the label.
    p.end();
    ImgLin->setPixmap(picture);
}

// Runs from the timer and once directly from FormShow(). The core's tick is made only while the
// timer is active; without live reading the texts and the graph are still shown. The tick precedes
// the reading of the texts, so they show its outcome.
void TAnaInCfgDialog::Timer1Timer() {
    if (Timer1->isActive()) AnaInCfgTimerTick();
    const TAnaInLiveTexts t = AnaInLiveTexts(Units());
    LbVoltage->setText(Q(t.voltage));
    LbValue->setText(Q(t.value));
    LabVoltageUnits->setText(Q(t.voltageUnits));
    LabValueUnits->setText(Q(t.valueUnits));
    DrawLinGraph();
}

// Common end of adding, editing, deleting and importing points. False means the table is as it
// was, so the list and the graph are left alone.
void TAnaInCfgDialog::PointsChanged(bool changed) {
    if (!changed) return;
    ShowLinPointList();
    DrawLinGraph();
}

void TAnaInCfgDialog::SbtnAddPtClick() { PointsChanged(AddLinPoint(Units())); }
// With no row selected, -1 is passed on here and in the delete below, and the core has to handle
// it.
void TAnaInCfgDialog::SbtnEditPtClick() { PointsChanged(EditLinPoint(LBoxLinPoints->currentRow(), Units())); }
void TAnaInCfgDialog::SbtnDelPtClick() { PointsChanged(DeleteLinPoint(LBoxLinPoints->currentRow())); }

// Runs a dialog made for this one choice and returns the chosen path, or an empty string when the
// user cancels.
QString TAnaInCfgDialog::ChooseFile(bool save) {
    QFileDialog dialog(this);
    dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; loading accepts only an existing one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The extension check and the question before replacing are the core's.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(Q(StrAnaInLinFiles + " (*.ylt *.YLT)"));
    dialog.setDirectory(Q(Glob.ProgDir));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// A cancelled choice is passed on as an empty name, so ExportLinTable() must accept one. The table
// itself does not change, hence no redraw.
void TAnaInCfgDialog::SbtnSavepointsClick() {
    LinTableSaveStart();
    ExportLinTable(ChooseFile(true).toStdString());
}

// Cancelling leaves the table untouched. After an import the list and graph are redrawn whatever
// its outcome, since both are rebuilt from the core's current points.
void TAnaInCfgDialog::SbtnLoadPointsClick() {
    LinTableLoadStart();
    const QString file = ChooseFile(false);
    if (file.isEmpty()) return;
    ImportLinTable(file.toStdString());
    PointsChanged(true);
}

// The core takes the fields first, and its return value becomes the dialog's result. This has to
// finish before done() calls AnaInCfgClose().
void TAnaInCfgDialog::BitBtnOKClick() { done(AnaInCfgOk(Read())); }

// Escape and the window's close button also arrive here through QDialog, so they take the same
// path as the Cancel button.
void TAnaInCfgDialog::reject() { done(AnaInCfgCancel()); }

// Both ways out pass here. The timer is stopped before the base class ends exec(), so no tick runs
// on a closed dialog.
void TAnaInCfgDialog::done(int result) {
    AnaInCfgClose();
    Timer1->stop();
    QDialog::done(result);
}

// A press on an edit offers the touch entry, with the number form for the two comparator limits
// and the text form for the rest. The edit is rewritten only when the entry returns true;
// setText() then signals the change, so a new limit is stored and drawn just like a typed one. The
// event still goes on to the edit.
bool TAnaInCfgDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            std::string text = edit->text().toStdString();
            const bool number = edit == EditAnaInThreshHi || edit == EditAnaInThreshLo;
            if (number ? TouchEditFloat(text) : TouchEditText(text)) edit->setText(Q(text));
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
