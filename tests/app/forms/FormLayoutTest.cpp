#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramServices.h"
#include "gui/app/FormCreation.h"
#include "gui/kit/QtOperator.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/StyleStep.h"
#include "gui/kit/PictureButton.h"
#include "support/ColourContrast.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::Contrast;

// Every form of the program, made in the program's order, at the size it is
// shipped with and in the shipped style, page by page of every page
// control: a named control lies inside its parent (so inside its form, or
// inside the area its page scrolls), and no control overlaps a named
// sibling, but where a panel, lamp or ring shares room with it on purpose
// (Deliberate); the controls of kReadChecked can be read on their ground.
// The pictures of every page go to "form-shots" in the folder
// the test runs in (the build folder under CTest), to be looked at, not kept.
//
// What FormLayoutKnown.txt lists is known wrong, each with its reason; a
// listed fault that no longer occurs fails too, so the list stays true.
std::set<std::string> KnownFaults() {
    const char* source = std::getenv("TOLVEX_TEST_SOURCE");
    std::ifstream in(std::string(source ? source : "tests") + "/app/forms/FormLayoutKnown.txt");
    std::set<std::string> known;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') known.insert(line);
    return known;
}

std::string Name(const QWidget* w) {
    const QString n = w->objectName();
    return n.isEmpty() ? std::string("<") + w->metaObject()->className() + ">" : n.toStdString();
}

bool Named(const QWidget* w) { return !w->objectName().isEmpty() && !w->objectName().startsWith("qt_"); }

// Controls whose insides are the control's own business (a button's
// picture under its caption, a list's viewport).
bool Leaf(const QWidget* w) {
    return qobject_cast<const TPictureButton*>(w) || qobject_cast<const QLabel*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w)) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QProgressBar*>(w);
}

// A panel or frame that other controls stand on (no control of its own, no
// page control or scrolled area), or a label that holds only a picture.
bool Backdrop(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().isEmpty();
    return !Leaf(w) && !qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QTabWidget*>(w);
}

// Two controls may share room on purpose: a panel or a lamp that lies under
// a control it holds wholly (a bevel behind its keys, a picture behind its
// value), or a frame that lets the mouse through and rings a control inside
// its border (the blinking warning frame around a whole form).
bool Deliberate(const QWidget* a, const QWidget* b) {
    const QObjectList& order = a->parentWidget()->children();  // bottom to top
    for (const auto& [under, over] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!under->geometry().contains(over->geometry()) || !Backdrop(under)) continue;
        const auto* ring = qobject_cast<const QFrame*>(under);
        if (ring && under->testAttribute(Qt::WA_TransparentForMouseEvents) &&
            ring->contentsRect().translated(under->pos()).contains(over->geometry()))
            return true;
        if (order.indexOf(under) < order.indexOf(over)) return true;
    }
    return false;
}

// Controls ("form/control") the operator must be able to read on their ground: a caption's
// colour against the ground it stands on, a button's frame against the
// ground around it (a caption alone on the page would not look pressable).
const std::set<std::string> kReadChecked = {
    "YarvilConfigDialog/LabEventList",       "YarvilConfigDialog/ChBoxPlcDryTest",
    "YarvilConfigDialog/SbtnExpandPlcMacro", "YarvilConfigDialog/SbtnGenEventlist",
    "ToolDialog/BtnSpoctiU",                 "ToolDialog/ButtonTest",
    "ToolDialog/LabJmNastroje",              "ToolDialog/LabToolFz",
    "ToolDialog/RbtnToolVert",               "ToolDialog/LabToolCoolantType",
    "ErrLogDialog/SbtnExpandPlcMacro",       "ErrLogDialog/SbtnComLog"};

class FormWalk {
public:
    FormWalk(QWidget* form, std::string shots) : form_(form), shots_(std::move(shots)) {}

