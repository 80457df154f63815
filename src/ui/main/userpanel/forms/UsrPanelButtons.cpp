/*
 * Builds the user panel's buttons from the settings and passes their presses on by tag. Place()
 * does the work: it frees the buttons while the panel is hidden, otherwise fits the box into the
 * room between its neighbours and rebuilds the buttons when asked to or when the usable width has
 * changed. A show of UsrPanelTarget always asks for a rebuild. The buttons belong to the scrolled
 * content widget, and the list holds plain pointers to those now in use.
 */
#include "ui/main/userpanel/forms/UsrPanelButtons.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include "app/forms/QtOperator.h"
#include "ui/main/userpanel/UsrPanel.h"
#include "ui/main/userpanel/UsrPanelEditor.h"
#include "ui/main/userpanel/UsrPanelFunctions.h"

namespace tolvex {

void TUsrPanelButton::mousePressEvent(QMouseEvent* event) {
    TPictureButton::mousePressEvent(event);
    // Only the left button counts. down and up come besides clicked, for functions that act on the
    // press and the release.
    if (event->button() == Qt::LeftButton) emit down();
}

void TUsrPanelButton::mouseReleaseEvent(QMouseEvent* event) {
    TPictureButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit up();
}

void FreeUsrButtons(std::vector<TUsrPanelButton*>& list) {
    // A button may be the one whose click asked for the rebuild.
    for (TUsrPanelButton* b : list) {
        // deleteLater waits for the event loop, so the old buttons are hidden at once and do not
        // show among the new ones.
        b->hide();
        b->deleteLater();
    }
    list.clear();
}

void BuildUsrButtons(QWidget* box, int boxWidth, const TRTolvUsrPanel& settings, const TUsrLineSizes& sizes,
                     std::vector<TUsrPanelButton*>& list) {
    FreeUsrButtons(list);
    int bottom = 0;
    for (const TUsrButtonPlace& p : UsrButtonPlaces(settings, sizes, boxWidth)) {
        auto* b = new TUsrPanelButton(QString::fromStdString(p.name), QString::fromStdString(p.caption), box);
        // A negative computed size becomes 0.
        b->setGeometry(p.left, p.top, std::max(0, p.width), std::max(0, p.height));
        const QString icon = QString::fromStdString(p.icon);
        // A missing or unreadable icon file leaves the button without a picture.
        if (!icon.isEmpty() && QFileInfo::exists(icon)) {
            QPixmap picture(icon);
            if (!picture.isNull()) b->SetPicture(picture);
        }
        b->tag = p.tag;
        b->show();
        list.push_back(b);
        // Leaves 4 pixels below the lowest button: top 100 and height 40 give 144. As the minimum
        // height, this makes the area scroll when the box is lower.
        bottom = std::max(bottom, p.top + p.height + 4);
    }
    box->setMinimumHeight(bottom);
}

TUsrPanelBox::TUsrPanelBox(QWidget* parent, std::function<std::pair<int, int>()> room)
    : QGroupBox(QString::fromUtf8("Uživatelské"), parent), room_(std::move(room)) {
    setObjectName("GrBoxTolvUsrPanel");
    ScrBoxTolvUsrpanelIdle = new QScrollArea(this);
    ScrBoxTolvUsrpanelIdle->setObjectName("ScrBoxTolvUsrpanelIdle");
    ScrBoxTolvUsrpanelIdle->setFrameShape(QFrame::NoFrame);
    ScrBoxTolvUsrpanelIdle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrBoxTolvUsrpanelIdle->setWidgetResizable(true);
    content_ = new QWidget;
    ScrBoxTolvUsrpanelIdle->setWidget(content_);
    hide();
    GuiOperator().RegisterShow(UsrPanelTarget, [this](const std::string&) { Place(true); });
}

TUsrPanelBox::~TUsrPanelBox() { GuiOperator().RegisterShow(UsrPanelTarget, nullptr); }

void TUsrPanelBox::Place(bool rebuild) {
    if (!UsrPanelBox.visible) {
        FreeUsrButtons(buttons);
        // No viewport has width -1, so the next showing builds the buttons even without a rebuild
        // request.
        builtWidth_ = -1;
        hide();
        return;
    }
    const auto [topEnd, bottomStart] = room_();
    // Has to run before the top and height are read for the geometry below.
    PlaceUsrPanelBox(topEnd, bottomStart);
    setGeometry(4, UsrPanelBox.top, parentWidget()->width() - 8, UsrPanelBox.height);
    ScrBoxTolvUsrpanelIdle->setGeometry(2, 16, width() - 4, std::max(0, height() - 18));
    show();
    raise();
    // The viewport leaves out the vertical scroll bar, so the buttons are laid out only over the
    // width that can be seen.
    const int boxWidth = ScrBoxTolvUsrpanelIdle->viewport()->width();
    if (!rebuild && boxWidth == builtWidth_) return;
    builtWidth_ = boxWidth;
    BuildUsrButtons(content_, boxWidth, Glob.UsrPanelIdle, UsrPanelSizes(UsrPanelIdleNo), buttons);
    for (TUsrPanelButton* b : buttons) {
        const int tag = b->tag;
        // The click may rebuild the panel and delete this very button. The QPointer then turns
        // null and the button is not touched again, while the copied tag stays usable.
        connect(b, &TPictureButton::clicked, this, [button = QPointer<TUsrPanelButton>(b), tag] {
            // A PLC function keeps its button dark while its event runs.
            const bool plc = IsUsrPlcFunction(UsrButtonFunction(tag));
            if (plc) button->setEnabled(false);
            TolvUsrPanSbtnClick(tag);
            if (plc && button) button->setEnabled(true);
        });
        connect(b, &TUsrPanelButton::down, this, [tag] { TolvUsrPanSbtnMouseDown(tag); });
        connect(b, &TUsrPanelButton::up, this, [tag] { TolvUsrPanSbtnMouseUp(tag); });
    }
}

}  // namespace tolvex
