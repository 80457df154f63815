/*
 * Draws a few shapes through a PainterCanvas onto small QImages and reads single pixels back.
 * Painter and canvas sit in an inner block so that the painter has ended before the image is
 * examined.
 */
#include "gui/mainwindow/PainterCanvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tolvex {
namespace {

// What the 2D view draws through the canvas lands on the view's bitmap.
TEST(PainterCanvas, DrawsLinesPixelsAndDotsInThePenColour) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.SetPen({0x0000FF, 1, PenMode::Copy, PenStyle::Solid});  // red in the low byte
        canvas.MoveTo(2, 5);
        canvas.LineTo(20, 5);
        canvas.SetPixel(30, 30);
        canvas.SetPen({0xFF0000, 1, PenMode::Copy, PenStyle::Solid});
        // The corners span 8 to 13 across and 18 to 23 down, so (10, 20) lies inside the dot and
        // (15, 20) just right of it.
        canvas.Ellipse(8, 18, 13, 23);
    }
    EXPECT_EQ(image.pixelColor(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 6), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(30, 30), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 20), QColor(0, 0, 255)) << "the dot is filled";
    EXPECT_EQ(image.pixelColor(15, 20), QColor(0, 0, 0));
}

TEST(PainterCanvas, MergedPenAddsToWhatIsDrawn) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        // Red merged over green 128 keeps both channels, (255, 128, 0); a copying pen would leave
        // (255, 0, 0).
        canvas.SetPen({0x0000FF, 1, PenMode::Merge, PenStyle::Solid});
        canvas.MoveTo(0, 3);
        canvas.LineTo(9, 3);
    }
    EXPECT_EQ(image.pixelColor(5, 3), QColor(255, 128, 0));
}

}  // namespace
}  // namespace tolvex
