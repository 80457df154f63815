// The per-unit sub-pages grey out what an absent unit cannot do each time
// they are shown; the MPG and independent-Z pages follow their check box.
#include <QAbstractButton>
#include <QEvent>

#include "gui/kit/StyleAppliers.h"
#include "settings/actions/SubPageRules.h"
#include "gui/settings/ConfigDialogActions.h"
#include "gui/settings/YarvilConfigDialog.h"

namespace tolvex {
namespace {

void ShowSubPage(TYarvilConfigDialog* dialog, const std::string& sheet) {
    TSubPageView view;
    if (!SubPageShow(sheet, dialog->ReadControls(), view)) return;
    for (const auto& [name, on] : view.enabled) SetEnabled(dialog, name, on);
    for (const auto& [name, colour] : view.gridColours)
        if (auto* grid = FindAs<QTableWidget>(dialog, name)) {
            QPalette p = grid->palette();
            p.setColor(QPalette::Text, QtColour(static_cast<int32_t>(colour)));
            grid->setPalette(p);
        }
}

class TShowFilter : public QObject {
public:
    TShowFilter(TYarvilConfigDialog* dialog, std::string sheet) : QObject(dialog), dialog_(dialog), sheet_(std::move(sheet)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ShowSubPage(dialog_, sheet_);
        return false;
    }

private:
    TYarvilConfigDialog* dialog_;
    std::string sheet_;
};

}  // namespace

void InstallSubPageRules(TYarvilConfigDialog* dialog) {
    for (const std::string& sheet : SubPageSheets())
        if (QWidget* w = dialog->findChild<QWidget*>(QString::fromStdString(sheet)))
            w->installEventFilter(new TShowFilter(dialog, sheet));
    const std::pair<const char*, const char*> boxes[] = {{"ChBoxUseMpg", "TabSheetMpg"},
                                                         {"ChBoxIndepZUse", "TabSheetNezavZbasic"}};
    for (const auto& [box, sheet] : boxes)
        if (auto* b = FindAs<QAbstractButton>(dialog, box))
            QObject::connect(b, &QAbstractButton::clicked, dialog, [dialog, s = std::string(sheet)] { ShowSubPage(dialog, s); });
}

void SubPagesOpened(TYarvilConfigDialog* dialog) {
    for (const std::string& sheet : SubPagesRunAtOpening()) ShowSubPage(dialog, sheet);
    // A sub-page already in view at the opening shows no new page.
    for (const std::string& sheet : SubPageSheets()) {
        const QWidget* w = dialog->findChild<QWidget*>(QString::fromStdString(sheet));
        if (w && w->isVisibleTo(dialog)) ShowSubPage(dialog, sheet);
    }
}

}  // namespace tolvex
