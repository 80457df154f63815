/*
 * Holds two modal dialogs, the job list and the settings of a single job, each answering a named
 * question of the operator. A dialog is built once and reused: every Ask loads the widgets from
 * the shared job data, runs exec() and returns its result. The list dialog keeps no jobs itself;
 * its buttons call the job commands and FillGrid then reads the rows anew. The job dialog gathers
 * its fields in TakeOk and closes with OK only if TakeJobValues accepts them.
 */
#include "ui/main/joblist/forms/JobListDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/forms/QtOperator.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/forms/FormKeys.h"
#include "dialogs/forms/FormPlace.h"
#include "lang/forms/FormStyle.h"
#include "ui/main/joblist/JobListEdit.h"

namespace tolvex {
namespace {

// The table starts with one row less, 63. Its rows count from 0 while the job commands are given
// row + 1.
constexpr int kGridRows = 64;
// Widths in pixels, 705 in all, which fits the dialog's 760. If JobGridColumns grows, the added
// columns get width 0 until a value is entered here.
constexpr int kWidths[JobGridColumns] = {370, 45, 110, 105, 75};

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    // A QDialog would otherwise let Enter press a button by itself; the dialogs handle Enter in
    // keyPressEvent.
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    return l;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TJobListdialog::TJobListdialog(QWidget* owner) : QDialog(owner) {
    setObjectName("JobListdialog");
    setWindowTitle("Job list");
    StrGridJobs = new QTableWidget(kGridRows - 1, JobGridColumns, this);
    StrGridJobs->setObjectName("StrGridJobs");
    StrGridJobs->verticalHeader()->hide();
    StrGridJobs->setSelectionBehavior(QAbstractItemView::SelectRows);
    StrGridJobs->setSelectionMode(QAbstractItemView::SingleSelection);
    StrGridJobs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < JobGridColumns; ++c) StrGridJobs->setColumnWidth(c, kWidths[c]);
    // The table receives keys before the dialog does while it has the focus, so Enter and Esc are
    // caught by eventFilter.
    StrGridJobs->installEventFilter(this);
    connect(StrGridJobs, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        EditJobCommand(row + 1, true);
        FillGrid();
    });
    ChBoxFullPath = new QCheckBox("Zobrazovat celou cestu k souborům", this);
    ChBoxFullPath->setObjectName("ChBoxFullPath");
    connect(ChBoxFullPath, &QCheckBox::toggled, this, [this](bool on) {
        JobListEdit.FullPath = on;
        FillGrid();
    });
    SbtnAddjob = Button(this, "SbtnAddjob", "Přidat");
    SbtnEditJob = Button(this, "SbtnEditJob", "Upravit");
    SbtnDelJob = Button(this, "SbtnDelJob", "Smazat");
    SbtnLoadJob = Button(this, "SbtnLoadJob", "Načíst");
    SbtnSavejob = Button(this, "SbtnSavejob", "Uložit");
    SbtnOk = Button(this, "SbtnOk", "OK");
    SbtnCancel = Button(this, "SbtnCancel", "Zrušit");
    connect(SbtnAddjob, &QPushButton::clicked, this, [this] {
        AddJobCommand();
        FillGrid();
    });
    connect(SbtnEditJob, &QPushButton::clicked, this, [this] {
        // Without a current row currentRow() is -1 and the command gets 0; the fifth row, index 4,
        // gives 5. Deleting below counts the same way.
        EditJobCommand(StrGridJobs->currentRow() + 1);
        FillGrid();
    });
    connect(SbtnDelJob, &QPushButton::clicked, this, [this] {
        DeleteJob(StrGridJobs->currentRow() + 1);
        FillGrid();
    });
    connect(SbtnLoadJob, &QPushButton::clicked, this, [this] {
        LoadJobListCommand();
        FillGrid();
    });
    connect(SbtnSavejob, &QPushButton::clicked, this, [] { SaveJobListCommand(); });
    connect(SbtnOk, &QPushButton::clicked, this, [this] {
        // The list is taken before done(), which calls JobListDialogClose. Cancel keeps the same
        // order with its own command.
        JobListDialogOk();
        done(MrOk);
    });
    connect(SbtnCancel, &QPushButton::clicked, this, [this] {
        JobListDialogCancel();
        done(MrCancel);
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SbtnAddjob, SbtnEditJob, SbtnDelJob, SbtnLoadJob, SbtnSavejob}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(SbtnOk);
    buttons->addWidget(SbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StrGridJobs);
    layout->addWidget(ChBoxFullPath);
    layout->addLayout(buttons);
    resize(760, 560);
    GuiOperator().RegisterAsk(JobListDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TJobListdialog::~TJobListdialog() { GuiOperator().RegisterAsk(JobListDialogName, nullptr); }

// Runs for every opening, so header texts, path setting and rows are read afresh each time.
// JobListDialogShow comes before all of these reads. exec() returns only when done() has been
// called, with MrOk or MrCancel from the two closing buttons.
Answer TJobListdialog::Ask(const Question&) {
    JobListDialogShow();
    QStringList headers;
    for (const std::string& h : JobGridHeader()) headers << Q(h);
    StrGridJobs->setHorizontalHeaderLabels(headers);
    // If this changes the box, toggled fires and fills the grid at once; the FillGrid below covers
    // the case where it does not change.
    ChBoxFullPath->setChecked(JobListEdit.FullPath);
    FillGrid();
    CentreOnWindow(this, MainWindowOf(this));
    return Answer{exec(), {}, {}};
}

void TJobListdialog::FillGrid() {
    const std::vector<JobGridRow> rows = JobGridRows();
    // More jobs than the grid's rows get rows of their own.
    StrGridJobs->setRowCount(std::max(kGridRows - 1, static_cast<int>(rows.size())));
    for (int r = 0; r < StrGridJobs->rowCount(); ++r)
        for (int c = 0; c < JobGridColumns; ++c) {
            // Rows past the last job get empty text, which wipes what a longer list left there,
            // for instance after a deletion.
            const QString text = r < static_cast<int>(rows.size()) ? Q(rows[static_cast<size_t>(r)][c]) : QString();
            // The table owns its items and deletes the one that this replaces.
            StrGridJobs->setItem(r, c, new QTableWidgetItem(text));
        }
}

// Qt's own ways of closing, such as the window's close box, also end here through reject(), so
// JobListDialogClose runs for them too and not just for the two buttons.
void TJobListdialog::done(int result) {
    JobListDialogClose();
    QDialog::done(result);
}

// Enter takes the list, Esc leaves it as it was.
void TJobListdialog::keyPressEvent(QKeyEvent* event) {
    // Both keys go through the buttons, so JobListDialogOk or JobListDialogCancel runs before the
    // dialog closes. QDialog's own handling of Esc would skip the cancel command.
    const int key = CoreKey(event);
    if (key == KeyEnter)
        SbtnOk->click();
    else if (key == KeyEscape)
        SbtnCancel->click();
    else
        QDialog::keyPressEvent(event);
}

bool TJobListdialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = CoreKey(static_cast<QKeyEvent*>(event));
        if (key == KeyEnter || key == KeyEscape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            // Stops the key here, so that the table does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TNewJobDialog::TNewJobDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("NewJobDialog");
    setWindowTitle("Nastavení jobu");
    EditFile = new QLineEdit(this);
    EditFile->setObjectName("EditFile");
    BtnFile = Button(this, "BtnFile", "...");
    CBoxPlcEvent = new QComboBox(this);
    CBoxPlcEvent->setObjectName("CBoxPlcEvent");
    EditCycles = new QLineEdit(this);
    EditCycles->setObjectName("EditCycles");
    ChBoxFirstTc = new QCheckBox("Provést první výměnu", this);
    ChBoxFirstTc->setObjectName("ChBoxFirstTc");
    ChBoxByOneTool = new QCheckBox("Vše jedním nástrojem", this);
    ChBoxByOneTool->setObjectName("ChBoxByOneTool");
    ChBoxShowNotes = new QCheckBox("Zobrazovat pozn. souboru (pokud jsou)", this);
    ChBoxShowNotes->setObjectName("ChBoxShowNotes");
    SbtnOk = Button(this, "SbtnOk", "OK");
    SbtnCancel = Button(this, "SbtnCancel", "Zrušit");
    connect(BtnFile, &QPushButton::clicked, this, [this] {
        const std::string file = PickJobFile(EditFile->text().toStdString());
        // An empty result leaves the file name as it was.
        if (!file.empty()) EditFile->setText(Q(file));
    });
    // Index 0, or -1 for no entry, leaves the file editable; from index 1 on an event is chosen
    // and the file field is locked.
    connect(CBoxPlcEvent, &QComboBox::currentIndexChanged, this,
            [this](int index) { EditFile->setEnabled(index <= 0); });
    connect(SbtnOk, &QPushButton::clicked, this, [this] { TakeOk(); });
    connect(SbtnCancel, &QPushButton::clicked, this, [this] { done(MrCancel); });
    EditCycles->installEventFilter(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(this, "LabNewjobFile", "Soubor"), 0, 0);
    grid->addWidget(EditFile, 0, 1);
    grid->addWidget(BtnFile, 0, 2);
    grid->addWidget(Label(this, "LabNewJobPlc", "PLC událost"), 1, 0);
    grid->addWidget(CBoxPlcEvent, 1, 1, 1, 2);
    grid->addWidget(Label(this, "LabCyclesCount", "Počet provedení"), 2, 0);
    grid->addWidget(EditCycles, 2, 1);
    grid->addWidget(ChBoxFirstTc, 3, 1);
    grid->addWidget(ChBoxByOneTool, 4, 1);
    grid->addWidget(ChBoxShowNotes, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SbtnOk);
    buttons->addWidget(SbtnCancel);
    grid->addLayout(buttons, 6, 0, 1, 3);
    resize(560, 260);
    GuiOperator().RegisterAsk(NewJobDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TNewJobDialog::~TNewJobDialog() { GuiOperator().RegisterAsk(NewJobDialogName, nullptr); }

Answer TNewJobDialog::Ask(const Question&) {
    // Refers to the shared setup, which has to be filled before the question is asked.
    const JobDialogSetup& s = JobDialogShown;
    EditFile->setText(Q(s.file));
    // Clearing and refilling the box moves its current index, and the handler would switch the
    // file field each time. With the signals blocked, s.fileEnabled alone decides how that field
    // starts.
    CBoxPlcEvent->blockSignals(true);
    CBoxPlcEvent->clear();
    for (const std::string& e : s.events) CBoxPlcEvent->addItem(Q(e));
    CBoxPlcEvent->setCurrentIndex(s.eventIndex);
    CBoxPlcEvent->blockSignals(false);
    CBoxPlcEvent->setEnabled(s.eventsEnabled);
    EditFile->setEnabled(s.fileEnabled);
    EditCycles->setText(Q(s.cycles));
    ChBoxFirstTc->setChecked(s.firstTc);
    ChBoxByOneTool->setChecked(s.byOneTool);
    ChBoxShowNotes->setChecked(s.showNotes);
    ChBoxFirstTc->setEnabled(s.toolBoxesEnabled);
    ChBoxByOneTool->setEnabled(s.toolBoxesEnabled);
    CentreOnWindow(this, MainWindowOf(this));
    return Answer{exec(), {}, {}};
}

// Used by both the OK button and Enter, so the two check the values in the same way.
void TNewJobDialog::TakeOk() {
    JobDialogInput in;
    in.file = EditFile->text().toStdString();
    in.eventIndex = CBoxPlcEvent->currentIndex();
    in.cycles = EditCycles->text().toStdString();
    in.firstTc = ChBoxFirstTc->isChecked();
    in.byOneTool = ChBoxByOneTool->isChecked();
    in.showNotes = ChBoxShowNotes->isChecked();
    // A refused value keeps the dialog open for a correction.
    if (TakeJobValues(in)) done(MrOk);
}

// Esc closes without calling TakeJobValues, so what was entered is dropped.
void TNewJobDialog::keyPressEvent(QKeyEvent* event) {
    const int key = CoreKey(event);
    if (key == KeyEnter)
        TakeOk();
    else if (key == KeyEscape)
        done(MrCancel);
    else
        QDialog::keyPressEvent(event);
}

bool TNewJobDialog::eventFilter(QObject* watched, QEvent* event) {
    // On a touch panel a press on the cycle count opens the number keypad in place of the text
    // cursor. The press is swallowed even when the keypad is cancelled, and then the old count
    // stays. Without a touch panel the field is typed into as usual.
    if (watched == EditCycles && event->type() == QEvent::MouseButtonPress && Glob.TouchPanel) {
        const Answer a = AskNumber("Počet provedení", EditCycles->text().toStdString());
        if (a.result == MrOk) EditCycles->setText(Q(CycleKeypadText(a.text)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
