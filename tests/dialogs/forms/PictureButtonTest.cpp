#include <algorithm>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/PictureButton.h"

namespace tolvex {
namespace {

TEST(PictureButton, ClickOnTheCaptionActsAndNamesFollowTheControl) {
    TPictureButton button("SbtnOk", "Ok");
    button.resize(80, 40);
    button.show();
    QSignalSpy clicks(&button, &TPictureButton::clicked);

    // The caption label covers the whole panel: a click anywhere acts.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button.CaptionLabel()->objectName(), "SbtnOkLab");
    EXPECT_EQ(button.PictureLabel()->objectName(), "SbtnOkImg");
}

TEST(PictureButton, DisabledButtonDoesNotAct) {
    TPictureButton button("SbtnYes", "Ano");
    button.resize(80, 40);
    button.show();
    button.setEnabled(false);
    QSignalSpy clicks(&button, &TPictureButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    button.Click();
    EXPECT_EQ(clicks.count(), 0);
}

TEST(PictureButton, PressedPictureShowsOnlyWhileDown) {
    QPixmap normal(10, 10), pressed(10, 10);
    normal.fill(Qt::green);
    pressed.fill(Qt::red);
    TPictureButton button("SbtnNo");
    button.SetPictures(normal, pressed);
    button.SetDown(true);
    EXPECT_EQ(button.PictureLabel()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    button.SetDown(false);
    EXPECT_EQ(button.PictureLabel()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
}

TEST(PictureButton, ReleaseOutsideThePanelDoesNotAct) {
    TPictureButton button("SbtnOk", "Ok");
    button.resize(80, 40);
    button.show();
    QSignalSpy clicks(&button, &TPictureButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(button.IsDown());
}

// A key is seen as a key: without a picture its edge stands apart from
// the ground inside it (raised, then sunk while pressed); with a picture
// the picture fills it to the edge.
TEST(PictureButton, AKeyWithoutAPictureShowsItsEdge) {
    QWidget form;
    form.resize(200, 100);
    TPictureButton button("SbtnAddLine", {}, &form);
    button.setGeometry(20, 20, 100, 40);
    form.show();
    auto shot = [&button] { return button.grab().toImage(); };
    const QImage up = shot();
    const QColor ground = up.pixelColor(50, 20);
    EXPECT_NE(up.pixelColor(0, 0), ground) << "top left edge";
    EXPECT_NE(up.pixelColor(99, 39), ground) << "bottom right edge";
    button.SetDown(true);
    const QImage down = shot();
    EXPECT_NE(down.pixelColor(0, 0), up.pixelColor(0, 0)) << "a pressed key's edge turns";

    QPixmap picture(100, 40);
    picture.fill(Qt::green);
    button.SetDown(false);
    button.SetPictures(picture, picture);
    const QImage pictured = shot();
    EXPECT_EQ(pictured.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(pictured.pixelColor(99, 39), QColor(Qt::green));
}

// A disabled key looks disabled, also where the style gave its caption one
// colour for every state: its picture greys and its caption fades; enabled
// again it looks as before.
TEST(PictureButton, ADisabledKeyLooksDisabled) {
    QWidget form;
    form.resize(200, 100);
    TPictureButton button("SbtnNewTool", "Nový nástroj", &form);
    button.setGeometry(20, 20, 140, 40);
    QPixmap picture(140, 40);
    picture.fill(QColor(0, 160, 0));
    button.SetPictures(picture, picture);
    QPalette caption = button.CaptionLabel()->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        caption.setColor(role, Qt::black);
    button.CaptionLabel()->setPalette(caption);
    form.show();
    // The darkest pixel: the caption's text.
    const auto darkest = [](const QImage& image) {
        int dark = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark = std::min(dark, qGray(image.pixel(x, y)));
        return dark;
    };
    const QImage on = button.grab().toImage();
    button.setEnabled(false);
    const QImage off = button.grab().toImage();
    EXPECT_NE(off.pixelColor(2, 2), on.pixelColor(2, 2)) << "the picture";
    EXPECT_GT(darkest(off), darkest(on) + 60) << "the caption";
    form.setEnabled(true);
    button.setEnabled(true);
    EXPECT_EQ(button.grab().toImage(), on);
    // A parent disabled disables the key with it.
    form.setEnabled(false);
    EXPECT_EQ(button.grab().toImage(), off);
}

}  // namespace
}  // namespace tolvex
