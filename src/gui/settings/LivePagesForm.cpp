// The configuration dialog's live display and test switches: the lamps
// beside the input grids, the test groups of the spindle, output and
// digital-I/O pages, the independent-Z rows, pictures and test, and the
// analog page's rows. The core decides every colour and value
// (settings/live/); this is where they stand and how they are painted.
#include "gui/settings/LivePagesForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>

#include "gui/kit/QtOperator.h"
#include "base/runstate/ConfigDialogState.h"
#include "config/Glob.h"
#include "config/records/AioUnits.h"
#include "machine/io/LubricationCycle.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "settings/SettingPagesMachine.h"
#include "settings/SettingPagesTools.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "settings/live/LiveDisplay.h"
#include "settings/live/TestSwitches.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

// Adds lamps, test switches and value fields to configuration pages that are already built, and
// keeps them current. BuildLivePages creates the widgets and files them by object name in live_ or
// controls_. On a timer tick TimTimer gives the core the control values it asks for, and ApplyLive
// carries out the returned paints, finding the target of each through LiveControlName. Clicks on
// test switches go to the core as well, and some of them stop the timer until FollowTimer is
// called. Building and painting meet through the names, so both sides must form them alike.
constexpr int kGridRow = 19;  // the grids' row height (ConfigPageBuilder)
const char* const kSuffix[3] = {"", "2", "3"};
const char* const kSpinSheets[3] = {"TabSheetSpinMain", "TabSheetSpinAux1", "TabSheetSpinAux2"};
const char* const kOutSheets[3] = {"TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2"};
const char* const kInSheets[3] = {"TabSheetInMain", "TabSheetInAux1", "TabSheetInAux2"};
const char* const kDioSheets[3] = {"TabDIO1", "TabDIO2", "TabDIO3"};
const char* const kAioSheets[3] = {"TabAIO1", "TabAIO2", "TabAIO3"};
// The order is shared with the glyphs in BuildLivePages: up, down and the dot.
const char* const kPictures[3] = {"ImgIndepZUp", "ImgIndepZDn", "ImgIndepZOk"};
// The index is both the input number of a paint and the grid row beside which BuildLivePages puts
// the lamp. Reordering the names therefore needs the same change in what the core sends.
const char* const kIndepZLamps[5] = {"ShLedIndepCal", "ShLedIndepOk", "ShLedIndepRef", "ShLedIndepUp", "ShLedIndepDn"};

// The analog page's controls of a row (unit 1..3, input 0..7).
std::string AioName(const char* stem, int unit, int input) {
    // Units count from 1 and inputs from 0, so stem PrBarAIO with unit 2 and input 5 gives
    // PrBarAIO2In5.
    return std::string(stem) + std::to_string(unit) + "In" + std::to_string(input);
}

// The lamps beside the input grids: an interpolator's (unit 0..2), a DIO unit's (1..3).
std::string InputLampName(int unit, int input) {
    // Unit 0 has no suffix and the others are numbered one higher than their index: input 4 is
    // ShIn4 on unit 0 and ShIn4Ip2 on unit 1.
    return "ShIn" + std::to_string(input) + (unit == 0 ? "" : "Ip" + std::to_string(unit + 1));
}
// Unlike the interpolators, these units already count from 1 and go into the name unchanged.
std::string DioLampName(int unit, int input) { return "ShIo" + std::to_string(unit) + "In" + std::to_string(input); }

// The analog page's column headings of a unit, named stem + unit.
struct TAioHeading {
    const char* stem;
    const char* text;
    int x, w;
};
// The x values repeat those of the rows in BuildLivePages, so a column has to be moved in both
// places. The 10V heading runs from 375 to 400, which is where the bar that starts at 200 with a
// width of 200 ends.
constexpr TAioHeading kAioHeadings[] = {{"LabInNumAIO", "č.", 8, 20},       {"LanInNameAIO", "Jméno", 32, 130},
                                        {"LabInStateAIO", "Práh", 166, 30}, {"LabIn0VAIO", "0V", 200, 30},
                                        {"LabIn10VAIO", "10V", 375, 25},    {"LabVoltAIO", "Napětí", 410, 50},
                                        {"LabValAIO", "Hodnota", 465, 60},  {"LabThStateAIO", "", 530, 10}};

