// The program's start on the shipped set-up, as the run command starts it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <string>

#include "Journey.h"
#include "OperatorSteps.h"
#include "support/LogLines.h"
#include "support/ShippedTabColours.h"
#include "gui/kit/FormRegistry.h"
#include "gui/mainwindow/MainForm.h"
#include "base/MsgTable.h"
#include "mainwindow/StartupSequence.h"
#include "platform/FileOps.h"
#include "support/RunTests.h"

namespace tolvex::test {
namespace {

using StartJourney = Journey;

// The machine homes by itself and the window says Ready, readable, with
// every main menu open to the operator, inside the screen (the test command
// runs this on a 1280x1024 and on a 1024x768 screen); nothing the start-up
// shows is lost, and Qt has nothing to complain about. The layers' dialog
// shows its note in the language the program speaks.
TEST_F(StartJourney, HomesToReadyInsideTheScreenWithNothingLost) {
    ASSERT_TRUE(StartProgram());
    TMainForm& window = Window();

    ASSERT_TRUE(WaitUntil([&] { return Homed() && Ready(); })) << Describe();
    EXPECT_TRUE(StateLineReadable(window));
    // The status bar's machine coordinates are where the units stand.
    const char* const mcs[3] = {"StatbarMCSPosX", "StatbarMCSPosY", "StatbarMCSPosZ"};
    const auto unit = UnitMm();
    for (size_t a = 0; a < 3; ++a) {
        ASSERT_FALSE(StatusField(window, mcs[a]).isEmpty()) << mcs[a];
        EXPECT_NEAR(StatusField(window, mcs[a]).trimmed().toDouble(), unit[a], 0.001) << mcs[a];
    }
    for (const char* menu : {"Soubor", "Zobrazení", "Hladiny", "Nástroje", "Stroj"})
        EXPECT_TRUE(MenuEnabled(window, QString::fromUtf8(menu))) << menu;
    // The homing's distances ("-1.137 mm") are shown whole.
    for (const char* distance : {"RefDistX", "RefDistY", "RefDistZ"}) {
        EXPECT_FALSE(LabelText(&window, distance).isEmpty()) << distance;
        EXPECT_TRUE(TextFits(&window, distance)) << distance << ": " << LabelText(&window, distance).toStdString();
    }

    // The layers' note under their table speaks the language: the shipped
    // language's ViewDg.txt, else the built-in Czech.
    QString note;
    answers->When("ViewDialog", [&note](QWidget* dialog) {
        auto* memo = dialog->findChild<QPlainTextEdit*>("MemoViewDg");
        if (!memo || QApplication::activeModalWidget() != dialog) return false;
        note = memo->toPlainText();
        return ClickSoon(dialog, "SbtnCancel");
    });
    ASSERT_TRUE(ChooseMenu(window, QString::fromUtf8("Hladiny"), QString::fromUtf8("Parametry obrábění")));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("ViewDialog"); })) << Describe();
    if (JourneyLanguage().empty()) {
        EXPECT_TRUE(note.startsWith(QString::fromUtf8("Skrytou hladinu"))) << note.toStdString();
    } else {
        std::ifstream shipped(ProgFile("languages/" + JourneyLanguage() + "/ViewDg.txt"));
        std::string line;
        ASSERT_TRUE(std::getline(shipped, line)) << "no ViewDg.txt for " << JourneyLanguage();
        EXPECT_EQ(note.toStdString(), line);
    }

    // The extents box's switch shows them in the other coordinates and back,
    // as key C does.
    const QString extents = LabelText(&window, "LbLocGlob");
    ASSERT_TRUE(Press(&window, "SBtnLocGlob"));
    EXPECT_TRUE(WaitUntil([&] { return LabelText(&window, "LbLocGlob") != extents; })) << extents.toStdString();
    ASSERT_TRUE(Press(&window, "SBtnLocGlob"));
    EXPECT_TRUE(WaitUntil([&] { return LabelText(&window, "LbLocGlob") == extents; }));

    // Qt's own file dialog speaks the same language: Czech built in, English
    // with the English file.
    QStringList buttons;
    answers->When("QFileDialog", [&buttons](QWidget* dialog) {
        auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (!box || QApplication::activeModalWidget() != dialog) return false;
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove('&');
        QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
        return true;
    });
    ASSERT_TRUE(ChooseMenu(window, QString::fromUtf8("Soubor"), QString::fromUtf8("Načíst 3D")));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("QFileDialog"); })) << Describe();
    if (JourneyLanguage().empty())
        EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("Otevřít"), QString::fromUtf8("Zrušit")}));
    else
        EXPECT_EQ(buttons, (QStringList{"Open", "Cancel"}));

    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << "screen " << screen.width() << "x" << screen.height() << ", window at " << window.frameGeometry().x()
        << "," << window.frameGeometry().y() << " size " << window.frameGeometry().width() << "x"
        << window.frameGeometry().height();

    EXPECT_TRUE(SysLinesWith("No form shows").empty()) << SysLinesWith("No form shows").front();
    EXPECT_TRUE(qtWarnings.empty()) << qtWarnings.front();
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
}