    void Run() {
        Shot(Name(form_));
        Walk(form_, Name(form_));
    }
    std::vector<std::string> faults;

private:
    void Shot(const std::string& page) {
        const QPixmap picture = form_->grab();
        picture_ = picture.toImage();
        if (!shots_.empty()) picture.save(QString::fromStdString(shots_ + "/" + page + ".png"));
    }

    // What the picture of the page shows of a control of kReadChecked.
    void Read(const QWidget* w, const std::string& where) {
        const QRect at(w->mapTo(form_, QPoint(0, 0)), w->size());
        if (qobject_cast<const QPushButton*>(w) || qobject_cast<const TPictureButton*>(w)) {
            const QColor ground = picture_.pixelColor(at.left() - 2, at.center().y());
            // The frame's line is the button's first or second column,
            // as the style draws it.
            int framed = 0;
            for (int y = at.top() + 2; y < at.bottom() - 1; ++y)
                if (std::max(Contrast(picture_.pixelColor(at.left(), y), ground),
                             Contrast(picture_.pixelColor(at.left() + 1, y), ground)) > 1.2)
                    ++framed;
            if (framed < (at.height() - 4) / 2) faults.push_back(where + ": " + Name(w) + " has no frame");
            return;
        }
        const QColor ground = picture_.pixelColor(at.right() - 1, at.top() + 1);
        if (Contrast(w->palette().color(w->foregroundRole()), ground) < 3.0)
            faults.push_back(where + ": " + Name(w) + " unreadable on its ground");
    }
    QImage picture_;

    std::vector<QWidget*> Shown(QWidget* parent) const {
        std::vector<QWidget*> out;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(form_) && w->width() > 0 && w->height() > 0) out.push_back(w);
        }
        return out;
    }

    void Walk(QWidget* parent, const std::string& where) {
        const std::vector<QWidget*> kids = Shown(parent);
        const QRect room = parent->rect();
        for (size_t i = 0; i < kids.size(); ++i) {
            QWidget* a = kids[i];
            if (Named(a) && !room.contains(a->geometry()))
                faults.push_back(where + ": " + Name(a) + " outside " + Name(parent));
            if (kReadChecked.count(Name(form_) + "/" + Name(a))) Read(a, where);
            for (size_t j = i + 1; j < kids.size(); ++j) {
                QWidget* b = kids[j];
                if (!Named(a) && !Named(b)) continue;
                const QRect both = a->geometry().intersected(b->geometry());
                if (both.width() > 1 && both.height() > 1 && !Deliberate(a, b))
                    faults.push_back(where + ": " + Name(a) + " overlaps " + Name(b));
            }
        }
        for (QWidget* w : kids) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                const int was = tabs->currentIndex();
                for (int t = 0; t < tabs->count(); ++t) {
                    tabs->setCurrentIndex(t);
                    const std::string page = where + "." + Name(tabs->widget(t));
                    Shot(page);
                    Walk(tabs->widget(t), page);
                }
                tabs->setCurrentIndex(was);
            } else if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                if (scroll->widget()) Walk(scroll->widget(), where);
            } else if (!Leaf(w)) {
                Walk(w, where);
            }
        }
    }

    QWidget* form_;
    std::string shots_;
};

// Whatever the forms ask while they are made and styled gets the answer
// that changes nothing.
struct QuietOperator final : Operator {
    Answer Ask(const Question& q) override { return {q.safeResult, {}}; }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
};

std::string ShippedData() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    return std::string(data ? data : "data") + "/";
}

QWidget* Put(QWidget* w, const char* name, QRect place) {
    w->setObjectName(name);
    w->setGeometry(place);
    return w;
}

