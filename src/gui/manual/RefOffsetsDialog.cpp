/*
 * Shows the work offsets in an editable grid and hands the whole grid back on OK. Each showing
 * opens the logic, fixes the mode from Glob.RefoffsetsUse and fills the grid from WorkOffsetRows;
 * OK returns the texts under that same mode. Edits live only in the grid until then, and done
 * closes the logic before the form.
 */
#include "gui/manual/RefOffsetsDialog.h"

#include <QHeaderView>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "manual/WorkOffsetDialogs.h"

namespace tolvex {

namespace {

// The order must match the columns of OffsetRow, since the cells are copied by index both ways.
// Column 0 has no heading and holds the row's own label.
constexpr const char* kHeaders[6] = {"", "X", "Y", "Z", "A", "Pozn."};

}  // namespace

TRefOffsetsDialog::TRefOffsetsDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("RefOffsetsDialog");
    setWindowTitle("Tabulka referenčních bodů");
    setFixedSize(600, 420);
    StrGridOffsets = new QTableWidget(0, 6, this);
    StrGridOffsets->setObjectName("StrGridOffsets");
    StrGridOffsets->setGeometry(8, 8, 584, 340);
    StrGridOffsets->verticalHeader()->hide();
    StrGridOffsets->verticalHeader()->setDefaultSectionSize(24);
    StrGridOffsets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Five columns of 60 and a note column of 250 make 550, which leaves room in the 584 wide grid
    // for the permanent scroll bar.
    for (int c = 0; c < 6; ++c) StrGridOffsets->setColumnWidth(c, c == 5 ? 250 : 60);
    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnOk->setGeometry(360, 360, 110, 48);
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    SbtnCancel->setGeometry(482, 360, 110, 48);
    connect(SbtnOk, &TPictureButton::clicked, this, [this] {
        std::vector<OffsetRow> rows(static_cast<size_t>(StrGridOffsets->rowCount()));
        for (int r = 0; r < StrGridOffsets->rowCount(); ++r)
            for (int c = 0; c < 6; ++c) {
                const QTableWidgetItem* item = StrGridOffsets->item(r, c);
                // A cell without an item gives a null pointer and is taken as an empty text.
                rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = item ? item->text().toStdString() : std::string();
            }
        // The rows are handed over before done, which closes the logic.
        TakeWorkOffsetRows(mode_, rows);
        done(MrOk);
    });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] {
        WorkOffsetsCancel();
        done(MrCancel);
    });
    GuiOperator().RegisterAsk(RefOffsetsDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TRefOffsetsDialog::~TRefOffsetsDialog() { GuiOperator().RegisterAsk(RefOffsetsDialogName, nullptr); }

Answer TRefOffsetsDialog::Ask(const Question&) { return Answer{exec() == MrOk ? MrOk : MrCancel, {}}; }

void TRefOffsetsDialog::showEvent(QShowEvent* event) {
    WorkOffsetsOpen();
    // Kept for the whole showing, so OK writes to the set that was loaded even if the global value
    // changes meanwhile.
    mode_ = Glob.RefoffsetsUse;
    const std::vector<OffsetRow> rows = WorkOffsetRows(mode_);
    // Clearing deletes the old items and the headings too, which is why the headings are set again
    // on each showing.
    StrGridOffsets->clear();
    StrGridOffsets->setRowCount(static_cast<int>(rows.size()));
    for (int c = 0; c < 6; ++c) StrGridOffsets->setHorizontalHeaderItem(c, new QTableWidgetItem(kHeaders[c]));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            // The row label is read-only, but OK still returns it with the rest of the row.
            if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            StrGridOffsets->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    CentreOnWindow(this, FormByName("TMainForm"));
    QDialog::showEvent(event);
}

void TRefOffsetsDialog::done(int result) {
    WorkOffsetsClose();
    QDialog::done(result);
}

}  // namespace tolvex
