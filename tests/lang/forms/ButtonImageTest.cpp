/*
 * Checks how a picture file reaches a label or a picture button, and what happens when the file is
 * missing or button pictures are switched off. The fixture builds a style folder holding one red
 * bitmap; the tests put green pictures in place first, so the colour found afterwards tells
 * whether a load replaced, kept or cleared them. The system log's newest line shows whether a
 * failure was reported.
 */
#include "gui/kit/ButtonImage.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "gui/kit/PictureButton.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class ButtonImage : public testing::Test {
protected:
    void SetUp() override {
        saved_ = Glob;
        Glob.GuiStyle = "Modra";
        // Set for each test, because one of them turns the switch off.
        SetButtonPictures(true);
        // Going through size 0 is meant to leave no earlier lines, which the tests that expect an
        // empty LastLog rely on.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(10);
        // QImage::save creates no folders, so the style folder has to exist before the bitmap is
        // saved.
        dir_.Write("Img/Modra/.keep", "");
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(QString::fromStdString(dir_.File("Img/Modra/Btn63x63.bmp")), "BMP");
    }
    void TearDown() override { Glob = saved_; }

    static QPixmap Green() {
        QPixmap p(4, 4);
        p.fill(Qt::green);
        return p;
    }
    static QColor Colour(const QLabel& l) { return l.pixmap().toImage().pixelColor(0, 0); }
    static std::string LastLog() {
        LogRing& r = Log.SysRing();
        // writeIndex is the next slot to fill, so the newest line lies one before it. Adding the
        // size first keeps the index from going below zero: with 10 slots and writeIndex 0 it
        // gives 9. The ring must not be empty here.
        const std::string& l = r.lines[(r.writeIndex + r.Size() - 1) % r.Size()];
        return l.empty() ? l : l.substr(l.find("] ") + 2);
    }

    test::TempProgDir dir_;
    TGlob saved_;
};

TEST_F(ButtonImage, PictureComesFromTheStyleFolder) {
    EXPECT_EQ(StylePicturePath("Btn63x63.bmp"), dir_.File("Img/Modra/Btn63x63.bmp"));
    QLabel holder;
    LoadButtonImage(&holder, StylePicturePath("Btn63x63.bmp"));
    EXPECT_EQ(Colour(holder), QColor(Qt::red));
    EXPECT_EQ(LastLog(), "");
}

TEST_F(ButtonImage, MissingFileIsLoggedAndThePictureStays) {
    QLabel holder;
    holder.setPixmap(Green());
    // SetUp writes no such file, so this path leads nowhere.
    std::string file = StylePicturePath("Btn_down63x63.bmp");
    LoadButtonImage(&holder, file);
    EXPECT_EQ(Colour(holder), QColor(Qt::green));
    EXPECT_EQ(LastLog(), "Err:Img btn not found (" + file + ")");

    TPictureButton button("BtnQ");
    button.SetPictures(Green(), {});
    LoadButtonImage(&button, file);
    EXPECT_EQ(Colour(*button.PictureLabel()), QColor(Qt::green));
}

TEST_F(ButtonImage, SwitchOffClearsEvenWhenTheFileExists) {
    SetButtonPictures(false);
    QLabel holder;
    holder.setPixmap(Green());
    LoadButtonImage(&holder, StylePicturePath("Btn63x63.bmp"));
    EXPECT_TRUE(holder.pixmap().isNull());
    TPictureButton button("BtnQ");
    button.SetPictures(Green(), Green());
    LoadButtonImage(&button, StylePicturePath("Btn63x63.bmp"));
    EXPECT_FALSE(button.HasPicture());
    EXPECT_EQ(LastLog(), "");

    // Display backgrounds ignore the switch and skip a missing file silently.
    LoadDisplayImage(&holder, StylePicturePath("Btn63x63.bmp"));
    // The holder was cleared above, so red can only come from this load, made with the switch
    // still off.
    EXPECT_EQ(Colour(holder), QColor(Qt::red));
    LoadDisplayImage(&holder, StylePicturePath("Display230x55.bmp"));
    EXPECT_EQ(Colour(holder), QColor(Qt::red));
    EXPECT_EQ(LastLog(), "");
}

}  // namespace
}  // namespace tolvex
