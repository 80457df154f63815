// The machining parameters of a drawing's layer typed as an operator types
// them, the drawing saved and opened again: what the dialog took is what
// it shows after the load, and what the drawing could not keep was refused
// with the field's name.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <optional>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "platform/Clock.h"

namespace tolvex::test {
namespace {

using ToolParamsJourney = Journey;

// The pass grid's columns: depth, plunge feed, feed.
constexpr int kColPlunge = 2, kColFeed = 3;

QTableWidget* Passes(QWidget* dialog) { return dialog->findChild<QTableWidget*>("StrGridLayParam"); }

QString Cell(QWidget* dialog, int row, int column) {
    QTableWidget* grid = Passes(dialog);
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString("(missing)");
}

// A click on the dialog's button once the dialog is in front.
Answers::Step ClickInFront(const char* button) {
    return [button](QWidget* d) { return QApplication::activeModalWidget() == d && ClickSoon(d, button); };
}

// A click on the pass cell, in front of everything else of the dialog.
Answers::Step ClickPassCell(int row, int column) {
    return [row, column](QWidget* d) {
        return QApplication::activeModalWidget() == d && ClickCellSoon(Passes(d), row, column);
    };
}

// The keypad the cell opened: the keys, then its OK.
Answers::Step KeypadTyped(const char* keys) {
    return [keys](QWidget* keypad) {
        if (QApplication::activeModalWidget() != keypad) return false;
        return TypeInto(keypad, "EditSet", QString::fromUtf8(keys)) && ClickSoon(keypad, "SbtnOk");
    };
}

// The field's whole text replaced by the keys, as a select-all and typing do.
bool Retyped(QWidget* dialog, const char* name, const char* keys) {
    auto* edit = dialog->findChild<QLineEdit*>(name);
    if (!edit || !edit->isVisible()) return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    return TypeInto(dialog, name, QString::fromUtf8(keys));
}

// Feeds in mm/min: 5 is kept as 5/60 mm/s. The layer's first pass gets a
// plunge feed of -5 (refused, named by its column) and a feed of 5, its
// tool the number 3000000000 (refused, named by its label); after the save
// and the load the grid shows 5 (it showed 4.99999999998, the twelve
// decimals of mm/s the drawing keeps), the plunge feed and the tool number
// as they were.
TEST_F(ToolParamsJourney, WhatTheDialogTookIsWhatTheDrawingShowsAfterItsNextLoad) {
    SetCfg("FeedUnitmmpm", "TRUE");
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_TRUE(LoadJob("Otevřít 2D", ProgFile("demo/cover.ydf"), "DxfInputDialog", "Btn00")) << Describe();

    QString plungeBefore, numberBefore;
    std::vector<QString> said;
    // The dialog stands in front for a moment between its keypad and the box
    // that refuses the keypad's number: not a window left unanswered. A box
    // that never comes leaves it in front: after a bound it goes, and the
    // journey fails on the answers not given.
    std::optional<uint32_t> inFront;
    answers->Always("ToolDialog", [&inFront](QWidget* d) {
        if (!inFront) inFront = Clock().NowMs32();
        if (static_cast<int32_t>(Clock().NowMs32() - *inFront) < Answers::kStepWaitMs) return false;
        static_cast<QDialog*>(d)->reject();
        return true;
    });
    answers->When("ViewDialog", ClickInFront("Panel1"));
    answers->When("ToolDialog", [&](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        plungeBefore = Cell(d, 0, kColPlunge);
        numberBefore = d->findChild<QLineEdit*>("EditToolTNum")->text();
        return ClickCellSoon(Passes(d), 0, kColPlunge);
    });
    answers->When("SetDialog", KeypadTyped("-5"));
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Zápich"));
    answers->When("ToolDialog", ClickPassCell(0, kColFeed));
    answers->When("SetDialog", KeypadTyped("5"));
    // Once the feed is in its cell: the keypad's number reaches the dialog
    // after the keypad has gone.
    answers->When("ToolDialog", [](QWidget* d) {
        return QApplication::activeModalWidget() == d && Cell(d, 0, kColFeed) == "5.0" &&
               Retyped(d, "EditToolTNum", "3000000000") && ClickSoon(d, "SbtnOk");
    });
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Nástroj T"));
    answers->When("ViewDialog", ClickInFront("SbtnOk"));
    ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8("Hladiny"), QString::fromUtf8("Parametry obrábění")));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("ViewDialog"); })) << Describe();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(said[0].simplified().startsWith(QString::fromUtf8("Špatné číslo: Zápich"))) << said[0].toStdString();
    EXPECT_TRUE(said[1].simplified().startsWith(QString::fromUtf8("Špatné číslo: Nástroj T"))) << said[1].toStdString();

    const std::string saved = ProgFile("typed.ydf");
    answers->OpenFile(saved);
    ASSERT_TRUE(ChooseMenu(Window(), "Soubor", QString::fromUtf8("Uložit 2D"))) << Describe();
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven(); })) << Describe();
    ASSERT_TRUE(LoadJob("Otevřít 2D", saved, "DxfInputDialog", "Btn00")) << Describe();

    QString plunge, feed, number;
    answers->When("ViewDialog", ClickInFront("Panel1"));
    answers->When("ToolDialog", [&](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        plunge = Cell(d, 0, kColPlunge);
        feed = Cell(d, 0, kColFeed);
        number = d->findChild<QLineEdit*>("EditToolTNum")->text();
        return ClickSoon(d, "SbtnCancel");
    });
    answers->When("ViewDialog", ClickInFront("SbtnCancel"));
    ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8("Hladiny"), QString::fromUtf8("Parametry obrábění")));
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && !Showing("ViewDialog"); })) << Describe();
    EXPECT_EQ(feed, "5");
    EXPECT_EQ(plunge, plungeBefore);
    EXPECT_EQ(number, numberBefore);
    EXPECT_TRUE(answers->unexpected.empty()) << answers->unexpected.front();
}

}  // namespace
}  // namespace tolvex::test
