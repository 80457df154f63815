// The program's start on the shipped set-up, as the run command starts it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <fstream>
#include <string>

#include "Journey.h"
#include "OperatorSteps.h"
#include "support/LogLines.h"
#include "gui/mainwindow/MainForm.h"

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

}  // namespace
}  // namespace tolvex::test
