// Automatic tool change on the demo machine, whose magazine has no places:
// the demo job's tools are refused and the Start panel says the job is
// locked for T1. The operator either switches automatic tool change off
// again with OK, or follows the README's first session: allows tools
// outside the magazine and adds the job's tools with the tool manager's
// "Nový nástroj". Each way the lock on the screen follows what was set.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"

namespace tolvex::test {
namespace {

class ToolChangeSettingJourney : public Journey {
protected:
    // The lock's text on the Start panel, as the screen shows it ("" when
    // its box is hidden).
    QString LockShown() { return LabelText(Window().PanelSet, "LabIntr"); }
    // Each message box answered by its own text: the program shows its one
    // box again at once with the next text, so a standing answer would not
    // see a new showing.
    void AnswerSaying(const char* words) { answers->When("TolvMsgDialog", OkToMessageSaying(said, words)); }
    // The demo job loaded with automatic tool change on: the load refuses
    // T1 and T2, each in its message, and the lock's box says why the
    // machine stays still.
    void LoadTheDemoJobWithAutomaticToolChange() {
        SetCfg("AutomatickaVymena", "TRUE");
        ASSERT_TRUE(StartToReady()) << Describe();
        answers->OpenFile(ProgFile("demo/flange.nc"));
        AnswerSaying("T1 není v zásobníku");
        AnswerSaying("T2 není v zásobníku");
        AnswerSaying("Chybí nástroj T1");
        ASSERT_TRUE(ChooseMenu(Window(), "Soubor", QString::fromUtf8("Načíst 3D"))) << Describe();
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven(); })) << Describe();
        EXPECT_TRUE(WaitUntil([this] { return LockShown() == QString::fromUtf8("Chybí nástroj T1"); }))
            << LockShown().toStdString() << Describe();
        EXPECT_FALSE(Uncovered(Window().PanelSet, "SbtnCycleStart")) << "Start shown over the lock";
    }
    // The settings dialog unlocked with the machine builder's password (as
    // the README tells it); on the page of the check box `name` (a click on
    // each tab up to it) the box clicked to `ticked`, OK; then the message
    // box saying `boxAfterOk`, when named, answered.
    void SetInTheSettings(const char* name, bool ticked, const char* boxAfterOk = nullptr) {
        answers->When("YarvilConfigDialog", [](QWidget* d) {
            return QApplication::activeModalWidget() == d && ClickSoon(d, "BtnLock");
        });
        answers->When("FormHeslo", [](QWidget* box) { return TypeInto(box, "Edit", "tolvex") && ClickSoon(box, "BitBtnOK"); });
        bool set = false;
        answers->When("YarvilConfigDialog", [name, ticked, &set](QWidget* d) {
            // The lock opens once the password box's loop has ended: a click
            // before it would be written over by the controls as they were.
            QWidget* mechanics = d->findChild<QWidget*>("TabSheetMechanika");
            if (QApplication::activeModalWidget() != d || !mechanics || !mechanics->isEnabled()) return false;
            auto* box = d->findChild<QAbstractButton*>(name);
            if (!box || !box->isEnabled()) return false;
            ClickTabsTo(box);
            if (!box->isVisible()) return false;
            if (box->isChecked() != ticked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            set = box->isChecked() == ticked;
            return ClickSoon(d, "SbtnOk");
        });
        if (boxAfterOk) AnswerSaying(boxAfterOk);
        ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Nastavení stroje"))) << Describe();
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("YarvilConfigDialog"); })) << Describe();
        EXPECT_TRUE(set) << name;
    }
    // The manager's rows as the screen lists them ("place tool").
    static std::vector<QString> Rows(QWidget* manager) {
        std::vector<QString> rows;
        auto* grid = manager->findChild<QTableWidget*>("StrGRidToolNumPos");
        for (int r = 0; grid && r < grid->rowCount(); ++r) {
            QString row;
            for (int c = 0; c < 2; ++c)
                row += (c ? " " : "") + (grid->item(r, c) ? grid->item(r, c)->text().trimmed() : QString());
            rows.push_back(row);
        }
        return rows;
    }
    static bool Lists(QWidget* manager, const QString& tool) {
        for (const QString& row : Rows(manager))
            if (row.split(' ').contains(tool)) return true;
        return false;
    }
    // "Nový nástroj" pressed, the tool's number typed on the keypad, the
    // new-tool window's OK: a tool changed by hand.
    void AnswerNewTool(int tool) {
        answers->When("SetDialog", [tool](QWidget* keypad) {
            auto* edit = keypad->findChild<QLineEdit*>("EditSet");
            if (edit) edit->selectAll();
            return TypeInto(keypad, "EditSet", QString::number(tool)) && ClickSoon(keypad, "SbtnOk");
        });
        answers->Click("NewToolDialog", "SbtnOk");
    }
    // How far the key's caption stands out from its ground as the screen
    // shows it (the grey of the pixel furthest from the caption's commonest
    // grey), once the screen shows the key's own drawing (the window
    // painted): false until then.
    static bool CaptionContrast(QWidget* key, int& contrast) {
        if (!key || !key->isVisible()) return false;
        const QImage own = key->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (PixelsUnlike(ScreenWhere(key), own) > own.width() * own.height() / 100) return false;
        for (QLabel* part : key->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (part->text().isEmpty() || !part->isVisible()) continue;
            const QImage caption = ScreenWhere(part);
            std::map<int, int> greys;
            for (int y = 0; y < caption.height(); ++y)
                for (int x = 0; x < caption.width(); ++x) ++greys[qGray(caption.pixel(x, y))];
            int ground = 0, most = 0;
            for (const auto& [grey, n] : greys)
                if (n > most) ground = grey, most = n;
            contrast = 0;
            for (const auto& [grey, n] : greys) contrast = std::max(contrast, std::abs(grey - ground));
            return true;
        }
        return false;
    }
    // No lock on the Start panel and Start there to press.
    bool Free() { return LockShown().isEmpty() && Uncovered(Window().PanelSet, "SbtnCycleStart"); }

    std::vector<QString> said;
};

