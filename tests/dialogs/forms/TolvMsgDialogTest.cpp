#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/PictureButton.h"
#include "gui/kit/SplashScreen.h"
#include "gui/kit/QtOperator.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "lang/StyleFile.h"
#include "base/MsgTable.h"
#include "support/ColourContrast.h"
#include "support/EnglishTexts.h"
#include "support/ShippedTabColours.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

class MsgDialogTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string shipped = std::string(std::getenv("TOLVEX_TEST_DATA")) + "/Img/Common/";
        std::filesystem::create_directories(dir.File("Img/Common"));
        for (const char* icon : {"IcoMsgErr.bmp", "IcoMsgWarn.bmp", "IcoMsgQuest.bmp"})
            std::filesystem::copy_file(shipped + icon, dir.File(std::string("Img/Common/") + icon));
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
        MsgResult = -1;
    }
    bool SysLogHas(const std::string& text) {
        for (const auto& line : Log.SysRing().lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    void TearDown() override { EXPECT_EQ(MsgHist.Top(), 0); }

    // Runs `whileOpen` once the box is up, then shows the message modally.
    void ShowWith(const std::string& text, int kind, int buttons, std::function<void()> whileOpen) {
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            ran = true;
            whileOpen();
        });
        ShowMsg(text, kind, buttons);
        EXPECT_TRUE(ran);
    }
    QWidget* W(const char* name) { return dialog.findChild<QWidget*>(name); }
    QString Text(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }

    test::TempProgDir dir;
    OperatorScope scope{GuiOperator()};
    TTolvMsgDialog dialog;
};

struct BitsCase {
    int bits;
    bool yes, no, ok;
    int onReturn;
};
// Return takes the default button: OK where shown, else No (the answer that
// changes nothing), or Yes where the caller makes it the default.
const BitsCase kBits[] = {
    {MbOk, false, false, true, MrOk},
    {MbYes | MbNo, true, true, false, MrNo},
    {MbYes, true, false, false, MrYes},
    {MbYes | MbNo | MbOk, true, true, true, MrOk},
    {MbNo | MbOk, false, true, true, MrOk},
    {0, false, false, false, MrOk},
    {MbDefaultYes | MbOk, false, false, true, MrOk},
    {MbYes | MbNo | MbDefaultYes, true, true, false, MrYes},
};

TEST_F(MsgDialogTest, ButtonsShownByTheirBits) {
    for (const auto& c : kBits) {
        ShowWith("Zpráva", MkError, c.bits, [&] {
            EXPECT_EQ(W("SbtnYes")->isVisible(), c.yes) << c.bits;
            EXPECT_EQ(W("SbtnNo")->isVisible(), c.no) << c.bits;
            EXPECT_EQ(W("SbtnOk")->isVisible(), c.ok) << c.bits;
            // The default button's caption is bold, the others' are not.
            EXPECT_EQ(dialog.findChild<QLabel*>("LabYes")->font().bold(), c.onReturn == MrYes) << c.bits;
            EXPECT_EQ(dialog.findChild<QLabel*>("LabNo")->font().bold(), c.onReturn == MrNo) << c.bits;
            EXPECT_EQ(dialog.findChild<QLabel*>("LabOk")->font().bold(), c.onReturn == MrOk) << c.bits;
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        EXPECT_EQ(MsgResult, c.onReturn) << c.bits;
    }
}

TEST_F(MsgDialogTest, ClickedButtonGivesItsResult) {
    const std::pair<const char*, int> clicks[] = {{"SbtnYes", MrYes}, {"SbtnNo", MrNo}, {"SbtnOk", MrOk}};
    for (const auto& [name, result] : clicks) {
        ShowWith("Zpráva", MkQuestion, MbYes | MbNo | MbOk, [&, n = name] {
            // The click lands on the caption label over the picture.
            QTest::mouseClick(W(n), Qt::LeftButton, {}, QPoint(20, 20));
        });
        EXPECT_EQ(MsgResult, result) << name;
    }
}

TEST_F(MsgDialogTest, CountLabelFollowsTheStack) {
    ShowWith("první", MkError, MbYes | MbNo, [&] {
        EXPECT_EQ(Text("LabMsgCnt"), "1");
        EXPECT_EQ(dialog.windowTitle(), "Chyba");
        ShowMsg("druhá", MkWarning, MbOk);  // arrives while the first waits
        EXPECT_EQ(Text("LabMsgCnt"), "2");
        EXPECT_EQ(Text("LabMsgText"), "druhá");
        EXPECT_EQ(dialog.windowTitle(), "Varování");
        EXPECT_FALSE(W("SbtnYes")->isVisible());
        QTest::keyClick(&dialog, Qt::Key_Enter);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Text("LabMsgCnt"), "1");
        EXPECT_EQ(Text("LabMsgText"), "první");
        EXPECT_TRUE(W("SbtnYes")->isVisible());
        QTest::mouseClick(W("SbtnYes"), Qt::LeftButton, {}, QPoint(10, 10));
    });
    EXPECT_EQ(MsgResult, MrYes);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MsgDialogTest, WindowCloseAnswersTwoAndEscapeDoesNothing) {
    ShowWith("Zpráva", MkError, MbOk, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    });
    EXPECT_EQ(MsgResult, MrClosed);
}

