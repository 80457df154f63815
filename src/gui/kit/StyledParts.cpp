/*
 * Makes named panels that lie behind their sibling widgets, optionally with a label filling the
 * panel to hold a picture; Qt's parent ownership deletes them.
 */
#include "gui/kit/StyledParts.h"

#include <QLabel>
#include <QWidget>

namespace tolvex {

QWidget* BackPanel(QWidget* parent, const char* name, const QRect& r) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setGeometry(r);
    // Puts it below the siblings that exist now; later ones stack above it anyway.
    panel->lower();
    return panel;
}

QLabel* DisplayBack(QWidget* parent, const char* panel, const char* picture, const QRect& r) {
    QWidget* back = BackPanel(parent, panel, r);
    auto* holder = new QLabel(back);
    holder->setObjectName(picture);
    // Relative to the panel, so it starts at 0, 0 and not at r's corner.
    holder->setGeometry(0, 0, r.width(), r.height());
    return holder;
}

}  // namespace tolvex
