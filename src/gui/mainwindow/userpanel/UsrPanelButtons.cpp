/*
 * Builds the buttons of user panels and places the two boxes that hold them, one for the idle
 * panel and one for the run panel. BuildUsrButtons turns settings into widgets, and
 * ConnectUsrButtons ties them to the panel's click, press and release handlers by tag. Each box
 * registers a show handler that calls its Place, which builds, connects and shows, or frees the
 * buttons and hides. A rebuild makes new buttons, so they must be connected again each time.
 */
#include "gui/mainwindow/userpanel/UsrPanelButtons.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>

#include "gui/kit/QtOperator.h"
#include "mainwindow/userpanel/UsrPanel.h"
#include "mainwindow/userpanel/UsrPanelEditor.h"
#include "mainwindow/userpanel/UsrPanelFunctions.h"

namespace tolvex {

namespace {

// A panel's scroll box: it scrolls down only, over `content`, which holds the buttons.
QScrollArea* MakeScrollBox(QGroupBox* box, const char* name, QWidget*& content) {
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Has no parent yet; setWidget below gives it to the scroll area.
    content = new QWidget;
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

// Reports the left button alone; the base class still gets the other buttons.
void TUsrPanelButton::mousePressEvent(QMouseEvent* event) {
    TPictureButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit down();
}

void TUsrPanelButton::mouseReleaseEvent(QMouseEvent* event) {
    TPictureButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit up();
}

void FreeUsrButtons(std::vector<TUsrPanelButton*>& list) {
    // A button may be the one whose click asked for the rebuild.
    for (TUsrPanelButton* b : list) {
        b->hide();
        // Deletion waits for the event loop, so a handler running for this button can return
        // first. Hiding it takes it off the screen until then.
        b->deleteLater();
    }
    list.clear();
}

void BuildUsrButtons(QWidget* box, int boxWidth, const TRTolvUsrPanel& settings, const TUsrLineSizes& sizes,
                     std::vector<TUsrPanelButton*>& list, int firstTag) {
    // The old buttons go first, so list holds just the ones built below.
    FreeUsrButtons(list);
    int bottom = 0;
    for (const TUsrButtonPlace& p : UsrButtonPlaces(settings, sizes, boxWidth)) {
        auto* b = new TUsrPanelButton(QString::fromStdString(p.name), QString::fromStdString(p.caption), box);
        // A box too narrow for its line can give a negative size, which is held at 0.
        b->setGeometry(p.left, p.top, std::max(0, p.width), std::max(0, p.height));
        const QString icon = QString::fromStdString(p.icon);
        if (!icon.isEmpty() && QFileInfo::exists(icon)) {
            QPixmap picture(icon);
            // A file that exists but is no readable picture leaves the button without one.
            if (!picture.isNull()) b->SetPicture(picture);
        }
        // Handlers know a button by its tag alone, so firstTag keeps panels apart: with firstTag
        // 100, tag 3 becomes 103.
        b->tag = firstTag + p.tag;
        b->show();
        list.push_back(b);
        // Keeps the lowest button edge plus 4 pixels: a button at top 50 with height 30 gives 84.
        bottom = std::max(bottom, p.top + p.height + 4);
    }
    // The minimum height makes the scroll area scroll when the buttons reach below it. With no
    // buttons it is 0.
    box->setMinimumHeight(bottom);
}

void ConnectUsrButtons(QObject* context, const std::vector<TUsrPanelButton*>& list) {
    for (TUsrPanelButton* b : list) {
        const int tag = b->tag;
        // The click may rebuild the panel and delete this button while it runs, so the handler
        // holds a QPointer, which turns null then, and tests it before enabling the button again.
        QObject::connect(b, &TPictureButton::clicked, context, [button = QPointer<TUsrPanelButton>(b), tag] {
            // A PLC function keeps its button dark while its event runs.
            const bool plc = IsUsrPlcFunction(UsrButtonFunction(tag));
            if (plc) button->setEnabled(false);
            TolvUsrPanSbtnClick(tag);
            if (plc && button) button->setEnabled(true);
        });
        QObject::connect(b, &TUsrPanelButton::down, context, [tag] { TolvUsrPanSbtnMouseDown(tag); });
        QObject::connect(b, &TUsrPanelButton::up, context, [tag] { TolvUsrPanSbtnMouseUp(tag); });
    }
}

TUsrPanelBox::TUsrPanelBox(QWidget* parent, std::function<std::pair<int, int>()> room)
    : QGroupBox(QString::fromUtf8("Uživatelské"), parent), room_(std::move(room)) {
    setObjectName("GrBoxTolvUsrPanel");
    ScrBoxTolvUsrpanelIdle = MakeScrollBox(this, "ScrBoxTolvUsrpanelIdle", content_);
    hide();
    GuiOperator().RegisterShow(Display::UsrPanel, [this](const std::string&) { Place(true); });
}

TUsrPanelBox::~TUsrPanelBox() { GuiOperator().RegisterShow(Display::UsrPanel, nullptr); }

// Shows, moves or hides the box as UsrPanelBox.visible says. With rebuild false, the buttons are
// built again just when the width has changed.
void TUsrPanelBox::Place(bool rebuild) {
    if (!UsrPanelBox.visible) {
        FreeUsrButtons(buttons);
        // No real width is -1, so the next visible call builds the buttons even without rebuild.
        builtWidth_ = -1;
        hide();
        return;
    }
    const auto [topEnd, bottomStart] = room_();
    PlaceUsrPanelBox(topEnd, bottomStart);
    // Leaves 4 pixels on either side: a parent 250 wide gives a box 242 wide.
    setGeometry(4, UsrPanelBox.top, parentWidget()->width() - 8, UsrPanelBox.height);
    ScrBoxTolvUsrpanelIdle->setGeometry(2, 16, width() - 4, std::max(0, height() - 18));
    show();
    raise();
    // Read after the scroll box has its new geometry, since the buttons are laid out to this
    // width.
    const int boxWidth = ScrBoxTolvUsrpanelIdle->viewport()->width();
    if (!rebuild && boxWidth == builtWidth_) return;
    builtWidth_ = boxWidth;
    BuildUsrButtons(content_, boxWidth, Glob.UsrPanelIdle, UsrPanelSizes(UsrPanelIdleNo), buttons);
    ConnectUsrButtons(this, buttons);
}

TUsrRunPanelBox::TUsrRunPanelBox(QWidget* parent, int width, std::function<void(int)> placed)
    : QGroupBox(QString::fromUtf8("Uživatelské"), parent), placed_(std::move(placed)) {
    setObjectName("GrBoxTolvUsrPanelRun");
    resize(width, 0);
    ScrBoxTolvUsrpanelRun = MakeScrollBox(this, "ScrBoxTolvUsrpanelRun", content_);
    hide();
    GuiOperator().RegisterShow(Display::UsrRunPanel, [this](const std::string&) { Place(); });
}

TUsrRunPanelBox::~TUsrRunPanelBox() { GuiOperator().RegisterShow(Display::UsrRunPanel, nullptr); }

// Sizes the box to its buttons and rebuilds them on every call. A height of 0 means there is
// nothing to show.
void TUsrRunPanelBox::Place() {
    const int boxHeight = UsrRunPanelBoxHeight(Glob.UsrPanelRun, UsrPanelSizes(UsrPanelRunNo));
    if (boxHeight == 0) {
        FreeUsrButtons(buttons);
        hide();
    } else {
        resize(width(), boxHeight);
        ScrBoxTolvUsrpanelRun->setGeometry(2, 16, width() - 4, boxHeight - 18);
        // A panel higher than the box scrolls: its buttons leave the scroll bar room.
        const int bar =
            boxHeight == UsrRunPanelMaxHeight ? ScrBoxTolvUsrpanelRun->verticalScrollBar()->sizeHint().width() : 0;
        // With a width of 238 the buttons get 234 pixels, or 217 beside a scroll bar 17 wide. The
        // first tag sets them apart from the idle panel's buttons.
        BuildUsrButtons(content_, width() - 4 - bar, Glob.UsrPanelRun, UsrPanelSizes(UsrPanelRunNo), buttons,
                        UsrRunPanelFirstTag());
        ConnectUsrButtons(this, buttons);
        show();
    }
    // Reported for a hidden box too, with 0, so that the owner can take the space back.
    if (placed_) placed_(boxHeight);
}

}  // namespace tolvex
