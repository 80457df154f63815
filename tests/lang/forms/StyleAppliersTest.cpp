/*
 * Checks the functions that put a colour set on single controls: buttons, display panels, labels
 * and edits. The tests build bare widgets, adjust a few keys of the fixture's set, call an applier
 * and read back the palette, font, painted frame or pixmap. Pictures are found through
 * Glob.GuiStyle on disk, so the fixture writes them before a test runs. The button picture switch
 * and the system log lie outside the widgets, so what one test does to them matters to the next.
 */
#include "gui/kit/StyleAppliers.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include "config/Glob.h"
#include "config/StylePaths.h"
#include "gui/kit/PictureButton.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// A style folder "Modra" with a button picture and a display background.
class StyleAppliers : public testing::Test {
protected:
    // The pictures are solid blue, so a test can tell a loaded one from the green pixmap it put
    // there itself. QImage::save creates no folders, so the plain write comes first and the image
    // then replaces that file.
    void SetUp() override {
        Glob.GuiStyle = "Modra";
        // Set for every test because one below turns the switch off, and a failed ASSERT there
        // would leave before turning it on again.
        SetButtonPictures(true);
        for (const char* name : {"Btn63x63.bmp", "Display230x55.bmp", "OkBtn88x33.bmp"}) {
            dir.Write(std::string("Img/Modra/") + name, "");
            QImage img(6, 4, QImage::Format_RGB32);
            img.fill(Qt::blue);
            img.save(QString::fromStdString(dir.File(std::string("Img/Modra/") + name)), "BMP");
        }
        // Red sits in the lowest byte, so 0x0000FF reads back as QColor(255, 0, 0). BtnBevel gets
        // no value here, and the flat case below relies on that.
        SetCsValue(set, CsField::BtnCol, 0x0000FF);   // red, as Windows writes it
        SetCsValue(set, CsField::BtnTextCol, 0x00FF00);
        SetCsValue(set, CsField::BtnTextBold, 1);
        SetCsValue(set, CsField::LabDescCol, 0xFF0000);  // blue
    }

    test::FormTestState state;
    test::TempProgDir dir;
    TColourSet set{};
};

TEST_F(StyleAppliers, TheBevelSettingMakesButtonsFlatOrRaised) {
    TPictureButton button("SbtnX", "X");
    button.resize(63, 63);
    // The size picks the picture file: 63, 63 asks for Btn63x63.bmp, which SetUp wrote.
    StyleButton(&button, button.PictureLabel(), button.CaptionLabel(), 63, 63, {}, set);
    PaintedFrame frame = PaintedFrameOf(&button);
    EXPECT_TRUE(frame.present);
    EXPECT_FALSE(frame.raised);
    EXPECT_EQ(frame.bevelWidth, 0);
    EXPECT_EQ(frame.borderWidth, 1);
    EXPECT_EQ(button.FrameInset(), 1);
    EXPECT_EQ(button.palette().color(QPalette::Button), QColor(Qt::red));

    // The same button is styled again, so this also shows that a bevel replaces the flat border:
    // the border width goes from 1 to 0.
    SetCsValue(set, CsField::BtnBevel, 3);
    StyleButton(&button, button.PictureLabel(), button.CaptionLabel(), 63, 63, {}, set);
    frame = PaintedFrameOf(&button);
    EXPECT_TRUE(frame.raised);
    EXPECT_EQ(frame.bevelWidth, 3);
    EXPECT_EQ(frame.borderWidth, 0);
    EXPECT_EQ(button.FrameInset(), 3);
    // The picture fills what the frame leaves: 63 - 2 * 3 = 57 each way, starting at 3, 3. This
    // depends on the resize to 63 by 63 above.
    EXPECT_EQ(button.PictureLabel()->geometry(), QRect(3, 3, 57, 57));
}

