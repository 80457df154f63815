/*
 * Adds the hold-to-zoom buttons to a tool bar and fills the menus with the service items and two
 * view toggles. Pressing a zoom button calls ZoomPanelDown and starts GLZoomTimer; each tick then
 * zooms a step and redraws until the release stops it. The menu actions call free functions, and
 * the toggles afterwards take their check marks from ViewMenuChecks, so the flags there decide and
 * not the click.
 */
#include <QEvent>
#include <QToolBar>

#include "dialogs/forms/PictureButton.h"
#include "job/view/ViewMenuChecks.h"
#include "machine/executor/ProgramState.h"
#include "ui/main/ServiceMenus.h"
#include "ui/main/forms/MainForm.h"

namespace tolvex {
namespace {

// The zoom panels act while held, not on a click.
class HoldFilter final : public QObject {
public:
    HoldFilter(QObject* parent, bool in, QTimer& timer) : QObject(parent), in_(in), timer_(timer) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            ZoomPanelDown(in_);
            timer_.start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            ZoomPanelUp();
            timer_.stop();
        }
        // The base filter returns false, so the event goes on to the widget and the button still
        // handles its own press and release.
        return QObject::eventFilter(watched, event);
    }

private:
    bool in_;
    QTimer& timer_;
};

}  // namespace

void TMainForm::AddZoomPanels(QToolBar* bar) {
    // One tick every 20 ms gives at most 50 zoom steps a second while a button is held.
    GLZoomTimer.setInterval(20);
    connect(&GLZoomTimer, &QTimer::timeout, this, [this] {
        GLZoomTimerTimer();
        ShowViewChange();
    });
    const struct {
        const char* name;
        const char* caption;
        bool in;
    } panels[] = {{"SbtnViewZoomIn", "+", true}, {"SbtnViewZoomout", "-", false}};
    for (const auto& p : panels) {
        auto* b = new TPictureButton(p.name, p.caption, bar);
        b->setFixedSize(46, 46);
        bar->addWidget(b);
        // The picture and caption labels are widgets of their own and can receive the mouse event
        // in place of the button, so each part gets a filter. The filters are children of the
        // button and are deleted with it.
        for (QObject* part : {static_cast<QObject*>(b), static_cast<QObject*>(b->PictureLabel()),
                              static_cast<QObject*>(b->CaptionLabel())})
            part->installEventFilter(new HoldFilter(b, p.in, GLZoomTimer));
    }
}

// The service menus (machine settings, corrections, exit) and the view
// menu's two toggles; which service menus show, the start-up's step decides.
void TMainForm::CreateServiceMenu() {
    struct Item {
        QAction& action;
        const char* name;
        QMenu* menu;
        void (*run)();
    };
    const Item items[] = {
        {VolbaStroje, "VolbaStroje", StrojMnu, VolbaStrojeClick},
        {CorrectionMNU, "CorrectionMNU", NastrojeMnu, CorrectionMNUClick},
        {ExitMnu, "ExitMnu", SouborMnu, ExitMnuClick},
        {TCPosMNU, "TCPosMNU", Zobrazen1, TCPosMNUClick},
    };
    for (const Item& item : items) {
        item.action.setObjectName(item.name);
        item.menu->addAction(&item.action);
        // Copies the function pointer, because items no longer exists when the action is
        // triggered.
        connect(&item.action, &QAction::triggered, this, [run = item.run] { run(); });
    }
    CorrectionMNU.setVisible(false);
    TCPosMNU.setCheckable(true);
    TCPosMNU.setChecked(ViewMenuChecks.TCPosMNU);
    // Qt calls slots in the order of their connection, so this one reads the flag after
    // TCPosMNUClick, connected in the loop above, has run.
    connect(&TCPosMNU, &QAction::triggered, this, [this] { TCPosMNU.setChecked(ViewMenuChecks.TCPosMNU); });
    ToolCam3dMnu.setObjectName("ToolCam3dMnu");
    ToolCam3dMnu.setCheckable(true);
    Zobrazen1->addAction(&ToolCam3dMnu);
    // Stands outside the table because its command takes an argument, which is asked for at each
    // click.
    connect(&ToolCam3dMnu, &QAction::triggered, this, [this] {
        ToolCam3dMnuClick(OnYlpScreen());
        ToolCam3dMnu.setChecked(ViewMenuChecks.ToolCam3dMnu);
    });
}

}  // namespace tolvex
