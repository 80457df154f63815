/*
 * Paints the tabs of a page control in the colours of the current colour set. The page control
 * installs its own tab bar, which sizes each tab for a bold caption and hands the visible ones to
 * a single drawing function. Colours are looked up during the paint, so after a change of set a
 * repaint is enough.
 */
#include "gui/kit/StyledTabs.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "config/Glob.h"
#include "gui/kit/StyleAppliers.h"
#include "lang/StyleLooks.h"

namespace tolvex {

void PageControlDrawTab(QPainter& painter, const QRect& rect, bool active, const QString& caption, QPoint textAt,
                        bool bold, bool enabled) {
    const ControlLook look = PageTabLook(Glob.ColourSet, active);
    painter.save();
    painter.fillRect(rect, QtColour(*look.background));
    QFont font = painter.font();
    font.setBold(bold || *look.bold);
    painter.setFont(font);
    painter.setPen(QtColour(enabled ? *look.text : CsValue(Glob.ColourSet, CsField::TextInactiveCol)));
    painter.setClipRect(rect);
    const QRect text(rect.topLeft() + textAt, rect.bottomRight());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    painter.restore();
}

TStyledTabBar::TStyledTabBar(QWidget* parent, QPoint textAt, bool bold)
    : QTabBar(parent), textAt_(textAt), bold_(bold) {}

// The base class is not called, so nothing of Qt's native tab drawing shows under the filled
// rectangles.
void TStyledTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i)) continue;
        const QRect rect = tabRect(i);
        if (!rect.intersects(this->rect())) continue;
        PageControlDrawTab(painter, rect, i == currentIndex(), tabText(i), textAt_, bold_, isTabEnabled(i));
    }
}

QSize TStyledTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    // Room for the caption in bold, which the style may ask for.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // With an offset of 4 and a bold caption 50 pixels wide the tab gets at least 4 + 50 + 8 = 62
    // pixels; Qt's own hint wins when it is larger.
    size.setWidth(std::max(size.width(), textAt_.x() + metrics.horizontalAdvance(tabText(index)) + 8));
    size.setHeight(std::max(size.height(), textAt_.y() + metrics.height() + 4));
    return size;
}

TStyledPageControl::TStyledPageControl(QWidget* parent) : QTabWidget(parent) {
    // Qt wants its tab bar replaced before the first page is added, hence here.
    setTabBar(new TStyledTabBar(this));
}

}  // namespace tolvex
