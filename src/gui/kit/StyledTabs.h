#pragma once
#include <QPoint>
#include <QTabBar>
#include <QTabWidget>

class QPainter;

namespace tolvex {

// Paints one tab of a page control in the colour set's tab colours as they
// stand in Glob when it is painted (the style may change while a form is
// open): the tab's rectangle filled, the caption clipped to it from `textAt`
// (left, top inside the rectangle). `bold` forces the caption bold whatever
// the set says; a tab that cannot be chosen has its caption in the set's
// inactive text colour.
void PageControlDrawTab(QPainter& painter, const QRect& rect, bool active, const QString& caption,
                        QPoint textAt = {4, 4}, bool bold = false, bool enabled = true);

// A tab bar whose tabs PageControlDrawTab paints. Each tab is wide and high
// enough for its caption in bold from its offset.
class TStyledTabBar : public QTabBar {
public:
    explicit TStyledTabBar(QWidget* parent = nullptr, QPoint textAt = {4, 4}, bool bold = false);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;

private:
    QPoint textAt_;
    bool bold_;
};

// A page control with the styled tab bar.
class TStyledPageControl : public QTabWidget {
public:
    explicit TStyledPageControl(QWidget* parent = nullptr);
};

}  // namespace tolvex
