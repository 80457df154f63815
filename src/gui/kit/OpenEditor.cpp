#include "gui/kit/OpenEditor.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QWidget>

namespace tolvex {

bool CommitOpenEditor(QWidget* inWindow) {
    if (!inWindow) return false;
    // The window keeps its focus child while another window is active, so
    // this also finds an editor in a dialog that is not in front.
    for (QWidget* w = inWindow->window()->focusWidget(); w; w = w->parentWidget()) {
        QWidget* viewport = w->parentWidget();
        auto* view = qobject_cast<QAbstractItemView*>(viewport ? viewport->parentWidget() : nullptr);
        if (!view || view->viewport() != viewport) continue;
        // The editor of the current cell (no form places widgets of its own
        // in a grid's cells).
        const QModelIndex cell = view->currentIndex();
        if (view->indexWidget(cell) != w) return false;
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(cell);
        if (!delegate) return false;
        emit delegate->commitData(w);
        emit delegate->closeEditor(w, QAbstractItemDelegate::SubmitModelCache);
        return true;
    }
    return false;
}

}  // namespace tolvex
