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

}  // namespace
}  // namespace tolvex