bool IsGrid(LiveSpot spot) {
    // Paints for these spots address a table cell by row and column, while the others address a
    // whole widget in live_.
    return spot == LiveSpot::InputGrid || spot == LiveSpot::DioInputGrid || spot == LiveSpot::IndepZInputGrid;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

template <class W>
W* Named(W* w, const std::string& name, std::map<std::string, QWidget*>& reg) {
    // The object name and the registry key are set together so that they cannot differ. A second
    // widget of the same name takes over the entry, while the first one stays on its parent.
    w->setObjectName(Q(name));
    reg[name] = w;
    return w;
}

QLabel* Label(QWidget* parent, const std::string& name, const QString& text, int x, int y, int w,
              std::map<std::string, QWidget*>& reg) {
    auto* l = Named(new QLabel(text, parent), name, reg);
    l->setGeometry(x, y, w, 18);
    return l;
}

// The lamps beside a grid's input rows 1..16.
void GridLamps(QTableWidget* grid, const std::function<std::string(int)>& name, std::map<std::string, QWidget*>& reg) {
    // Control() or the cast may yield null here; the sheet then simply gets no lamps.
    if (!grid) return;
    // The lamps are siblings of the grid, so its coordinates apply to them directly. The factor i
    // + 1 skips the heading row: the first lamp is 1 + 19 + 3 = 23 pixels below the grid's top,
    // the last 1 + 304 + 3 = 308. Positions are computed once, so the grid must have its final
    // geometry by now.
    for (int i = 0; i < 16; ++i)
        reg[name(i)] = new TLampShape(name(i).c_str(), grid->parentWidget(), grid->x() + grid->width() + 4,
                                      grid->y() + 1 + (i + 1) * kGridRow + 3);
}

}  // namespace

// An index outside the lamp tables yields an empty name instead of reading past their end. Units
// pass through unchecked, from 0 for the interpolators and from 1 for the DIO and analog units.
std::string LiveControlName(const TLivePaint& p) {
    switch (p.spot) {
        case LiveSpot::InputLamp: return InputLampName(p.unit, p.input);
        case LiveSpot::DioInputLamp: return DioLampName(p.unit, p.input);
        case LiveSpot::IndepZLamp: return p.input >= 0 && p.input < 5 ? kIndepZLamps[p.input] : "";
        case LiveSpot::TestLamp: {
            const std::vector<TTestSwitch>& switches = TestSwitches();
            return p.input >= 0 && static_cast<size_t>(p.input) < switches.size() ? switches[static_cast<size_t>(p.input)].lamp
                                                                                     : "";
        }
        case LiveSpot::InputGrid: return InputGridName(p.unit);
        case LiveSpot::DioInputGrid: return DioGridName(p.unit);
        case LiveSpot::IndepZInputGrid: return IndepZGrid;
        case LiveSpot::AioBar: return AioName("PrBarAIO", p.unit, p.input);
        case LiveSpot::AioVolts: return AioName("LbVoltAIO", p.unit, p.input);
        case LiveSpot::AioValue: return AioName("LbValAIO", p.unit, p.input);
        case LiveSpot::IndepZScatter: return "LbIndepZScatter";
    }
    return "";
}

TLampShape::TLampShape(const char* name, QWidget* parent, int x, int y, int size) : QWidget(parent) {
    // Qt keeps its own copy of the name, so callers may pass the c_str() of a temporary, as
    // GridLamps does.
    setObjectName(name);
    setGeometry(x, y, size, size);
    setProperty("color", colour_);
}

void TLampShape::SetColour(uint32_t colour) {
    // The timer sends the same colour again and again; returning early avoids a repaint on each
    // tick.
    if (colour == colour_) return;
    colour_ = colour;
    setProperty("color", colour);
    update();
}

void TLampShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    // Red is in the lowest byte, so 0x0000FF paints red and 0xFF0000 blue. Passing the number
    // straight to QColor would swap the two.
    p.setBrush(QColor(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF));
    // The outline is drawn on the right and bottom edge of the given rectangle, so it is made one
    // pixel smaller to stay inside the widget.
    p.drawEllipse(rect().adjusted(0, 0, -1, -1));
}