// The core closes a waiting box (a PLC event's MSGCLOSE) as if its window closed.
TEST_F(MsgDialogTest, CoreClosesTheWaitingBox) {
    ShowWith("Zpráva", MkInfo, MbOk, [&] {
        EXPECT_TRUE(dialog.isVisible());
        CloseMsgBox();
    });
    EXPECT_EQ(MsgResult, MrClosed);
    EXPECT_FALSE(MsgView.open);
}

TEST_F(MsgDialogTest, IconTextAndWarningLine) {
    ShowWarn("Pozor na vřeteno");
    const std::string longRun(40, 'z');
    ShowWith(longRun, MkError, MbOk, [&] {
        EXPECT_TRUE(W("LabMsgWarn")->isVisible());
        EXPECT_EQ(Text("LabMsgWarn"), "Pozor na vřeteno");
        EXPECT_EQ(Text("LabMsgText").toStdString(), longRun.substr(0, 35) + "\r\n" + longRun.substr(35));
        EXPECT_FALSE(W("ImgHw")->isVisible());
        EXPECT_FALSE(dialog.findChild<QLabel*>("MsgImg")->pixmap().isNull());
        EXPECT_EQ(dialog.size(), QSize(376, 231));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_FALSE(W("LabMsgWarn")->isVisible());
    EXPECT_FALSE(SysLogHas("Err:File not found"));
}

// The tool-removal box (the settings' magazine taking the spindle's tool
// off): its red warning line and its text, in Czech and in the shipped
// English, each whole inside the box, the line below the text and above
// the buttons; the box fits the smallest screen the program runs on.
TEST_F(MsgDialogTest, TheToolRemovalWarningFitsTheBoxInEveryLanguage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Czech");
        std::optional<test::ShippedEnglish> texts;
        if (english) texts.emplace();
        ASSERT_TRUE(!english || texts->loaded);
        const std::string warning = Msg(411);
        const std::string text = Msg(135) + "12 " + Msg(136) + "\r\n" + Msg(119) + "12 " + Msg(137);
        ShowWarn(warning);
        ShowWith(text, MkWarning, MbOk, [&] {
            auto* warn = dialog.findChild<QLabel*>("LabMsgWarn");
            auto* body = dialog.findChild<QLabel*>("LabMsgText");
            ASSERT_TRUE(warn && body && warn->isVisible());
            EXPECT_EQ(warn->text().toStdString(), warning);
            for (QLabel* label : {warn, body}) {
                // The label holds its text wrapped at its own width.
                const QRect needs = label->fontMetrics().boundingRect(
                    QRect(0, 0, label->width(), 100000), static_cast<int>(label->alignment()) | Qt::TextWordWrap,
                    label->text());
                EXPECT_LE(needs.height(), label->height()) << label->objectName().toStdString();
                EXPECT_LE(needs.width(), label->width()) << label->objectName().toStdString();
                EXPECT_TRUE(label->wordWrap()) << label->objectName().toStdString();
                const QRect inBox(label->mapTo(&dialog, QPoint(0, 0)), label->size());
                EXPECT_TRUE(dialog.rect().contains(inBox)) << label->objectName().toStdString();
            }
            const QRect warnAt(warn->mapTo(&dialog, QPoint(0, 0)), warn->size());
            const QRect bodyAt(body->mapTo(&dialog, QPoint(0, 0)), body->size());
            EXPECT_FALSE(warnAt.intersects(bodyAt));
            for (const char* button : {"SbtnOk", "LabMsg"}) {
                QWidget* below = W(button);
                ASSERT_NE(below, nullptr);
                EXPECT_GE(below->y(), warnAt.bottom()) << button;
            }
            EXPECT_LE(dialog.height(), 768);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        EXPECT_EQ(MsgResult, MrOk);
    }
    // A short message with no warning gives the box its own size back.
    ShowWith("OK", MkInfo, MbOk, [&] {
        EXPECT_EQ(dialog.size(), QSize(376, 231));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
}

// However long the message (a damaged file's value of any length, a list
// of many lines), the box fits the screen and its OK stays in reach.
TEST_F(MsgDialogTest, AMessageOfAnyLengthFitsTheScreen) {
    std::string text;
    for (int n = 1; n <= 300; ++n) text += "řádek " + std::to_string(n) + ": hodnota\r\n";
    ShowWith(text, MkError, MbOk, [&] {
        const QRect screen = dialog.screen()->availableGeometry();
        EXPECT_GT(dialog.height(), 231) << "a long message grows the box";
        EXPECT_LE(dialog.height(), screen.height());
        QWidget* ok = W("SbtnOk");
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(MsgResult, MrOk);
}

TEST_F(MsgDialogTest, MissingIconIsLoggedAndTheMessageStillShown) {
    ShowWith("Info", MkInfo, MbOk, [&] {
        EXPECT_TRUE(dialog.findChild<QLabel*>("MsgImg")->pixmap().isNull());
        EXPECT_EQ(Text("LabMsgText"), "Info");
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(SysLogHas("Err:File not found (" + dir.Path() + "Img/Common/IcoMsgInfo.bmp)"));
    EXPECT_EQ(MsgResult, MrOk);
}

// A message from the language file or a file name with markup in it is shown
// as it is, never read as rich text.
TEST_F(MsgDialogTest, MarkupInAMessageIsShownAsPlainText) {
    ShowWith("<b>Soubor</b> <img src=x>", MkInfo, MbOk, [&] {
        auto* label = dialog.findChild<QLabel*>("LabMsgText");
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), "<b>Soubor</b> <img src=x>");
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
}

// A message during the start (a damaged file's) comes up over the splash,
// which never takes the focus but stands over plain windows, and in the
// built-in style the start puts on the message box before a style is read:
// never black on black.
TEST_F(MsgDialogTest, AMessageDuringTheStartComesUpOverTheSplashReadably) {
    KeepModalDialogsOverOnTopWindows();
    TSplashScreen* splash = TSplashScreen::Open(dir.Path());
    ApplyStyleToForm("TTolvMsgDialog", ShippedColourSet());
    QWindow* owner = nullptr;
    double contrast = 0;
    ShowWith("Soubor Default.cfg poškozen.", MkError, MbOk, [&] {
        owner = dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
        EXPECT_EQ(dialog.palette().color(QPalette::Window), test::ShippedColour("FormCol"));
        // The text against the box's own background, as drawn.
        const QImage shot = dialog.grab().toImage();
        const QRect text = dialog.findChild<QLabel*>("LabMsgText")->geometry();
        const QPoint at = dialog.findChild<QLabel*>("LabMsgText")->parentWidget()->mapTo(&dialog, text.topLeft());
        const QColor back = shot.pixelColor(at.x() + text.width() - 2, at.y() + text.height() - 2);
        for (int y = at.y(); y < at.y() + text.height() && y < shot.height(); ++y)
            for (int x = at.x(); x < at.x() + text.width() && x < shot.width(); ++x)
                contrast = std::max(contrast, test::Contrast(shot.pixelColor(x, y), back));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_NE(splash->windowHandle(), nullptr);
    EXPECT_EQ(owner, splash->windowHandle());
    EXPECT_GE(contrast, 3.0);
    TSplashScreen::Release();
    ForgetAppliedStyle();
}

}  // namespace
}  // namespace tolvex