// The start styles every form once, after the configuration, in the style
// file the configuration names: its log tells of one style, and the forms
// wear that file's colours.
TEST_F(StartJourney, EveryFormTakesTheConfiguredStyleOnce) {
    ASSERT_TRUE(StartToReady()) << Describe();
    EXPECT_EQ(SysLinesWith("Sys:Load style=").size(), 1u);
    EXPECT_TRUE(Logged("Sys:Load style=dezazaverazir"));
    const QColor formCol = ShippedColour("FormCol");
    ASSERT_TRUE(formCol.isValid());
    for (const char* form : {"TTolvMsgDialog", "TConfirmDialog", "TYarvilConfigDialog"}) {
        ASSERT_NE(FormByName(form), nullptr) << form;
        EXPECT_EQ(FormByName(form)->palette().color(QPalette::Window), formCol) << form;
    }
}

// A configuration naming a style that is not installed is told, and the
// start goes on with every form in the built-in style (the shipped one's
// colours), not in the plain look the forms were made with.
TEST_F(StartJourney, AStyleThatIsNotThereLeavesEveryFormInTheBuiltInStyle) {
    SetCfg("GuiStyle", "NENAINSTALOVANY");
    std::vector<std::string> told;
    answers->When("TolvMsgDialog", OkToEveryMessage(told));
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_FALSE(told.empty());
    EXPECT_NE(told.front().find("NENAINSTALOVANY.ysf"), std::string::npos) << told.front();
    const QColor formCol = ShippedColour("FormCol");
    ASSERT_TRUE(formCol.isValid());
    for (const char* form : {"TConfirmDialog", "TYarvilConfigDialog", "TJogDialog"}) {
        ASSERT_NE(FormByName(form), nullptr) << form;
        EXPECT_EQ(FormByName(form)->palette().color(QPalette::Window), formCol) << form;
    }
}

// A statistics file cut short (a full disk, a copy broken off) is told at
// the next start, with its name and cause, on a message box over the splash;
// the start goes on to Ready with a readable state line; the cut file is
// kept, and its backup, the last good copy, outlives that start and the next
// one with the saves of their shut-downs.
TEST_F(StartJourney, ACutStatisticsFileIsToldKeptAndItsBackupOutlivesTwoStarts) {
    ASSERT_TRUE(StartToReady()) << Describe();
    const std::string stats = StatisticsFile();
    CloseProgram();
    const auto read = [](const std::string& path) {
        std::string text;
        ReadFileContent(path, text);
        return text;
    };
    const std::string good = read(stats);
    ASSERT_FALSE(good.empty()) << "the shut-down saves the statistics";
    ASSERT_EQ(ReplaceFileContent(stats + ".bak", good, false), 0);
    const std::string cut = good.substr(0, good.size() * 4 / 10);
    ASSERT_EQ(ReplaceFileContent(stats, cut, false), 0);

    ResetToProgramStart();
    answers = std::make_unique<Answers>();
    AnswerToolChanges();
    bool overSplash = false, textFits = false;
    std::vector<std::string> told;
    answers->When("TolvMsgDialog", [&overSplash, &told, &textFits](QWidget* box) {
        if (auto* text = box->findChild<QLabel*>("LabMsgText")) told.push_back(text->text().toStdString());
        QWindow* splash = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() == Qt::SplashScreen) splash = w->windowHandle();
        overSplash = !splash || (box->windowHandle() && box->windowHandle()->transientParent() == splash);
        textFits = TextFits(box, "LabMsgText");
        return ClickSoon(box, "SbtnOk");
    });
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_EQ(told.size(), 1u) << Describe();
    // The box breaks a long name over its lines.
    std::string text = told[0];
    std::erase(text, '\r');
    std::erase(text, '\n');
    EXPECT_NE(text.find(stats), std::string::npos) << told[0];
    EXPECT_NE(text.find(Msg(431) + " "), std::string::npos) << told[0];
    EXPECT_TRUE(textFits) << "the whole message is in the box";
    EXPECT_TRUE(overSplash);
    EXPECT_TRUE(StateLineReadable(Window()));
    EXPECT_EQ(read(stats + ".damaged"), cut);
    EXPECT_TRUE(read(stats + ".bak") == good);

    ASSERT_TRUE(StartAgainToReady()) << Describe();
    CloseProgram();
    EXPECT_TRUE(read(stats + ".bak") == good) << "the last good copy";
    EXPECT_EQ(read(stats + ".damaged"), cut);
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
}

}  // namespace
}  // namespace tolvex::test