const std::vector<const char*>& LiveTargets() {
    // These six entries correspond to the handlers installed in RegisterLiveTargets, so a new
    // target needs an entry here and a handler there.
    static const std::vector<const char*> targets = {kPictures[0], kPictures[1], kPictures[2], ControlOf(Display::IndepZPosition),
                                                     ControlOf(Display::LubricationTimer), ControlOf(Display::LubricationEndTimer)};
    return targets;
}

// The input grids must exist before this runs, because the lamps take their places from the grids'
// geometry and a grid that is not found is skipped without an error.
void TYarvilConfigDialog::BuildLivePages() {
    // A switch of one page's group: its lamp to the left, clicks to the core.
    const auto place = [this](const TTestSwitch& s, QWidget* parent, int x, int y, int width) {
        // A lamp of 12 pixels set 4 lower is centred on the check box of 20 pixels.
        live_[s.lamp] = new TLampShape(s.lamp.c_str(), parent, x, y + 4);
        auto* box = Named(new QCheckBox(Q(s.caption), parent), s.name, controls_);
        box->setGeometry(x + 18, y, width, 20);
        // The handler runs long after this call, so it keeps its own copy of the name.
        const std::string name = s.name;
        // The signal is clicked and not toggled, because setChecked() in TestSwitchClicked and
        // ShowTestSwitches must not trigger another switching.
        connect(box, &QCheckBox::clicked, this, [this, name] { TestSwitchClicked(name); });
        if (!TestSwitchUsable(name)) box->setEnabled(false);
        return box;
    };
    const auto speedEdit = [this](const std::string& name, QWidget* parent, int x, int y) {
        // The edit is registered so that TestSwitchClicked can read its text by name; the units
        // label is not, since nothing looks it up.
        auto* e = Named(new QLineEdit("1000", parent), name, controls_);
        e->setGeometry(x, y, 60, 20);
        auto* units = new QLabel("ot/min", parent);
        units->setGeometry(x + 64, y + 2, 50, 18);
        return e;
    };
    for (int k = 0; k < 3; ++k) {
        auto* spin = Named(new QGroupBox("Test", SubPage(kSpinSheets[k])), std::string("GrBoxSpinTest") + kSuffix[k], controls_);
        spin->setGeometry(430, 8, 150, 76);
        auto* out = Named(new QGroupBox("Test", SubPage(kOutSheets[k])), std::string("GrBoxOutTest") + kSuffix[k], controls_);
        out->setGeometry(430, 8, 150, 172);
        // Counts the output switches of this unit, 24 pixels apart. The sixth stands at 20 + 24 *
        // 5 = 140 and ends at 160, inside the group's height of 172; a seventh would not fit.
        int row = 0;
        for (const TTestSwitch& s : TestSwitches()) {
            if (s.unit != k) continue;
            if (s.page == LiveSpindle) {
                // The spindle switch has a fixed place, so the layout has room for one per unit.
                place(s, spin, 8, 20, 110);
                QLineEdit* e = speedEdit(s.speedEdit, spin, 8, 46);
                if (!TestSwitchUsable(s.name)) e->setEnabled(false);
            } else if (s.page == LiveOutputs) {
                place(s, out, 8, 20 + 24 * row++, 110);
            }
        }
        GridLamps(qobject_cast<QTableWidget*>(Control(InputGridName(k))), [k](int i) { return InputLampName(k, i); }, live_);
        GridLamps(qobject_cast<QTableWidget*>(Control(DioGridName(k + 1))), [k](int i) { return DioLampName(k + 1, i); }, live_);
    }

    // The digital-I/O test page: the system outputs, the general outputs and the drive disables.
    QWidget* test = SubPage(DioTestSheet);
    // Three separate counters, because the switches of the three kinds may come mixed in the table
    // and each kind fills its own block.
    int first = 0, outs = 0, disables = 0;
    for (const TTestSwitch& s : TestSwitches()) {
        if (s.page != LiveDio) continue;
        // rfind with position 0 tests for a prefix. These switches fill columns of eight: number
        // 9, counted from 0, goes to x 300 and y 32.
        if (s.name.rfind("ChBoxIoDIOOutTest", 0) == 0) {
            place(s, test, 160 + 140 * (outs / 8), 8 + 24 * (outs % 8), 110), ++outs;
        } else if (s.name.rfind("ChBoxIoDisab", 0) == 0) {
            // Columns of four that start at y 216, below the eight rows above, which end at 196.
            place(s, test, 160 + 140 * (disables / 4), 216 + 24 * (disables % 4), 110), ++disables;
        } else {
            place(s, test, 8, 8 + 24 * first++, 120);
            // The speed edit uses up a line of its own, so the counter advances a second time. At
            // x 26 it lines up with the check box, which place() shifts by 18 from 8.
            if (!s.speedEdit.empty()) speedEdit(s.speedEdit, test, 26, 8 + 24 * first++);
        }
    }

    // The independent-Z page: a lamp before each input row, the test group below the lists.
    QWidget* basic = SubPage("TabSheetNezavZbasic");
    if (auto* grid = qobject_cast<QTableWidget*>(Control(IndepZGrid))) {
        // Smaller lamps than usual: 10 pixels wide and 13 left of the grid, which leaves a gap of
        // 3.
        for (int r = 0; r < 5; ++r)
            live_[kIndepZLamps[r]] = new TLampShape(kIndepZLamps[r], basic, grid->x() - 13, grid->y() + 1 + (r + 1) * kGridRow + 4, 10);
    }
    auto* group = Named(new QGroupBox("Test", basic), "GrBoxIndepZTest", controls_);
    group->setGeometry(292, 196, 280, 110);
    auto* button = Named(new TPictureButton("SbtnIndepZTest", "Test", group), "SbtnIndepZTest", controls_);
    button->NameParts("ImgIndepZTest", "LabIndepZTest");
    button->setGeometry(8, 20, 70, 30);
    connect(button, &TPictureButton::clicked, this, [this] { IndepZTestClicked(); });
    live_["ShIndepZLed"] = new TLampShape("ShIndepZLed", group, 88, 28);
    const char* glyphs[3] = {"▲", "▼", "●"};
    for (int i = 0; i < 3; ++i) {
        QLabel* picture = Label(group, kPictures[i], QString::fromUtf8(glyphs[i]), 120 + 24 * i, 26, 20, live_);
        // Stays hidden until the handler in RegisterLiveTargets receives the text 1 for this
        // picture.
        picture->hide();
    }
    Label(group, "LabIndepZPos", "Poloha:", 8, 60, 60, controls_);
    // This line is written by the operator's handler, while the scatter line below gets its text
    // through ApplyLive.
    Label(group, "LbIndepZPos", "", 70, 60, 120, live_);
    Label(group, "LabIndepZScatter", "Rozptyl:", 8, 82, 60, controls_);
    Label(group, "LbIndepZScatter", "", 70, 82, 120, live_);

    // The analog page: one row per input of each unit.
    for (int unit = 1; unit <= 3; ++unit) {
        QWidget* sheet = SubPage(kAioSheets[unit - 1]);
        const std::string n = std::to_string(unit);
        for (const TAioHeading& h : kAioHeadings) Label(sheet, h.stem + n, QString::fromUtf8(h.text), h.x, 8, h.w, live_);
        for (int i = 0; i < 8; ++i) {
            const int y = 32 + 26 * i;
            Label(sheet, AioName("LabNumAIO", unit, i), QString::number(i), 8, y, 20, live_);
            Label(sheet, AioName("LabNameAIO", unit, i), "", 32, y, 130, live_);
            live_[AioName("ShThStateAIO", unit, i)] = new TLampShape(AioName("ShThStateAIO", unit, i).c_str(), sheet, 172, y + 3);
            auto* bar = Named(new QProgressBar(sheet), AioName("PrBarAIO", unit, i), live_);
            // QProgressBar ignores a value outside its range, so a paint must carry 0 to
            // LinTableSize - 1 to move the bar.
            bar->setRange(0, LinTableSize - 1);
            bar->setTextVisible(false);
            bar->setGeometry(200, y, 200, 18);
            Label(sheet, AioName("LbVoltAIO", unit, i), "", 410, y, 50, live_)->setAlignment(Qt::AlignRight);
            Label(sheet, AioName("LbValAIO", unit, i), "", 465, y, 60, live_)->setAlignment(Qt::AlignRight);
            auto* cfg = Named(new TPictureButton(Q(AioName("LabCfgAIO", unit, i)), "...", sheet), AioName("LabCfgAIO", unit, i), live_);
            // Smaller than a touch key, to fit the rows' pitch.
            cfg->setMinimumSize(40, 22);
            // Qt holds the geometry to the minimum size, so the minimum has to be lowered first.
            // Starting 2 pixels higher centres the button of 22 on the row's 18.
            cfg->setGeometry(530, y - 2, 40, 22);
        }
    }
}

