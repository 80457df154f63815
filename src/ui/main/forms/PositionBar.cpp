/*
 * Builds the permanent fields of the status bar and ties them to named targets of the operator. A
 * label's object name is also its target, so text shown under that name lands in that label.
 * Separate handlers set the one-tool field's colours, colour the speed-mode square, and turn a
 * "ViewPos" text into the position display and the 2D view's dot. targets_ collects each name
 * registered, and the destructor uses it to take the handlers out again.
 */
#include "ui/main/forms/PositionBar.h"

#include <QFrame>
#include <QStatusBar>
#include <cstdlib>

#include "app/forms/QtOperator.h"
#include "config/Glob.h"
#include "machine/ShowPosition.h"
#include "machine/moves/UnitSetup.h"
#include "ui/main/View2D.h"
#include "ui/main/forms/View2DWidget.h"
#include "ui/main/window/OneToolIndicator.h"
#include "ui/main/window/ViewPos.h"

namespace tolvex {
namespace {

constexpr const char* kViewPosTarget = "ViewPos";

// The lowest byte is red, the next green, the third blue: 255 gives pure red, 65280 pure green and
// 16711680 pure blue.
QColor StyleColour(long value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace

TPositionBar::TPositionBar(QStatusBar* bar, std::function<TView2DWidget*()> view2D)
    : QObject(bar), view2D_(std::move(view2D)) {
    // The one-tool name must stay first, because fields_.front() is taken below as the label to
    // colour.
    std::vector<const char*> names = {StatbarOneToolTarget};
    for (const char* n : StatbarMcsTargets) names.push_back(n);
    for (const char* n : StatbarWcsTargets) names.push_back(n);
    names.push_back(RunTimeTarget);
    names.push_back(MouseXTarget);
    names.push_back(MouseYTarget);
    QtOperator& op = GuiOperator();
    for (const char* name : names) {
        auto* label = new QLabel(bar);
        label->setObjectName(name);
        // Converting to std::string makes this compare the text; two const char* would compare
        // only addresses.
        label->setMinimumWidth(name == std::string(StatbarOneToolTarget) ? 140 : 80);
        label->setAutoFillBackground(true);
        bar->addPermanentWidget(label);
        fields_.push_back(label);
        targets_.push_back(name);
        op.RegisterShow(name, [label](const std::string& text) { label->setText(QString::fromStdString(text)); });
    }
    QLabel* oneTool = fields_.front();
    targets_.push_back(StatbarOneToolColoursTarget);
    // The text is "fore;back" in decimal. For "255;-1" the split is at 3: strtol stops at the
    // semicolon and gives 255, so the text turns red, and -1 leaves the background alone. Text
    // without a semicolon changes nothing.
    op.RegisterShow(StatbarOneToolColoursTarget, [oneTool](const std::string& text) {
        const size_t split = text.find(';');
        if (split == std::string::npos) return;
        QPalette palette = oneTool->palette();
        const long fore = std::strtol(text.c_str(), nullptr, 10);
        const long back = std::strtol(text.c_str() + split + 1, nullptr, 10);
        // System colours (negative) stay the platform's.
        if (fore >= 0) palette.setColor(QPalette::WindowText, StyleColour(fore));
        if (back >= 0) palette.setColor(QPalette::Window, StyleColour(back));
        oneTool->setPalette(palette);
    });
    // The unit's speed mode: lime with the rotary feed apart ("VK"), red
    // with it in the path feed ("VN").
    auto* speedMode = new QFrame(bar);
    speedMode->setObjectName(SpeedModeTarget);
    speedMode->setFixedSize(14, 14);
    speedMode->setFrameShape(QFrame::Box);
    speedMode->setAutoFillBackground(true);
    bar->addPermanentWidget(speedMode);
    targets_.push_back(SpeedModeTarget);
    op.RegisterShow(SpeedModeTarget, [speedMode](const std::string& colour) {
        QPalette palette = speedMode->palette();
        palette.setColor(QPalette::Window, QColor(QString::fromStdString(colour)));
        speedMode->setPalette(palette);
    });
    targets_.push_back(kViewPosTarget);
    op.RegisterShow(kViewPosTarget, [this](const std::string& text) {
        AxisPos4 p;
        // Text that does not parse leaves both the display and the dot as they were.
        if (!ParsePositionText(text, p)) return;
        ViewPos().ShowPos(p);
        // The view is asked for each time because the window can exchange it. With no 2D view only
        // the dot is skipped; the position has been shown already.
        if (TView2DWidget* view = view2D_()) view->ShowDot(ViewPos().MoveDot(p, view->width(), view->height()));
    });
}

TPositionBar::~TPositionBar() {
    for (const std::string& t : targets_) GuiOperator().RegisterShow(t, nullptr);
}

// Finds only the labels; the speed-mode frame is not in fields_. An unknown name gives null, which
// the caller has to check.
QLabel* TPositionBar::Field(const std::string& name) const {
    for (QLabel* l : fields_)
        if (l->objectName().toStdString() == name) return l;
    return nullptr;
}

}  // namespace tolvex