// What the check lets pass and what it finds, on a form of its own: a panel
// under its keys and a ring over the whole form pass; a key the panel covers,
// two keys that share a strip, a lamp above a label and a box past the form's
// edge do not.
TEST(FormLayout, TheCheckTellsPanelsAndRingsFromOverlaps) {
    QWidget form;
    form.setObjectName("Form");
    form.resize(300, 200);
    Put(new QFrame(&form), "Panel", {10, 10, 150, 100});
    Put(new QPushButton("A", &form), "KeyA", {20, 20, 60, 30});
    Put(new QPushButton("B", &form), "KeyB", {70, 20, 60, 30});
    Put(new QLabel("Text", &form), "Caption", {20, 130, 80, 20});
    Put(new QFrame(&form), "Lamp", {10, 120, 100, 40});
    Put(new QCheckBox("Past", &form), "Past", {250, 180, 80, 20});
    QWidget* covered = Put(new QPushButton("C", &form), "KeyC", {200, 20, 40, 30});
    Put(new QFrame(&form), "Cover", {190, 10, 100, 60});
    Put(new QPushButton("E", &form), "KeyE", {10, 70, 40, 30})->lower();  // under the panel
    covered->raise();
    covered->stackUnder(form.findChild<QWidget*>("Cover"));
    auto* ring = static_cast<QFrame*>(Put(new QFrame(&form), "Ring", {0, 0, 300, 200}));
    ring->setFrameStyle(QFrame::Box);
    ring->setLineWidth(4);
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    FormWalk walk(&form, "");
    walk.Run();
    const std::set<std::string> found(walk.faults.begin(), walk.faults.end());
    const std::set<std::string> expected{"Form: KeyA overlaps KeyB",  "Form: Caption overlaps Lamp",
                                         "Form: Past outside Form",   "Form: Past overlaps Ring",
                                         "Form: KeyC overlaps Cover", "Form: KeyE overlaps Panel"};
    EXPECT_EQ(found, expected);
}

TEST(FormLayout, EveryNamedControlLiesInsideItsFormAndBesideItsSiblings) {
    test::FormTestState state;
    QuietOperator quiet;
    OperatorScope scope(quiet);
    // The shipped set-up: its configuration, and its style with its
    // pictures in a program folder of the test's own.
    test::TempProgDir dir;
    fs::copy(ShippedData() + "Img", dir.File("Img"), fs::copy_options::recursive);
    FileToParam(ShippedData() + "Default.cfg");
    Glob.ProgDir = dir.Path();
    // Offscreen there is no GL context: the job view draws in 2D.
    Glob.UseGL = 0;
    CreateForms(1, 64);
    {
        OperatorScope keep(GuiOperator());
        InstallProgramServices(GuiOperator());
        LoadStyleStep();
        ResetProgramServices();
    }
    const std::string shots = (fs::current_path() / "form-shots").string();
    fs::create_directories(shots);

    // The program's forms are its own classes; Qt's own windows (menus,
    // list pop-ups) are their owners' business.
    std::vector<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString(w->metaObject()->className()).startsWith("tolvex::T")) forms.push_back(w);
    std::sort(forms.begin(), forms.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    EXPECT_GT(forms.size(), 50u);
    std::set<std::string> found;
    for (QWidget* w : forms) {
        // Shown as the program shows it: several forms place their controls
        // for the question at hand when they open.
        w->show();
        QCoreApplication::processEvents();
        FormWalk walk(w, shots);
        walk.Run();
        found.insert(walk.faults.begin(), walk.faults.end());
        // Every window but the main one, which takes the screen it finds,
        // opens whole on the smallest screen the program runs on.
        if (!qobject_cast<QMainWindow*>(w)) {
            EXPECT_LE(w->width(), 1024) << Name(w);
            EXPECT_LE(w->height(), 768) << Name(w);
        }
        w->hide();
    }
    DestroyForms();
    const std::set<std::string> known = KnownFaults();
    EXPECT_FALSE(known.empty()) << "the list of known faults was not read";
    for (const std::string& f : found)
        EXPECT_TRUE(known.count(f)) << f;
    for (const std::string& k : known)
        EXPECT_TRUE(found.count(k)) << "no longer occurs, take it off the list: " << k;
}

}  // namespace
}  // namespace tolvex