void TYarvilConfigDialog::RegisterLiveTargets() {
    // The handlers capture this and look up their widgets with at() when called. BuildLivePages
    // must have run before the first display arrives, and the dialog must live as long as the
    // handlers may be called.
    QtOperator& op = GuiOperator();
    for (const char* picture : kPictures)
        op.RegisterShow(picture, [this, picture](const std::string& shown) { live_.at(picture)->setVisible(shown == "1"); });
    op.RegisterShow(Display::IndepZPosition,
                    [this](const std::string& text) { static_cast<QLabel*>(live_.at("LbIndepZPos"))->setText(Q(text)); });
    // The text is an interval in milliseconds: 500 starts the timer, or restarts a running one,
    // with that interval. Zero, a negative number or text that atoi cannot read stops it.
    const auto timer = [](QTimer* t) {
        return [t](const std::string& ms) {
            const int v = std::atoi(ms.c_str());
            if (v > 0) t->start(v);
            else t->stop();
        };
    };
    // The handlers copy the two timer pointers now, so both timers must already be created.
    op.RegisterShow(Display::LubricationTimer, timer(DioLubMainTimer));
    op.RegisterShow(Display::LubricationEndTimer, timer(DIoLubTimer));
}

std::string TYarvilConfigDialog::SubPageInFront(int page) const {
    // The tab control reports -1 when it has no current page, which ends here with an empty name,
    // as does a page without inner tabs.
    if (page < 0 || page >= ConfigPageCount) return {};
    const TConfigPage& p = ConfigPages()[static_cast<size_t>(page)];
    if (!p.pageControl) return {};
    const auto* inner = Page(p.name)->findChild<QTabWidget*>(p.pageControl);
    return inner && inner->currentWidget() ? inner->currentWidget()->objectName().toStdString() : std::string();
}

