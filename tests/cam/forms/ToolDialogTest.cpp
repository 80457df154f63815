#include "gui/cam/ToolDialog.h"

#include <functional>
#include <set>
#include <type_traits>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "base/Numbers.h"
#include "cam/CamFileSections.h"
#include "cam/ToolDialogLogic.h"
#include "cam/ToolLayers.h"
#include "cam/ToolPassGrid.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "gui/dialogs/SetDialog.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "support/ShippedTabColours.h"
#include "support/TypedEntries.h"
#include "gui/kit/StyledTabs.h"

namespace tolvex {
namespace {

class ToolDialogForm : public testing::Test {
protected:
    ToolDialogForm() : scope_(GuiOperator()) {
        InitTool();
        Glob.FeedUnitmmpm = 1;
        Glob.GuiStyle = "Modra";
    }

    QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(name); }
    void Retype(const char* name, const QString& text) {
        QLineEdit* e = Edit(name);
        ASSERT_NE(e, nullptr) << name;
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    TRTool& T(int n) { return Glob.RTool[static_cast<size_t>(n)]; }

    test::FormTestState formState;
    TToolDialog dialog;

private:
    OperatorScope scope_;
};

TEST_F(ToolDialogForm, EveryRowTheRoutinesShowHasItsControl) {
    test::WhenModal([this] {
        // Each row its own control: two rows on one control would show one
        // of them and take the other's input.
        std::set<QWidget*> controls;
        for (int i = 0; i < ToolShownCount; ++i) {
            QWidget* control = dialog.ControlOf(static_cast<ToolShown>(i));
            EXPECT_NE(control, nullptr) << i;
            EXPECT_TRUE(controls.insert(control).second) << i;
        }
        QTest::mouseClick(dialog.SbtnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(OpenToolDialog());
    EXPECT_TRUE(test::Logged("Sys:ToolDg Open"));
    EXPECT_TRUE(test::Logged("Sys:ToolDg Close"));
}

TEST_F(ToolDialogForm, CancelAfterEditingTwoLayersLeavesBoth) {
    const TRTool one = T(1), two = T(2);
    test::WhenModal([this] {
        Retype("EditToolDSpodni", "9");
        dialog.TabControl->setCurrentIndex(1);
        EXPECT_EQ(T(1).SpodniPrumer, 9);  // stored on leaving the tab
        Edit("EditJmNastroje")->setText("Jiná");
        dialog.TabControl->setCurrentIndex(0);
        EXPECT_EQ(Edit("EditToolDSpodni")->text(), "9");
        QTest::mouseClick(dialog.SbtnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(OpenToolDialog());
    EXPECT_EQ(T(1).SpodniPrumer, one.SpodniPrumer);
    EXPECT_EQ(T(2).JmNastroje, two.JmNastroje);
}

TEST_F(ToolDialogForm, OkStoresAndTheCalculatorFollowsTheKeys) {
    T(1).SpodniPrumer = 6;
    T(1).PocetBritu = 2;
    T(1).Material.Fz = 0.05L;
    T(1).Material.MaxN = 24000;
    test::WhenModal([this] {
        dialog.PageControlTool->setCurrentIndex(1);
        Retype("EditToolN", "10000");
        EXPECT_EQ(Edit("EditToolVC")->text(), "188.496");
        EXPECT_EQ(Edit("EditToolVf")->text(), "1000");
        Retype("EditLayAngleA", "-30");
        QTest::mouseClick(dialog.SbtnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenToolDialog());
    EXPECT_EQ(T(1).Material.N, 10000);
    EXPECT_EQ(T(1).Material.Vf, 1000.0L / 60);
    EXPECT_EQ(T(1).Angle, -30);
    EXPECT_TRUE(test::Logged("Usr:Ok"));
}

TEST_F(ToolDialogForm, PlungeClassesKeepTheirOwnStrategies) {
    T(1).Material.Plunges[3].Method = 3;
    test::WhenModal([this] {
        dialog.PageControlTool->setCurrentIndex(2);
        dialog.TabControlToolPlunge->setCurrentIndex(3);
        EXPECT_TRUE(dialog.Control("GrBoxToolSpiral")->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Control("GrBoxToolVert")->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Control("EditToolSpiralPitch")->isVisibleTo(&dialog));
        QTest::mouseClick(dialog.SbtnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenToolDialog());
    EXPECT_EQ(T(1).Material.Plunges[3].Method, 3);
}

// Every number the dialog stores into a layer, typed as the operator types it
// (the keys into the field, or through the keypad a pass cell opens, then
// OK): what the drawing's sections write is what their readers take back at
// the next load. A number the file cannot keep is refused in the form with
// its cause, the field keeping what it held; stored, it would be read as
// another value, or not at all, from the operator's drawing.
struct TypedField {
    const char* control;  // a line edit, or "" for the pass cell of `column`
    int page;             // the tool's page (-1: the layer's own part)
    int plungeClass;
    std::function<void(TRTool&)> setUp;  // what brings the field on screen
    std::function<long double(const TRTool&)> get;
    std::function<void(TRTool&, long double)> put;
    int column = 0;
};

#define TYPED_FIELD(expr) \
    [](const TRTool& t) { return static_cast<long double>(t.expr); }, \
    [](TRTool& t, long double v) { t.expr = static_cast<std::remove_reference_t<decltype(t.expr)>>(v); }

const auto kNothing = [](TRTool&) {};
// The tangential, ramp or helix group shows for the stored method of its class.
std::function<void(TRTool&)> Method(int objectClass, uint8_t method) {
    return [objectClass, method](TRTool& t) { t.Material.Plunges[static_cast<size_t>(objectClass)].Method = method; };
}
// The first pass deep enough for any depth at rapid feed typed: the depth's
// own rule, not the first pass's, is what is judged.
const auto kDeepFirstPass = [](TRTool& t) {
    t.Passes[1].Hloubka = 5e9L;
    t.DelkaBritu = 1e10L;
};

// A cutting edge long enough for any depth typed into the first pass.
const auto kLongEdge = [](TRTool& t) { t.DelkaBritu = 1e10L; };

// Vf is not among them: no section keeps it, the calculator makes it from n,
// z and Fz each time the dialog shows.
const TypedField kTypedFields[] = {
    {"EditLayVretTime", -1, 0, kNothing, TYPED_FIELD(VretTime)},
    {"EditLayChlazTime", -1, 0, kNothing, TYPED_FIELD(ChlazTime)},
    {"EditLayLaserTime", -1, 0, kNothing, TYPED_FIELD(LaserTime)},
    {"EditLayOfukTime", -1, 0, kNothing, TYPED_FIELD(OfukTime)},
    {"EditLayOfukCount", -1, 0, kNothing, TYPED_FIELD(OfukCount)},
    {"EditLayHloubkaRychloposuvem", -1, 0, kDeepFirstPass, TYPED_FIELD(HloubkaRychloposuvem)},
    {"EditLayAngleA", -1, 0, kNothing, TYPED_FIELD(Angle)},
    {"", -1, 0, kLongEdge, TYPED_FIELD(Passes[1].Hloubka), 1},
    {"", -1, 0, kLongEdge, TYPED_FIELD(Passes[1].Zapich), 2},
    {"", -1, 0, kLongEdge, TYPED_FIELD(Passes[1].Posuv), 3},
    {"", -1, 0, kLongEdge, TYPED_FIELD(Passes[1].Otacky), 4},
    {"EditToolTNum", 0, 0, kNothing, TYPED_FIELD(CisloNastroje)},
    {"EditToolDSpodni", 0, 0, kNothing, TYPED_FIELD(SpodniPrumer)},
    {"EditToolR", 0, 0, kNothing, TYPED_FIELD(Radius)},
    {"EditToolU", 0, 0, kNothing, TYPED_FIELD(UhelSpicky)},
    {"EditToolDHorni", 0, 0, kNothing, TYPED_FIELD(HorniPrumer)},
    {"EditToolBrit", 0, 0, kNothing, TYPED_FIELD(DelkaBritu)},
    {"EditToolPocetBritu", 0, 0, kNothing, TYPED_FIELD(PocetBritu)},
    {"EditToolMaxSpindlePower", 1, 0, kNothing, TYPED_FIELD(Material.MAXPWR)},
    {"EditToolMaxSpindleSpeed", 1, 0, kNothing, TYPED_FIELD(Material.MaxN)},
    {"EditToolN", 1, 0, kNothing, TYPED_FIELD(Material.N)},
    {"EditToolVC", 1, 0, kNothing, TYPED_FIELD(Material.Vc)},
    {"EditToolFz", 1, 0, kNothing, TYPED_FIELD(Material.Fz)},
    {"EditToolFn", 1, 0, kNothing, TYPED_FIELD(Material.Fn)},
    {"EditToolAp", 1, 0, kNothing, TYPED_FIELD(Material.Ap)},
    {"EditToolAe", 1, 0, kNothing, TYPED_FIELD(Material.Ae)},
    {"EditToolPlungeFeed", 2, 0, kNothing, TYPED_FIELD(Material.Plunges[0].FeedPct)},
    {"EditToolPlungeFeed", 2, 0, [](TRTool& t) { t.Material.Plunges[0].FeedPercent = 0; },
     TYPED_FIELD(Material.Plunges[0].FeedTime)},
    {"EditToolRampAngle", 2, 1, Method(1, 2), TYPED_FIELD(Material.Plunges[1].RampAngle)},
    {"EditToolRampLength", 2, 1, Method(1, 2), TYPED_FIELD(Material.Plunges[1].RampLength)},
    {"EditToolSpiralPitch", 2, 0, Method(0, 3), TYPED_FIELD(Material.Plunges[0].SpiralPitch)},
    {"EditToolSpiralRad", 2, 0, Method(0, 3), TYPED_FIELD(Material.Plunges[0].SpiralRad)},
    {"EditToolSpiralAngle", 2, 2, Method(2, 3), TYPED_FIELD(Material.Plunges[2].SpiralAngle)},
    {"EditTangRad", 2, 2, Method(2, 1), TYPED_FIELD(Material.Plunges[2].TangRad)},
    {"EditTangAngle", 2, 2, Method(2, 1), TYPED_FIELD(Material.Plunges[2].TangAngle)},
    {"EditToolLaserTime", 3, 0, kNothing, TYPED_FIELD(Material.LaserTime)},
    {"EditToolChlazTime", 3, 0, kNothing, TYPED_FIELD(Material.CoolantTime)},
    {"EditToolofukCount", 3, 0, kNothing, TYPED_FIELD(Material.OfukCount)},
    {"EditToolOfukTime", 3, 0, kNothing, TYPED_FIELD(Material.OfukTime)},
};

using test::kTypedEntries;

// Answers the windows the dialog opens over itself: the keypad of a pass
// cell gets the entry's keys and its OK, a message box is read and taken
// with OK.
class ModalAnswers {
public:
    explicit ModalAnswers(QWidget& dialog) : dialog_(dialog) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(5);
    }
    QString entry;
    std::vector<std::string> boxes;
    bool stayedOpen = false;
    bool okClicked = false;

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* keypad = qobject_cast<TSetDialog*>(modal)) {
            keypad->EditSet->selectAll();
            if (entry.isEmpty()) QTest::keyClick(keypad->EditSet, Qt::Key_Backspace);
            QTest::keyClicks(keypad->EditSet, entry);
            QTest::mouseClick(keypad->SbtnOk, Qt::LeftButton);
        } else if (qobject_cast<TTolvMsgDialog*>(modal)) {
            boxes.push_back(modal->findChild<QLabel*>("LabMsgText")->text().simplified().toStdString());
            QTest::mouseClick(modal->findChild<QWidget*>("SbtnOk"), Qt::LeftButton);
        } else if (modal == &dialog_ && okClicked) {
            // OK kept the dialog open (a layer it refused to leave).
            stayedOpen = true;
            okClicked = false;
            QMetaObject::invokeMethod(&dialog_, "reject", Qt::QueuedConnection);
        }
    }
    QWidget& dialog_;
    QTimer timer_;
};

TEST_F(ToolDialogForm, EveryNumberTypedIsWhatTheDrawingsSectionsReadBack) {
    TSetDialog keypad;
    TTolvMsgDialog box;
    test::TempProgDir dir;
    const std::string file = dir.File("typed.ydf");
    std::vector<std::string> faults;
    for (const TypedField& f : kTypedFields)
        for (const char* entry : kTypedEntries) {
            const std::string field = std::string(*f.control ? f.control : "pass cell ") +
                                      (*f.control ? "" : std::to_string(f.column)) + " \"" + entry + "\"";
            InitTool();
            f.setUp(T(1));
            const long double before = f.get(T(1));
            ModalAnswers answers(dialog);
            answers.entry = entry;
            bool reached = false;
            test::WhenModal([&] {
                if (f.page >= 0) dialog.PageControlTool->setCurrentIndex(f.page);
                if (f.plungeClass > 0) dialog.TabControlToolPlunge->setCurrentIndex(f.plungeClass);
                if (*f.control) {
                    QLineEdit* e = Edit(f.control);
                    reached = e && e->isVisible() && e->isEnabled();
                    if (reached) {
                        e->setFocus();
                        e->selectAll();
                        if (!*entry) QTest::keyClick(e, Qt::Key_Backspace);
                        QTest::keyClicks(e, entry);
                    }
                } else {
                    QTableWidgetItem* cell = dialog.StrGridLayParam->item(0, f.column);
                    reached = cell != nullptr;
                    if (reached)
                        QTest::mouseClick(dialog.StrGridLayParam->viewport(), Qt::LeftButton, {},
                                          dialog.StrGridLayParam->visualItemRect(cell).center());
                }
                answers.okClicked = true;
                QTest::mouseClick(dialog.SbtnOk, Qt::LeftButton);
            });
            OpenToolDialog();
            ASSERT_TRUE(reached) << field << ": the operator cannot type there";
            if (answers.stayedOpen) {
                faults.push_back(field + ": OK kept the layer");
                continue;
            }
            const long double stored = f.get(T(1));
            long double typed = 0;
            if (ParseNumber(entry, typed, 0, false) == 1 && typed != before && stored == before && answers.boxes.empty())
                faults.push_back(field + ": refused without a word");

            std::string out;
            CamAreaSections& sections = TheCamSections();
            ASSERT_TRUE(sections.SaveMillSet(file, out) && sections.SaveToolTech(file, out) &&
                        sections.SaveToolPlunges(file, out) && sections.SaveToolOuts(file, out));
            dir.Write("typed.ydf", out);
            f.put(T(1), 7);
            sections.LoadMillSet(file);
            sections.LoadToolTech(file);
            sections.LoadToolPlunges(file);
            sections.LoadToolOuts(file);
            if (f.get(T(1)) != stored)
                faults.push_back(field + ": stored " + GeneralNumber(stored) + ", read back " +
                                 GeneralNumber(f.get(T(1))));
        }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The layer tabs are painted in the style's tab colours with "T" and the
// number from 15 pixels in; the plunge tabs and the tool's pages likewise
// through the styled tab bar.
TEST_F(ToolDialogForm, TheTabsArePaintedInTheStylesTabColours) {
    const TColourSet saved = Glob.ColourSet;
    test::UseShippedTabColours();
    EXPECT_NE(dynamic_cast<TStyledTabBar*>(dialog.TabControlToolPlunge), nullptr);
    EXPECT_NE(dynamic_cast<TStyledTabBar*>(dialog.PageControlTool->tabBar()), nullptr);
    auto* layers = dynamic_cast<TStyledTabBar*>(dialog.TabControl);
    ASSERT_NE(layers, nullptr);
    layers->setCurrentIndex(0);
    const QImage image = layers->grab().toImage();
    const QRect active = layers->tabRect(0), other = layers->tabRect(1);
    EXPECT_EQ(layers->tabText(0), "T1");
    EXPECT_EQ(image.pixelColor(active.right() - 1, active.bottom() - 1), test::ShippedColour("TabsActiveBckCol"));
    EXPECT_EQ(image.pixelColor(other.right() - 1, other.bottom() - 1), test::ShippedColour("TabsOtherBckCol"));
    EXPECT_GE(test::FirstColumnOf(image, active, test::ShippedColour("TabsActiveTextCol")), 0)
        << "the caption in the active text colour";
    const int ink = test::FirstColumnOf(image, active, test::ShippedColour("TabsActiveBckCol"), true);
    EXPECT_GE(ink, active.left() + 15);
    EXPECT_LT(ink, active.left() + 22);
    Glob.ColourSet = saved;
}

}  // namespace
}  // namespace tolvex
