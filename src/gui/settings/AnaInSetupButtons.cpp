#include "gui/settings/AnaInSetupButtons.h"

#include <QEvent>
#include <QMouseEvent>
#include <string>

#include "gui/kit/PictureButton.h"
#include "settings/analog/AnaInSetup.h"
#include "gui/settings/YarvilConfigDialog.h"

namespace tolvex {
namespace {

constexpr const char* kBound = "anaInSetupBound";

// A plain label takes the click through this filter; a picture button has
// its own signal.
class ClickFilter : public QObject {
public:
    ClickFilter(TYarvilConfigDialog* dialog, int unit, int input, QObject* parent)
        : QObject(parent), dialog_(dialog), unit_(unit), input_(input) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease && w && w->isEnabled() &&
            w->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            SbtnCfgAIO1In0Click(dialog_, unit_, input_);
            return true;
        }
        return false;
    }

private:
    TYarvilConfigDialog* dialog_;
    int unit_, input_;
};

}  // namespace

void SbtnCfgAIO1In0Click(TYarvilConfigDialog* dialog, int unit, int input) {
    OpenAnaInSetup(unit, input);
    // Whatever the result, the analog page shows the inputs as they are
    // stored now. Only that page: the other pages keep what the operator
    // typed before, for the dialog's OK to take (the set-up changes no
    // setting they show).
    dialog->TabAIO1Show();
}

void BindAnaInSetupButtons(TYarvilConfigDialog* dialog) {
    for (int unit = 1; unit <= 3; ++unit)
        for (int input = 0; input < AioInputCount; ++input) {
            const QString name = QString("LabCfgAIO%1In%2").arg(unit).arg(input);
            QWidget* w = dialog->findChild<QWidget*>(name);
            if (!w || w->property(kBound).toBool()) continue;
            w->setProperty(kBound, true);
            if (auto* button = qobject_cast<TPictureButton*>(w))
                QObject::connect(button, &TPictureButton::clicked, dialog,
                                 [dialog, unit, input] { SbtnCfgAIO1In0Click(dialog, unit, input); });
            else
                w->installEventFilter(new ClickFilter(dialog, unit, input, w));
        }
}

}  // namespace tolvex
