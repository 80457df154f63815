// A set point of an analog input's table typed into the point dialog of the
// analog input's set-up, opened from the configuration dialog's analog page,
// as the operator types it, and what the configuration file gives the next
// start.
#include <QApplication>
#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include "Journey.h"
#include "OperatorSteps.h"
#include "config/records/AioUnits.h"
#include "gui/mainwindow/MainForm.h"

namespace tolvex::test {
namespace {

// An analog I/O unit at address 5 on the bus, set in the configuration as
// its communication page stores it.
class AnalogPointJourney : public Journey {
protected:
    AnalogPointJourney() { aioUnits = "5"; }
    void SetUp() override {
        Journey::SetUp();
        SetCfg("AIo1Adr", "5");
    }
};

// A step given only to the window in front (not to one a box covers).
Answers::Step InFront(const std::function<bool(QWidget*)>& step) {
    return [step](QWidget* d) { return QApplication::activeModalWidget() == d && step(d); };
}

// The set points as the set-up's list shows them.
QStringList PointRows(QWidget* setUp) {
    QStringList rows;
    if (auto* list = setUp->findChild<QListWidget*>("LBoxLinPoints"))
        for (int r = 0; r < list->count(); ++r) rows << list->item(r)->text().trimmed();
    return rows;
}

int SetPoints(const TAioInput& input) {
    return static_cast<int>(
        std::count_if(input.LinPoints.begin(), input.LinPoints.end(), [](long double v) { return v > LinNoPoint; }));
}

// A point the dialog's reader refuses, and the label of the field its
// refusal names.
struct Refused {
    const char* voltage;
    const char* value;
    const char* field;
};

// The first input of the first analog unit, each point typed at the point
// dialog's "+": a value at the mark of an unset entry (-999999, which the
// files would drop), a value left empty, a voltage below 0 and one above
// 10 V are each refused with one box naming the field as its label reads,
// the list of set points as it was; 55.5 at 6 V is taken and listed. After
// OK of the set-up and of the configuration, the next start reads 55.5 at
// 6 V from the file and no point at 4 V, where the refused values were typed.
TEST_F(AnalogPointJourney, RefusedPointsAreNamedAndNotStoredAndAGoodOneIs) {
    constexpr Refused kRefused[] = {
        {"4", "-999999", "LabAnaInValue"},
        {"4", "", "LabAnaInValue"},
        {"-1", "5", "LabAnaInVoltage"},
        {"11", "5", "LabAnaInVoltage"},
    };
    ASSERT_TRUE(StartToReady()) << Describe();
    const TAioInput before = AioUnits[1][0];
    ASSERT_LE(before.LinPoints[400], LinNoPoint);
    ASSERT_LE(before.LinPoints[600], LinNoPoint);

    answers->When("YarvilConfigDialog", InFront([](QWidget* d) {
        QWidget* setUp = d->findChild<QWidget*>("LabCfgAIO1In0");
        if (!setUp) return false;
        ClickTabsTo(setUp);
        return ClickSoon(d, "LabCfgAIO1In0");
    }));
    std::vector<std::string> said;
    std::vector<QString> named;
    std::vector<QStringList> listed;  // the list at each "+" and at the set-up's OK
    const auto listedThen = [&listed](const char* button) {
        return InFront([&listed, button](QWidget* d) {
            listed.push_back(PointRows(d));
            return ClickSoon(d, button);
        });
    };
    for (const Refused& r : kRefused) {
        answers->When("AnaInCfgDialog", listedThen("SbtnAddPt"));
        answers->When("AnaInLinDialog", InFront([&named, r](QWidget* d) {
            named.push_back(LabelText(d, r.field));
            return TypedOver(d, "EditAnaInVoltage", r.voltage) && TypedOver(d, "EditAnainValue", r.value) &&
                   ClickSoon(d, "SbtnOk");
        }));
        answers->When("TolvMsgDialog", OkToEveryMessage(said));
    }
    answers->When("AnaInCfgDialog", listedThen("SbtnAddPt"));
    answers->When("AnaInLinDialog", InFront([](QWidget* d) {
        return TypedOver(d, "EditAnaInVoltage", "6") && TypedOver(d, "EditAnainValue", "55.5") &&
               ClickSoon(d, "SbtnOk");
    }));
    answers->When("AnaInCfgDialog", listedThen("SbtnOk"));
    answers->When("YarvilConfigDialog", InFront([](QWidget* d) { return ClickSoon(d, "SbtnOk"); }));
    ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Nastavení stroje"))) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("YarvilConfigDialog"); })) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();

    constexpr size_t kCount = std::size(kRefused);
    ASSERT_EQ(said.size(), kCount) << Describe();
    ASSERT_EQ(named.size(), kCount);
    ASSERT_EQ(listed.size(), kCount + 2);
    for (size_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(std::string(kRefused[i].voltage) + " V = " + kRefused[i].value);
        // The message as the language file has it (the built-in Czech
        // without one), the field named as its label reads on the screen.
        const QString refusal = Said("[Messages]", "Msg279", "Špatně zadaná hodnota").trimmed() + " " + named[i];
        EXPECT_FALSE(named[i].isEmpty());
        EXPECT_EQ(QString::fromStdString(said[i]).simplified(), refusal.simplified());
        EXPECT_EQ(listed[i + 1], listed[0]) << "the refused point is not listed";
    }
    const QStringList taken = listed[kCount + 1];
    EXPECT_EQ(taken.size(), listed[0].size() + 1) << taken.join(" | ").toStdString();
    EXPECT_TRUE(taken.contains("6.00 (V)=55.500")) << taken.join(" | ").toStdString();

    // The configuration as the program's own reader reads it at the start.
    ASSERT_TRUE(StartAgainToReady()) << Describe();
    const TAioInput& after = AioUnits[1][0];
    EXPECT_EQ(after.LinPoints[600], 55.5L);
    EXPECT_LE(after.LinPoints[400], LinNoPoint) << static_cast<double>(after.LinPoints[400]);
    EXPECT_EQ(SetPoints(after), SetPoints(before) + 1);
}

}  // namespace
}  // namespace tolvex::test
