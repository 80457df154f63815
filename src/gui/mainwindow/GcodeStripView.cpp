/*
 * Paints the strip's text rows from the shared GcodeStrip state, which it only reads. A show call
 * from the core adjusts the height and requests a repaint; paintEvent then draws whatever the rows
 * hold at that moment.
 */
#include "gui/mainwindow/GcodeStripView.h"

#include <QPainter>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "lang/ColourSet.h"
#include "mainwindow/window/GcodeStrip.h"

namespace tolvex {
namespace {

QColor StyleColour(CsField field) {
    const int32_t c = CsValue(Glob.ColourSet, field);
    // The low byte is red: 0x102030 gives red 48, green 32, blue 16.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

TGcodeStripView::TGcodeStripView(QWidget* parent) : QWidget(parent) {
    setObjectName("ImgGcode");
    GuiOperator().RegisterShow(Display::GcodeStrip, [this](const std::string&) {
        if (height() != GcodeStrip.height) resize(width(), GcodeStrip.height);
        update();
    });
}

// The registered callback holds this, so it is replaced before the widget goes.
TGcodeStripView::~TGcodeStripView() { GuiOperator().RegisterShow(Display::GcodeStrip, nullptr); }

void TGcodeStripView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), StyleColour(CsField::GcodesBckCol));
    QFont font("MS Sans Serif");
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    const QColor next = StyleColour(CsField::GcodesTextNextCol), done = StyleColour(CsField::GcodesTextDoneCol);
    for (size_t r = 0; r < GcodeStrip.rows.size(); ++r) {
        const StripRow& row = GcodeStrip.rows[r];
        // A skipped row still keeps its height, because the position comes from r.
        if (row.ink == StripInk::None) continue;
        p.setPen(row.ink == StripInk::Next ? next : done);
        const QRect line(4, static_cast<int>(r) * GcodeRowHeight, width() - 4, GcodeRowHeight);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(row.text));
    }
}

}  // namespace tolvex
