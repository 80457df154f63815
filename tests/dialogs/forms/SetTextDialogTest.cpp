/*
 * Runs the text dialog's on-screen keyboard in a directly shown window, then its input options
 * through GuiOperator. Button pictures come from files written to a temporary directory, each in
 * one flat colour, so a single pixel tells which file a key is showing. The touch panel, the style
 * and the pictures are all set before the dialog is built.
 */
#include "gui/dialogs/SetTextDialog.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "support/FormTest.h"
#include "gui/kit/QtOperator.h"
#include "config/StylePaths.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// The .keep file comes first so that the style's folder exists, since QImage::save creates none. A
// failed ASSERT leaves only this helper, and the calling test runs on.
void WritePicture(const test::TempProgDir& dir, const std::string& name, Qt::GlobalColor colour) {
    dir.Write("Img/" + Glob.GuiStyle + "/.keep", "");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(dir.File("Img/" + Glob.GuiStyle + "/" + name)), "BMP"));
}

QColor PictureColour(TPictureButton* b) { return b->PictureLabel()->pixmap().toImage().pixelColor(0, 0); }

TEST(SetTextDialogForm, KeysTypeShiftAndBlink) {
    test::FormTestState state;
    test::TempProgDir dir;
    Glob.TouchPanel = 1;
    Glob.GuiStyle = "dezazaverazir";
    SetButtonPictures(true);
    // Red shows a letter key just pressed, green the same key at rest, and blue Shift while it is
    // on.
    WritePicture(dir, "Btn_down63x63.bmp", Qt::red);
    WritePicture(dir, "Btn63x63.bmp", Qt::green);
    WritePicture(dir, "Btn_down133x63.bmp", Qt::blue);

    TSetTextDialog dlg;
    dlg.SetTextMode = 0;
    // The leading spaces go on showing, and the cursor stands after the last of the five letters.
    dlg.EditSet->setText("  Vstup");
    dlg.show();
    EXPECT_EQ(dlg.height(), 442);
    EXPECT_EQ(dlg.EditSet->text(), "Vstup");
    EXPECT_EQ(dlg.EditSet->cursorPosition(), 5);
    EXPECT_TRUE(dlg.BtnBackSpace->isVisible());
    EXPECT_FALSE(dlg.Options[OptPol]->isVisible());

    QTest::mouseClick(dlg.Key('a'), Qt::LeftButton);
    EXPECT_EQ(dlg.EditSet->text(), "Vstupa");
    EXPECT_EQ(PictureColour(dlg.Key('a')), QColor(Qt::red));
    EXPECT_TRUE(dlg.BlinkTim->isActive());
    // Called by hand in place of a wait: the slot stops its own timer and puts the key's resting
    // picture back.
    dlg.BlinkTimTimer();
    EXPECT_FALSE(dlg.BlinkTim->isActive());
    EXPECT_EQ(PictureColour(dlg.Key('a')), QColor(Qt::green));

    QTest::mouseClick(dlg.BtnShift, Qt::LeftButton);
    EXPECT_EQ(dlg.ShiftOn(), 1);
    EXPECT_EQ(PictureColour(dlg.BtnShift), QColor(Qt::blue));
    // Shift changes the letters on the keys as well as what they type, and it stays on after a
    // key, unlike the blink of a letter.
    EXPECT_EQ(dlg.findChild<QLabel*>("Labu")->text(), "U");
    QTest::mouseClick(dlg.Key('b'), Qt::LeftButton);
    QTest::mouseClick(dlg.Key('!'), Qt::LeftButton);
    // Takes off the one character the key before it added, leaving VstupaB.
    QTest::mouseClick(dlg.BtnBackSpace, Qt::LeftButton);
    EXPECT_EQ(dlg.EditSet->text(), "VstupaB");
    // The space key has no picture file here: the miss is logged, the key still types.
    QTest::mouseClick(dlg.Key(' '), Qt::LeftButton);
    EXPECT_EQ(dlg.EditSet->text(), "VstupaB ");
    EXPECT_TRUE(test::Logged("Err:Img btn not found (" + dir.File("Img/dezazaverazir/Btn_down270x63.bmp") + ")"));

    QTest::mouseClick(dlg.SbtnOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), 1);
    // The trailing space is kept in the accepted text, unlike the leading ones dropped on showing.
    EXPECT_TRUE(test::Logged("Usr:Ok (VstupaB )"));
    // Shift is kept for the next showing.
    dlg.show();
    EXPECT_EQ(dlg.ShiftOn(), 1);
    dlg.hide();
}

TEST(SetTextDialogForm, InputModeShowsItsOptionsAndReturnsThem) {
    test::FormTestState state;
    Glob.TouchPanel = 0;
    TSetTextDialog form(nullptr);
    test::WhenModal([&] {
        EXPECT_EQ(form.height(), 140);
        EXPECT_FALSE(form.KeypadPanel->isVisible());
        EXPECT_TRUE(form.Options[OptIntr]->isVisible());
        EXPECT_FALSE(form.Options[OptAlm1]->isVisible());
        EXPECT_EQ(form.Options[OptPol]->itemText(1), "NC (Rozpínací)");
        EXPECT_EQ(form.Options[OptPol]->currentIndex(), 1);
        form.Options[OptTest]->setCurrentIndex(1);
        form.EditSet->setText("Stop");
        QTest::keyClick(form.EditSet, Qt::Key_Return);
    });
    Question q{"TSetTextDialog", "Vstup 3"};
    q.subtype = 1;
    q.value = "Start";
    // Each item is the index chosen in one option box. The first, 1, selects the second entry of
    // OptPol; the last goes out as 0 and comes back as 1 because OptTest was changed while the
    // form was open.
    q.items = {"1", "0", "0", "0", "0", "0"};
    Answer a = GuiOperator().Ask(q);
    EXPECT_EQ(a.result, 1);
    EXPECT_EQ(a.text, "Stop");
    EXPECT_EQ(a.items, (std::vector<std::string>{"1", "0", "0", "0", "0", "1"}));
}

}  // namespace
}  // namespace tolvex
