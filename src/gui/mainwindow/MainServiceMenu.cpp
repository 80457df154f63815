/*
 * Wires the hold-to-zoom panels, the two view toggles and the service menu items to the core's
 * handlers. A press caught by a hold filter calls ZoomPanelDown and starts GLZoomTimer; the ticks
 * run the zoom step and refresh the view until the release calls ZoomPanelUp and stops the timer.
 * The filters share that one timer, and AddZoomPanels sets its period and tick handler, so
 * AddHeldZoomIn relies on it having run. CreateServiceMenu needs the menus to exist already, and a
 * toggle takes its mark from ViewMenuChecks.
 */
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QToolBar>

#include "gui/kit/PictureButton.h"
#include "job/ViewMenuChecks.h"
#include "machine/ProgramState.h"
#include "mainwindow/ServiceMenus.h"
#include "gui/mainwindow/MainForm.h"

namespace tolvex {
namespace {

// The zoom panels act while held, not on a click. With `picture`, only a
// press on the panel outside its picture zooms (and is the filter's alone);
// a panel without a picture stays a plain button.
class HoldFilter final : public QObject {
public:
    HoldFilter(QObject* parent, bool in, QTimer& timer, TPictureButton* picture = nullptr)
        : QObject(parent), in_(in), timer_(timer), picture_(picture) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (picture_ && (press || event->type() == QEvent::MouseButtonRelease)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The press decides for the whole hold: held_ keeps the answer until the release, so a
            // release over the picture still ends a zoom begun outside it.
            if (press) held_ = picture_->HasPicture() && !picture_->PictureLabel()->geometry().contains(at);
            if (!held_) return QObject::eventFilter(watched, event);
        }
        if (press) {
            ZoomPanelDown(in_);
            timer_.start();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            ZoomPanelUp();
            timer_.stop();
            held_ = false;
            // With a picture the button gets neither the press nor the release of a zoom, so no
            // click follows; a plain zoom panel still gets both.
            return picture_ != nullptr;
        }
        return picture_ != nullptr && press;
    }

private:
    bool in_;
    QTimer& timer_;
    TPictureButton* picture_;
    bool held_ = false;
};

}  // namespace

void TMainForm::AddZoomPanels(QWidget* box) {
    GLZoomTimer.setInterval(20);
    connect(&GLZoomTimer, &QTimer::timeout, this, [this] {
        GLZoomTimerTimer();
        ShowViewChange();
    });
    const struct {
        const char* name;
        const char* picture;
        const char* caption;
        bool in;
    } panels[] = {{"SbtnViewZoomIn", "ImgBtnZoomIn", "+", true}, {"SbtnViewZoomout", "ImgBtnZoomOut", "-", false}};
    for (const auto& p : panels) {
        auto* b = new TPictureButton(p.name, p.caption, box);
        b->NameParts(p.picture, QString(p.name) + "Lab");
        b->setFixedSize(46, 46);
        box->layout()->addWidget(b);
        // Each part has its own filter, since Qt hands a press first to the child under the
        // pointer; the button owns all three.
        for (QObject* part : {static_cast<QObject*>(b), static_cast<QObject*>(b->PictureLabel()),
                              static_cast<QObject*>(b->CaptionLabel())})
            part->installEventFilter(new HoldFilter(b, p.in, GLZoomTimer));
    }
}

void TMainForm::AddHeldZoomIn(TPictureButton* panel) {
    if (panel) panel->installEventFilter(new HoldFilter(panel, true, GLZoomTimer, panel));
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
        // The pointer is copied into the slot because the table is gone once this function
        // returns.
        connect(&item.action, &QAction::triggered, this, [run = item.run] { run(); });
    }
    CorrectionMNU.setVisible(false);
    TCPosMNU.setCheckable(true);
    TCPosMNU.setChecked(ViewMenuChecks.TCPosMNU);
    // Qt flips the mark before it emits triggered, and slots run in connection order:
    // TCPosMNUClick goes first, then this one sets the mark to what the flag says.
    connect(&TCPosMNU, &QAction::triggered, this, [this] { TCPosMNU.setChecked(ViewMenuChecks.TCPosMNU); });
    ToolCam3dMnu.setObjectName("ToolCam3dMnu");
    ToolCam3dMnu.setCheckable(true);
    Zobrazen1->addAction(&ToolCam3dMnu);
    connect(&ToolCam3dMnu, &QAction::triggered, this, [this] {
        ToolCam3dMnuClick(OnYlpScreen());
        ToolCam3dMnu.setChecked(ViewMenuChecks.ToolCam3dMnu);
    });
}

}  // namespace tolvex
