/*
 * Answers the core's two file questions through one modal Qt dialog routine. The question's items
 * carry the folder, the filter text and the filter's number, in that order; the answer returns the
 * picked path and the number of the filter in use, so the core can tell which type was chosen.
 */
#include "gui/mainwindow/JobFileDialog.h"

#include <QFileDialog>
#include <QStringList>
#include <cstdlib>

#include "gui/kit/QtOperator.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"

namespace tolvex {
namespace {

Answer AskFile(const Question& q, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(nullptr, QString::fromStdString(q.text));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A save keeps the name as typed: the core adds the extension and
    // refuses a wrong one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QString folder = q.items.size() > 0 ? QString::fromStdString(q.items[0]) : QString();
    const QStringList filters = QtNameFilters(q.items.size() > 1 ? q.items[1] : std::string());
    // Filters are numbered from 1; a question without a number means the first.
    const int index = q.items.size() > 2 ? std::atoi(q.items[2].c_str()) : 1;
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (index >= 1 && index <= filters.size()) dialog.selectNameFilter(filters[index - 1]);
    }
    if (!q.value.empty()) dialog.selectFile(QString::fromStdString(q.value));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return Answer{MrCancel, {}, {}};
    // indexOf gives -1 for an unknown filter, which becomes 0 and falls back to the number asked
    // for; the second filter, at position 1, gives 2.
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return Answer{MrOk, dialog.selectedFiles().front().toStdString(), {std::to_string(chosen > 0 ? chosen : index)}};
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Captions and masks alternate, and a last caption without a mask is dropped. "Jobs|*.nc"
    // becomes "Jobs (*.nc *.NC)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        // Names on Linux keep their case: a mask takes both cases, as the
        // files' own system did.
        QStringList masks;
        for (const QString& mask : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            masks << mask.toLower();
            // A mask without letters, such as *.*, is the same in both cases and goes in once.
            if (mask.toUpper() != mask.toLower()) masks << mask.toUpper();
        }
        // Qt reads the masks from the last parentheses of the name.
        filters << parts[i] + " (" + masks.join(' ') + ")";
    }
    return filters;
}

// Both lambdas capture nothing, so no object has to outlive the registration.
void RegisterJobFileDialogs() {
    GuiOperator().RegisterAsk(OpenDialogName, [](const Question& q) { return AskFile(q, QFileDialog::AcceptOpen); });
    GuiOperator().RegisterAsk(SaveDialogName, [](const Question& q) { return AskFile(q, QFileDialog::AcceptSave); });
}

void UnregisterJobFileDialogs() {
    GuiOperator().RegisterAsk(OpenDialogName, nullptr);
    GuiOperator().RegisterAsk(SaveDialogName, nullptr);
}

}  // namespace tolvex