TEST_F(StyleAppliers, WithButtonPicturesOffButtonsAreEmptyButDisplaysKeepTheirBackground) {
    TPictureButton button("SbtnX", "X");
    QWidget display;
    QLabel picture(&display);
    QPixmap old(2, 2);
    old.fill(Qt::green);
    // The button starts with a picture, so the check below proves that styling takes it away, not
    // merely that none was loaded.
    button.SetPicture(old);

    SetButtonPictures(false);
    StyleButton(&button, button.PictureLabel(), button.CaptionLabel(), 63, 63, {}, set);
    StyleDisplayPanel(&display, &picture, 230, 55, set);
    EXPECT_FALSE(button.HasPicture());
    ASSERT_FALSE(picture.pixmap().isNull());
    EXPECT_EQ(picture.pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(picture.hasScaledContents());
    EXPECT_EQ(PaintedFrameOf(&display).borderWidth, 0);
    // Leaving button pictures out on purpose is no error, so nothing is logged.
    EXPECT_EQ(test::SysLines(), std::vector<std::string>{});

    SetButtonPictures(true);
    StyleButton(&button, button.PictureLabel(), button.CaptionLabel(), 63, 63, {}, set);
    EXPECT_TRUE(button.HasPicture());
}

// A failed lookup costs one log line with the full path and leaves the pixmap as it was, so a
// control never goes blank for want of a file.
TEST_F(StyleAppliers, AMissingPictureIsLoggedAndTheOldOneStays) {
    TPictureButton button("SbtnX", "X");
    QPixmap old(2, 2);
    old.fill(Qt::green);
    button.SetPicture(old);
    StyleButton(&button, button.PictureLabel(), nullptr, 33, 33, {}, set);
    EXPECT_TRUE(test::Logged("Err:Img btn not found (" + StylePicturePath("Btn33x33.bmp") + ")"));
    EXPECT_EQ(button.PictureLabel()->pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
    // without a display background the holder keeps its picture, silently
    QLabel holder;
    holder.setPixmap(old);
    StyleDisplayPanel(nullptr, &holder, 111, 55, set);
    EXPECT_EQ(holder.pixmap().toImage().pixelColor(0, 0), QColor(Qt::green));
    // The one line is the button's: the 111 by 55 display, which has no file either, adds none.
    EXPECT_EQ(test::SysLines().size(), 1u);
}

// The panel and the caption may each be null, and the parts that are given are still styled.
TEST_F(StyleAppliers, AButtonWithoutCaptionOrPanelChangesOnlyWhatItIsGiven) {
    TPictureButton button("SbtnX", "X");
    const QColor captionBefore = button.CaptionLabel()->palette().color(QPalette::WindowText);
    const bool boldBefore = button.CaptionLabel()->font().bold();
    StyleButton(&button, button.PictureLabel(), nullptr, 63, 63, {}, set);
    EXPECT_EQ(button.CaptionLabel()->palette().color(QPalette::WindowText), captionBefore);
    EXPECT_EQ(button.CaptionLabel()->font().bold(), boldBefore);
    EXPECT_TRUE(button.HasPicture());

    TPictureButton other("SbtnY", "Y");
    const QPalette panelBefore = other.palette();
    // A file name given by the caller decides the picture, so the size can be 0, 0 here.
    StyleButton(nullptr, other.PictureLabel(), other.CaptionLabel(), 0, 0, "OkBtn88x33.bmp", set);
    EXPECT_EQ(other.palette(), panelBefore);
    EXPECT_FALSE(PaintedFrameOf(&other).present);
    EXPECT_EQ(other.CaptionLabel()->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_TRUE(other.CaptionLabel()->font().bold());
    EXPECT_FALSE(other.PictureLabel()->pixmap().isNull());
}

TEST_F(StyleAppliers, BoldIsExactlyBoldOrPlain) {
    for (int bold : {0, 1}) {
        SCOPED_TRACE(bold);
        QLabel label("Popis");
        QFont f = label.font();
        f.setItalic(true);
        // Italic and underline are switched on first to show that styling resets them along with
        // the weight.
        f.setUnderline(true);
        label.setFont(f);
        SetCsValue(set, CsField::LabDescBold, bold);
        StyleDescLabel(&label, set);
        EXPECT_EQ(label.font().bold(), bold == 1);
        EXPECT_FALSE(label.font().italic());
        EXPECT_FALSE(label.font().underline());
        EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
}

TEST_F(StyleAppliers, AnAxisValueOfAnotherKindKeepsItsTextColour) {
    SetCsValue(set, CsField::AxisValText1BckCol, 0x00FFFF);  // yellow
    SetCsValue(set, CsField::AxisValText1LocCol, 0x0000FF);
    SetCsValue(set, CsField::AxisValText1Bold, 1);
    QLabel label("12.000");
    const QColor before = label.palette().color(QPalette::WindowText);
    // The kind decides the text colour alone: 2 leaves it, 0 takes AxisValText1LocCol. Background,
    // fill and bold are applied even for 2.
    StyleAxisValueLabel(&label, 2, set);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), before);
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_TRUE(label.autoFillBackground());
    EXPECT_TRUE(label.font().bold());
    StyleAxisValueLabel(&label, 0, set);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
}

// The entry field of the entry dialogs is drawn by its own style sheet until
// a style is applied; the style's colours then win.
TEST_F(StyleAppliers, TheInputEditTakesItsOwnBackgroundOverTheFormsSheet) {
    SetCsValue(set, CsField::EditInputBckCol, 0x000080);
    SetCsValue(set, CsField::EditBckCol, 0x008000);
    QLineEdit input, edit;
    // In Qt a style sheet overrides the palette, so the applier has to clear it or the new Base
    // colour would not be seen.
    input.setStyleSheet("color: lime; background: transparent;");
    StyleInputEdit(&input, set);
    StyleEdit(&edit, set);
    EXPECT_TRUE(input.styleSheet().isEmpty());
    EXPECT_EQ(input.palette().color(QPalette::Base), QColor(0x80, 0, 0));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0, 0x80, 0));
}

TEST_F(StyleAppliers, MachineOperationsLabelColoursComeFromTheSet) {
    SetCsValue(set, CsField::LabNumCol, 0x00FF00);
    SetCsValue(set, CsField::LabNumBckCol, 0x000000);
    SetCsValue(set, CsField::LabOkTextCol, 0xFF0000);
    SetCsValue(set, CsField::LabErrTextCol, 0x0000FF);
    const struct {
        LabelColour colour;
        QColor text;
        bool filled;
    } cases[] = {{LabelColour::Number, Qt::green, true}, {LabelColour::Ok, Qt::blue, false},
                 {LabelColour::Error, Qt::red, false}};
    for (const auto& c : cases) {
        // A new label for each case starts unfilled, so a fill can only come from this call.
        QLabel label("N/A");
        StyleLabelColour(&label, c.colour, set);
        EXPECT_EQ(label.palette().color(QPalette::WindowText), c.text);
        EXPECT_EQ(label.autoFillBackground(), c.filled);
    }
}

TEST_F(StyleAppliers, SystemColoursFollowTheApplicationsPalette) {
    // With the top bit set, the value is an index into the Windows system colours, not a colour.
    // The cast is needed because the literal exceeds the int32_t range and becomes negative.
    EXPECT_EQ(QtColour(static_cast<int32_t>(0x8000000F)), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(QtColour(static_cast<int32_t>(0x80000018)), QColor(0xFF, 0xFF, 0xE1));  // info background
    EXPECT_EQ(QtColour(0x00336699), QColor(0x99, 0x66, 0x33));
}

}  // namespace
}  // namespace tolvex