void TYarvilConfigDialog::ApplyLive(const std::vector<TLivePaint>& paints) {
    for (const TLivePaint& p : paints) {
        const std::string name = LiveControlName(p);
        if (IsGrid(p.spot)) {
            // A cell without an item is skipped; no item is created for it.
            if (auto* grid = qobject_cast<QTableWidget*>(Control(name)))
                if (QTableWidgetItem* item = grid->item(p.row, p.col)) item->setText(Q(p.text));
            continue;
        }
        // find() is used so that an unknown name does not leave a null entry in live_.
        const auto it = live_.find(name);
        if (it == live_.end()) continue;
        // The widget's type decides which field of the paint counts: colour, text or value.
        // TLampShape has no Q_OBJECT macro and so needs dynamic_cast instead of qobject_cast.
        if (auto* lamp = dynamic_cast<TLampShape*>(it->second)) lamp->SetColour(p.colour);
        else if (auto* label = qobject_cast<QLabel*>(it->second)) label->setText(Q(p.text));
        else if (auto* bar = qobject_cast<QProgressBar*>(it->second)) bar->setValue(p.value);
    }
}

void TYarvilConfigDialog::TimTimer() {
    const int page = PageControl->currentIndex();
    const std::string sub = SubPageInFront(page);
    TConfigControls reads;
    // A control that does not exist is left out of the map, so the core has to cope with missing
    // entries.
    for (const std::string& name : LiveDisplayReads(page, sub))
        if (const QWidget* w = Control(name)) reads[name] = ReadControl(w);
    ApplyLive(LiveDisplayTick(page, sub, reads));
}

void TYarvilConfigDialog::TestSwitchClicked(const std::string& name) {
    const TTestSwitch* s = FindTestSwitch(name);
    auto* box = qobject_cast<QCheckBox*>(Control(name));
    if (!s || !box) return;
    // The live display must not poll while the output's routine talks to the units.
    if (s->pausesTimer) Tim->stop();
    std::string speed;
    // A switch without a speed edit passes an empty text on to the core.
    if (auto* edit = qobject_cast<QLineEdit*>(Control(s->speedEdit))) speed = edit->text().toStdString();
    // Qt has already toggled the box when clicked arrives, so isChecked() is the wanted state. The
    // core returns the state to show, which sets the box back if it differs.
    box->setChecked(TestSwitchClick(name, box->isChecked(), speed));
    if (auto* lamp = dynamic_cast<TLampShape*>(live_[s->lamp])) lamp->SetColour(TestLampColour(*s));
    if (s->pausesTimer) FollowTimer();
}

