#include "gui/kit/FormPlace.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "dialogs/SmallDialogs.h"
#include "gui/kit/FormRegistry.h"

namespace tolvex {
namespace {

// A form its layout sizes gets that size at its first showing; placed
// before, it would be placed by a size it does not have.
void TakeLaidOutSize(QWidget* form) {
    if (form->layout() && !form->testAttribute(Qt::WA_Resized)) form->adjustSize();
}

// The form's top left corner, moved so that the whole form lies on the
// screen's free area where it fits (its top left corner first where not).
void MoveOnScreen(QWidget* form, int x, int y, const QScreen* s) {
    if (s) {
        const QRect free = s->availableGeometry();
        x = std::max(std::min(x, free.right() + 1 - form->width()), free.left());
        y = std::max(std::min(y, free.bottom() + 1 - form->height()), free.top());
    }
    form->move(x, y);
}

QWindow* VisibleSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen) return w->windowHandle();
    return nullptr;
}

bool StaysOnTop(const QWindow* w) {
    for (; w; w = w->transientParent())
        if (w->flags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

// The window a dialog stands over is settled as it shows: Qt sends the show
// event before the native window is mapped, so the window manager reads the
// owner set here.
class TModalStacking : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* dialog = static_cast<QWidget*>(watched);
        if (!dialog->isWindow() || !dialog->isModal()) return false;
        // The start-up's splash never takes the focus but stands over every
        // window, those kept on top too: a question asked during the start
        // would lie under it unless it belongs to the splash.
        QWindow* splash = VisibleSplash();
        if (dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !splash) return false;
        QWindow* own = dialog->windowHandle();
        if (!own || own == splash) return false;
        QWidget* active = QApplication::activeWindow();
        QWindow* over = active && active != dialog ? active->windowHandle() : nullptr;
        if (!over || !StaysOnTop(over)) over = splash;
        if (over && (StaysOnTop(over) || over->type() == Qt::SplashScreen)) {
            if (own->transientParent() != over) {
                dialog->setProperty(kMovedOwner, true);
                own->setTransientParent(over);
            }
        } else if (dialog->property(kMovedOwner).toBool()) {
            // Shown again from a plain window: back over its own owner.
            dialog->setProperty(kMovedOwner, false);
            QWidget* owner = dialog->parentWidget();
            own->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
        }
        return false;
    }

private:
    static constexpr const char* kMovedOwner = "tolvexStackedOverOnTop";
};

}  // namespace

void KeepModalDialogsOverOnTopWindows() {
    // Tests run several applications in one process, one after another.
    static QPointer<TModalStacking> stacking;
    if (stacking || !qApp) return;
    stacking = new TModalStacking(qApp);
    qApp->installEventFilter(stacking);
}

void CentreOnScreen(QWidget* form) {
    QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    TakeLaidOutSize(form);
    QRect r = s->geometry();
    MoveOnScreen(form, CentreOn(r.x(), r.width(), form->width()), CentreOn(r.y(), r.height(), form->height()), s);
}

void CentreOnWindow(QWidget* form, const QWidget* owner) {
    if (!owner) return;
    TakeLaidOutSize(form);
    QRect r = owner->geometry();
    const QScreen* s = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    MoveOnScreen(form, CentreOn(r.x(), r.width(), form->width()), CentreOn(r.y(), r.height(), form->height()), s);
}

QWidget* MainWindowOf(const QWidget* form) {
    return form->parentWidget() ? form->parentWidget() : FormByName("TMainForm");
}

QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    return l;
}

}  // namespace tolvex
