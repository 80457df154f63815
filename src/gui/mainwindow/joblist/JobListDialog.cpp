/*
 * Runs two modal dialogs, one for the whole job list and one for a single job, each answering a
 * question registered under its name with the operator. A question lands in Ask, which fills the
 * widgets, runs exec() and returns the result code alone. The list dialog keeps no jobs in itself:
 * its commands work on shared state, and FillGrid then reads the rows again. The job dialog is
 * filled from JobDialogShown and hands its fields to TakeJobValues, which decides whether it may
 * close. JobListDialogShow must run before the grid is filled, and JobListDialogClose belongs to
 * the list's done.
 */
#include "gui/mainwindow/joblist/JobListDialog.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "mainwindow/jobfiles/JobListEdit.h"

namespace tolvex {
namespace {

// The table gets kGridRows - 1 = 63 job rows. Its heading is not one of them, so table row 0 is
// job 1.
constexpr int kGridRows = 64;
// Starting widths in pixels. From column 1 on they are also minimums that Ask may widen; the 370
// of column 0 gives way to stretching there.
constexpr int kWidths[JobGridColumns] = {370, 45, 110, 105, 75};

// A button with its picture and caption named after it ("SbtnOk": "ImgOk",
// "LabOk").
TPictureButton* Button(QWidget* parent, const char* name, const char* caption) {
    // Cuts off the first four letters, so a name must begin with a prefix of that length:
    // "SbtnCancel" gives "ImgCancel" and "LabCancel".
    auto* b = new TPictureButton(name, QString::fromUtf8(caption), parent);
    const QString part = QString(name).mid(4);
    b->NameParts("Img" + part, "Lab" + part);
    b->setFixedSize(88, 33);
    return b;
}

// The list's small buttons show their pictures; their words are hints.
TPictureButton* IconButton(QWidget* parent, const char* name, const char* picture, const char* hint) {
    // The picture's name is passed in because it need not match the button's: "SbtnSavejob" shows
    // "ImgSaveJob". The caption stays empty, and its part is named after the whole button,
    // "SbtnSavejobLab".
    auto* b = new TPictureButton(name, {}, parent);
    b->NameParts(picture, QString(name) + "Lab");
    b->setToolTip(QString::fromUtf8(hint));
    b->setFixedSize(33, 33);
    return b;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TJobListdialog::TJobListdialog(QWidget* owner) : QDialog(owner) {
    setObjectName("JobListdialog");
    setWindowTitle("Job list");
    StrGridJobList = new QTableWidget(kGridRows - 1, JobGridColumns, this);
    StrGridJobList->setObjectName("StrGridJobList");
    StrGridJobList->verticalHeader()->hide();
    StrGridJobList->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGridJobList->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGridJobList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < JobGridColumns; ++c) StrGridJobList->setColumnWidth(c, kWidths[c]);
    // Key presses go to the focused table first, so the dialog has to filter them to get Enter and
    // Esc.
    StrGridJobList->installEventFilter(this);
    // Table rows count from 0 and jobs from 1, so a double click on row 4 edits job 5. The grid is
    // read again whatever came of the edit.
    connect(StrGridJobList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        EditJobCommand(row + 1, true);
        FillGrid();
    });
    ChBoxFullPath = new QCheckBox("Zobrazovat celou cestu k souborům", this);
    ChBoxFullPath->setObjectName("ChBoxFullPath");
    // Also runs when Ask sets the box to a different state; it then writes the same value back to
    // JobListEdit.FullPath.
    connect(ChBoxFullPath, &QCheckBox::toggled, this, [this](bool on) {
        JobListEdit.FullPath = on;
        FillGrid();
    });
    SbtnAddjob = IconButton(this, "SbtnAddjob", "ImgAddjob", "Přidat");
    SbtnEditJob = IconButton(this, "SbtnEditJob", "ImgEditJob", "Upravit");
    SbtnDelJob = IconButton(this, "SbtnDelJob", "ImgDelJob", "Smazat");
    SbtnLoadJob = IconButton(this, "SbtnLoadJob", "ImgLoadJob", "Načíst");
    SbtnSavejob = IconButton(this, "SbtnSavejob", "ImgSaveJob", "Uložit");
    SbtnOk = Button(this, "SbtnOk", "OK");
    SbtnCancel = Button(this, "SbtnCancel", "Zrušit");
    connect(SbtnAddjob, &TPictureButton::clicked, this, [this] {
        AddJobCommand();
        FillGrid();
    });
    connect(SbtnEditJob, &TPictureButton::clicked, this, [this] {
        // currentRow() is -1 when no row is current, so the command then gets 0. The blank rows
        // can be current too, which gives a number past the last job.
        EditJobCommand(StrGridJobList->currentRow() + 1);
        FillGrid();
    });
    connect(SbtnDelJob, &TPictureButton::clicked, this, [this] {
        DeleteJob(StrGridJobList->currentRow() + 1);
        FillGrid();
    });
    connect(SbtnLoadJob, &TPictureButton::clicked, this, [this] {
        LoadJobListCommand();
        FillGrid();
    });
    // Saving is the one list command here that does not fill the grid again.
    connect(SbtnSavejob, &TPictureButton::clicked, this, [] { SaveJobListCommand(); });
    // JobListDialogOk has to come before done, because done calls JobListDialogClose before it
    // ends the dialog. Cancel keeps the same order.
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        JobListDialogOk();
        done(MrOk);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        JobListDialogCancel();
        done(MrCancel);
    });
    // The list with its commands on the panel, OK and Cancel below it.
    auto* panel = new QWidget(this);
    panel->setObjectName("PanelJobList");
    auto* commands = new QHBoxLayout;
    for (TPictureButton* b : {SbtnAddjob, SbtnEditJob, SbtnDelJob, SbtnLoadJob, SbtnSavejob}) commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(ChBoxFullPath);
    auto* inside = new QVBoxLayout(panel);
    inside->addWidget(StrGridJobList);
    inside->addLayout(commands);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SbtnOk);
    buttons->addWidget(SbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    resize(760, 560);
    // The handler holds this, so it may stay registered no longer than the dialog lives; the
    // destructor replaces it with null.
    GuiOperator().RegisterAsk(JobListDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TJobListdialog::~TJobListdialog() { GuiOperator().RegisterAsk(JobListDialogName, nullptr); }

// Shows the list modally and returns when exec() ends. The question's own content is not used, as
// the rows, the headings and the path setting come from shared state.
Answer TJobListdialog::Ask(const Question&) {
    JobListDialogShow();
    QStringList headers;
    for (const std::string& h : JobGridHeader()) headers << Q(h);
    // The labels are set before the widths, since sectionSizeHint below measures the headings as
    // they stand.
    StrGridJobList->setHorizontalHeaderLabels(headers);
    // Each heading whole, whatever the language file makes of it; the job's
    // name takes what the others leave of the list's width.
    QHeaderView* header = StrGridJobList->horizontalHeader();
    // Takes the wider of the fixed width and the heading: column 1 stays at 45 for a heading that
    // needs 40 and grows to 60 for one that needs 60.
    for (int c = 1; c < JobGridColumns; ++c)
        StrGridJobList->setColumnWidth(c, std::max(kWidths[c], header->sectionSizeHint(c)));
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // This sends toggled, and so fills the grid, just when the state changes. The FillGrid that
    // follows covers the case where it does not.
    ChBoxFullPath->setChecked(JobListEdit.FullPath);
    FillGrid();
    CentreOnWindow(this, MainWindowOf(this));
    return Answer{exec(), {}, {}};
}

// Writes every cell anew from JobGridRows, so it can follow any command without knowing what
// changed.
void TJobListdialog::FillGrid() {
    // The row count is set on each call: 10 jobs give 63 rows, 70 jobs give 70, and deleting ten
    // of those brings it back to 63.
    const std::vector<JobGridRow> rows = JobGridRows();
    // More jobs than the grid's rows get rows of their own.
    StrGridJobList->setRowCount(std::max(kGridRows - 1, static_cast<int>(rows.size())));
    for (int r = 0; r < StrGridJobList->rowCount(); ++r)
        for (int c = 0; c < JobGridColumns; ++c) {
            // Rows past the last job get empty text, which wipes what a deleted job left there.
            // The size test also keeps the index inside rows.
            const QString text = r < static_cast<int>(rows.size()) ? Q(rows[static_cast<size_t>(r)][c]) : QString();
            // The table owns its items, and setItem deletes the one it replaces, so refilling does
            // not pile them up.
            StrGridJobList->setItem(r, c, new QTableWidgetItem(text));
        }
}

// QDialog ends through done on its own paths as well, such as reject(), so closing the list's
// state here covers those besides the two buttons.
void TJobListdialog::done(int result) {
    JobListDialogClose();
    QDialog::done(result);
}

// Enter takes the list, Esc leaves it as it was.
void TJobListdialog::keyPressEvent(QKeyEvent* event) {
    // Both keys go through the buttons' Click(), so what a key does is written once, in the
    // clicked handlers.
    const int key = CoreKey(event);
    if (key == KeyEnter)
        SbtnOk->Click();
    else if (key == KeyEscape)
        SbtnCancel->Click();
    else
        QDialog::keyPressEvent(event);
}

// Takes Enter and Esc from the grid before the table handles them; other keys, such as the arrows,
// still move the selection.
bool TJobListdialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = CoreKey(static_cast<QKeyEvent*>(event));
        if (key == KeyEnter || key == KeyEscape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            // True ends the event here. Passed on, the same key press would also reach the table.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TNewJobDialog::TNewJobDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("NewJobDialog");
    setWindowTitle("Nastavení jobu");
    EditJobFile = new QLineEdit(this);
    EditJobFile->setObjectName("EditJobFile");
    SbtnPickFile = IconButton(this, "SbtnPickFile", "ImgPickFile", "...");
    CboxJobPlc = new QComboBox(this);
    CboxJobPlc->setObjectName("CboxJobPlc");
    EditJobCycles = new QLineEdit(this);
    EditJobCycles->setObjectName("EditJobCycles");
    ChBoxFirstTc = new QCheckBox("Provést první výměnu", this);
    ChBoxFirstTc->setObjectName("ChBoxFirstTc");
    ChBoxByOneTool = new QCheckBox("Vše jedním nástrojem", this);
    ChBoxByOneTool->setObjectName("ChBoxByOneTool");
    ChBoxShowNotes = new QCheckBox("Zobrazovat pozn. souboru (pokud jsou)", this);
    ChBoxShowNotes->setObjectName("ChBoxShowNotes");
    SbtnOk = Button(this, "SbtnOk", "OK");
    SbtnCancel = Button(this, "SbtnCancel", "Zrušit");
    // The picker gets the present text. An empty result leaves the field as it was.
    connect(SbtnPickFile, &TPictureButton::clicked, this, [this] {
        const std::string file = PickJobFile(EditJobFile->text().toStdString());
        if (!file.empty()) EditJobFile->setText(Q(file));
    });
    // The file field is open for the first entry (index 0) and for no entry (-1). From index 1 on
    // a PLC event is chosen, and the field is disabled but keeps its text.
    connect(CboxJobPlc, &QComboBox::currentIndexChanged, this,
            [this](int index) { EditJobFile->setEnabled(index <= 0); });
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { TakeOk(); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(MrCancel); });
    // Lets eventFilter catch a press on the cycle field before the line edit does.
    EditJobCycles->installEventFilter(this);
    auto* panel = new QWidget(this);
    panel->setObjectName("panelNewjob");
    auto* grid = new QGridLayout(panel);
    auto label = [panel](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromUtf8(caption), panel);
        l->setObjectName(name);
        return l;
    };
    grid->addWidget(label("LabNewjobFile", "Soubor"), 0, 0);
    grid->addWidget(EditJobFile, 0, 1);
    grid->addWidget(SbtnPickFile, 0, 2);
    grid->addWidget(label("LabNewJobPlc", "PLC událost"), 1, 0);
    grid->addWidget(CboxJobPlc, 1, 1, 1, 2);
    grid->addWidget(label("LabCyclesCount", "Počet provedení"), 2, 0);
    grid->addWidget(EditJobCycles, 2, 1);
    grid->addWidget(ChBoxFirstTc, 3, 1);
    grid->addWidget(ChBoxByOneTool, 4, 1);
    grid->addWidget(ChBoxShowNotes, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SbtnOk);
    buttons->addWidget(SbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    resize(560, 260);
    GuiOperator().RegisterAsk(NewJobDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TNewJobDialog::~TNewJobDialog() { GuiOperator().RegisterAsk(NewJobDialogName, nullptr); }

// Fills the fields from JobDialogShown, which must be set up before the question is asked. The
// dialog object is used again for later questions, so each field is set anew.
Answer TNewJobDialog::Ask(const Question&) {
    const JobDialogSetup& s = JobDialogShown;
    EditJobFile->setText(Q(s.file));
    // Clearing and filling the box changes its index, which would run the handler that enables the
    // file field. The setup's fileEnabled decides that below instead.
    CboxJobPlc->blockSignals(true);
    CboxJobPlc->clear();
    for (const std::string& e : s.events) CboxJobPlc->addItem(Q(e));
    CboxJobPlc->setCurrentIndex(s.eventIndex);
    CboxJobPlc->blockSignals(false);
    CboxJobPlc->setEnabled(s.eventsEnabled);
    EditJobFile->setEnabled(s.fileEnabled);
    EditJobCycles->setText(Q(s.cycles));
    ChBoxFirstTc->setChecked(s.firstTc);
    ChBoxByOneTool->setChecked(s.byOneTool);
    ChBoxShowNotes->setChecked(s.showNotes);
    // One flag governs both tool boxes, while the notes box stays as it is.
    ChBoxFirstTc->setEnabled(s.toolBoxesEnabled);
    ChBoxByOneTool->setEnabled(s.toolBoxesEnabled);
    CentreOnWindow(this, MainWindowOf(this));
    return Answer{exec(), {}, {}};
}

// Shared by the OK button and Enter. Collects the fields as they stand, the cycle count still as
// text, and leaves the judgement to TakeJobValues.
void TNewJobDialog::TakeOk() {
    JobDialogInput in;
    in.file = EditJobFile->text().toStdString();
    // This is -1 when no entry is selected.
    in.eventIndex = CboxJobPlc->currentIndex();
    in.cycles = EditJobCycles->text().toStdString();
    in.firstTc = ChBoxFirstTc->isChecked();
    in.byOneTool = ChBoxByOneTool->isChecked();
    in.showNotes = ChBoxShowNotes->isChecked();
    // A refused value keeps the dialog open for a correction.
    if (TakeJobValues(in)) done(MrOk);
}

// Esc is handled here so that the dialog ends with MrCancel; QDialog's own handling would reject
// with Qt's result code.
void TNewJobDialog::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    if (key == KeyEnter)
        TakeOk();
    else if (key == KeyEscape)
        done(MrCancel);
    else
        QDialog::keyPressEvent(event);
}

// On a touch panel, a press on the cycle field opens the number keypad in place of the text
// cursor. Without Glob.TouchPanel the press goes on to the line edit.
bool TNewJobDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditJobCycles && event->type() == QEvent::MouseButtonPress && Glob.TouchPanel) {
        const Answer a = AskNumber("Počet provedení", EditJobCycles->text().toStdString());
        // Any answer other than OK keeps the old count. An accepted text passes through
        // CycleKeypadText before it is shown.
        if (a.result == MrOk) EditJobCycles->setText(Q(CycleKeypadText(a.text)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