void TYarvilConfigDialog::ShowTestSwitches() {
    for (const TTestSwitch& s : TestSwitches()) {
        if (auto* box = qobject_cast<QCheckBox*>(Control(s.name))) {
            // Setting the mark from the core's state does not emit clicked, so refreshing the page
            // switches no output.
            box->setChecked(s.isOn());
            if (!TestSwitchUsable(s.name)) box->setEnabled(false);
        }
        if (!TestSwitchUsable(s.name))
            if (QWidget* edit = Control(s.speedEdit)) edit->setEnabled(false);
        if (auto* lamp = dynamic_cast<TLampShape*>(live_[s.lamp])) lamp->SetColour(TestLampColour(s));
    }
    if (auto* lamp = dynamic_cast<TLampShape*>(live_["ShIndepZLed"])) lamp->SetColour(IndepZTestLamp());
}

void TYarvilConfigDialog::IndepZTestClicked() {
    auto* lamp = dynamic_cast<TLampShape*>(live_.at("ShIndepZLed"));
    const auto* control = qobject_cast<QComboBox*>(Control("CboxIndepZControl"));
    // Taken before IndepZTestClick runs, as it describes the state the click found. A click that
    // ends a running test skips the stop and the red lamp.
    const bool starting = Glob.IndepZUse && !ConfigDialogState.IndepZTestActive;
    if (starting) {
        Tim->stop();
        lamp->SetColour(LampRed);
    }
    const bool ok = IndepZTestClick(control ? control->currentIndex() : 0);
    // Replaces the provisional red by the core's own state, whether or not the test succeeded.
    lamp->SetColour(IndepZTestLamp());
    // After a failed test the display stays still until a page is shown again.
    if (ok) FollowTimer();
}

void TYarvilConfigDialog::TabAIO1Show() {
    // The addresses and versions are read from the controls, so the rows follow what is entered
    // there now.
    TConfigControls reads;
    for (int unit = 1; unit <= 3; ++unit)
        for (const std::string& name : {"CBoxAIO" + std::to_string(unit) + "Adr", "EditVerAIO" + std::to_string(unit)})
            if (const QWidget* w = Control(name)) reads[name] = ReadControl(w);
    const TAioRowsView view = AioRowsView(reads);
    // The threshold lamp is missing from this list because it is coloured below instead of being
    // enabled.
    static const char* const rowStems[] = {"LabCfgAIO", "LbValAIO", "LbVoltAIO", "LabNameAIO", "LabNumAIO", "PrBarAIO"};
    const auto enable = [this](const std::string& name, bool on) {
        if (const auto it = live_.find(name); it != live_.end()) it->second->setEnabled(on);
    };
    for (int unit = 1; unit <= 3; ++unit) {
        // The view counts units from 0 and the control names from 1, so unit 3 uses index 2.
        const size_t u = static_cast<size_t>(unit - 1);
        for (const TAioHeading& h : kAioHeadings) enable(h.stem + std::to_string(unit), view.headings[u]);
        for (int i = 0; i < 8; ++i) {
            const size_t k = static_cast<size_t>(i);
            for (const char* stem : rowStems) enable(AioName(stem, unit, i), view.rows[u][k]);
            if (const auto it = live_.find(AioName("ShThStateAIO", unit, i)); it != live_.end())
                if (auto* shape = dynamic_cast<TLampShape*>(it->second)) shape->SetColour(view.thresholds[u][k]);
        }
    }
    // The names are fetched anew on each call. AioUnits is indexed with the unit number itself,
    // from 1 to 3, unlike the view above.
    for (int unit = 1; unit <= 3; ++unit)
        for (int i = 0; i < 8; ++i)
            if (auto* label = qobject_cast<QLabel*>(live_[AioName("LabNameAIO", unit, i)]))
                label->setText(Q(AioUnits[static_cast<size_t>(unit)][static_cast<size_t>(i)].Name));
}

}  // namespace tolvex