// Switched off again with OK, automatic tool change no longer holds the
// loaded job: the lock goes from the Start panel and Start shows there to
// press.
TEST_F(ToolChangeSettingJourney, AutomaticToolChangeSwitchedOffFreesTheLoadedJob) {
    LoadTheDemoJobWithAutomaticToolChange();
    SetInTheSettings("ChBoxAutomatChange", false);
    EXPECT_TRUE(WaitUntil([this] { return Free(); })) << LockShown().toStdString() << Describe();
    EXPECT_TRUE(WaitUntil([this] { return Ready(); })) << Describe();
    EXPECT_EQ(said.size(), 3u) << "a lock box after OK";
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

// With no place in the magazine "Nový nástroj" is off, and looks it (its
// caption fades). Tools
// outside the magazine allowed, it is on; the job's T1 and T2 added with it
// as tools changed by hand are listed and free the job, automatic tool
// change still on.
TEST_F(ToolChangeSettingJourney, TheJobsToolsAddedAsToolsOutsideTheMagazineFreeTheJob) {
    LoadTheDemoJobWithAutomaticToolChange();
    bool onAtFirst = true;
    int off = 0;
    answers->When("ToolMagDialog", [&](QWidget* w) {
        QWidget* button = w->findChild<QWidget*>("SbtnNewTool");
        if (QApplication::activeModalWidget() != w || !CaptionContrast(button, off)) return false;
        onAtFirst = button->isEnabled();
        return ClickSoon(w, "SbtnOk");
    });
    AnswerSaying("Chybí nástroj T1");
    ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8("Nástroje"), QString::fromUtf8("Správce nástrojů")))
        << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("ToolMagDialog"); })) << Describe();
    EXPECT_FALSE(onAtFirst);

    SetInTheSettings("ChBoxAllowManTools", true, "Chybí nástroj T1");
    EXPECT_EQ(LockShown(), QString::fromUtf8("Chybí nástroj T1")) << "T1 and T2 are still not there";

    // The manager stays in front between the keypad and the new-tool
    // window while "Nový nástroj" runs: not a window left unanswered.
    answers->Always("ToolMagDialog", [](QWidget*) { return false; });
    bool onNow = false;
    int on = 0;
    std::vector<QString> listed;
    answers->When("ToolMagDialog", [&](QWidget* w) {
        QWidget* button = w->findChild<QWidget*>("SbtnNewTool");
        if (QApplication::activeModalWidget() != w || !CaptionContrast(button, on)) return false;
        onNow = button->isEnabled();
        return ClickSoon(w, "SbtnNewTool");
    });
    AnswerNewTool(1);
    answers->When("ToolMagDialog", [](QWidget* w) {
        return QApplication::activeModalWidget() == w && Lists(w, "T1") && ClickSoon(w, "SbtnNewTool");
    });
    AnswerNewTool(2);
    answers->When("ToolMagDialog", [&listed](QWidget* w) {
        if (QApplication::activeModalWidget() != w || !Lists(w, "T2")) return false;
        listed = Rows(w);
        return ClickSoon(w, "SbtnOk");
    });
    ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8("Nástroje"), QString::fromUtf8("Správce nástrojů")))
        << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("ToolMagDialog"); },
                          Answers::kMachineWaitMs))
        << Describe();
    EXPECT_TRUE(onNow);
    // The same key off and on: the screen fades the caption of the key
    // that does nothing (the picture greys by itself, the caption kept the
    // style's one colour).
    EXPECT_LT(off * 2, on) << "a disabled key that looks enabled: caption contrast " << off << " off, " << on << " on";
    std::string rows;
    for (const QString& r : listed) rows += r.toStdString() + "; ";
    EXPECT_EQ(listed.size(), 2u) << rows;
    EXPECT_TRUE(WaitUntil([this] { return Free(); })) << LockShown().toStdString() << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
