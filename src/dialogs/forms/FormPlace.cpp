/*
 * Places forms by feeding Qt geometry to the core's CentreOn, once for each axis, and builds
 * labels at fixed positions.
 */
#include "dialogs/forms/FormPlace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "dialogs/SmallDialogs.h"
#include "app/forms/FormCreation.h"

namespace tolvex {

void CentreOnScreen(QWidget* form) {
    // The form's own screen comes first. Its origin counts as well, because a second monitor may
    // start at x = 1920. Without a screen the form stays where it is.
    QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    QRect r = s->geometry();
    form->move(CentreOn(r.x(), r.width(), form->width()), CentreOn(r.y(), r.height(), form->height()));
}

void CentreOnWindow(QWidget* form, const QWidget* owner) {
    if (!owner) return;
    QRect r = owner->geometry();
    form->move(CentreOn(r.x(), r.width(), form->width()), CentreOn(r.y(), r.height(), form->height()));
}

QWidget* MainWindowOf(const QWidget* form) {
    return form->parentWidget() ? form->parentWidget() : FormByName("TMainForm");
}

QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    // The parent owns the label and deletes it.
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    return l;
}

}  // namespace tolvex
