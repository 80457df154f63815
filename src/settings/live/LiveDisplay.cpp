/*
 * Turns the machine's current inputs, analog readings and output states into a list of paints for
 * the configuration dialog page in front. LiveDisplayTick is the entry: it picks the page's
 * routine, which gathers the states, evaluates them against the dialog's settings and appends
 * lamps, cells, texts and bars to the returned list. LiveDisplayReads names the controls that tick
 * looks up, so the two must agree. The input words last painted live in ConfigDialogState between
 * ticks, and a static flag keeps ticks from nesting. AioRowsView stands apart: it derives the
 * analog page's row states from controls and stored unit data.
 */
#include "settings/live/LiveDisplay.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/AppState.h"
#include "base/runstate/ConfigDialogState.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkGuard.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/Kinematics.h"
#include "machine/Positions.h"
#include "machine/indepz/IndepZPictures.h"
#include "machine/io/AioSetup.h"
#include "config/records/AioUnits.h"
#include "machine/InputWords.h"
#include "machine/OutputStates.h"
#include "settings/SettingPagesMachine.h"
#include "settings/SettingPagesTools.h"
#include "settings/live/TestSwitches.h"
#include "settings/system/SystemPages.h"

namespace tolvex {
namespace {

const char* const kSuffix[3] = {"", "2", "3"};
const char* const kInputSheets[3] = {"TabSheetInMain", "TabSheetInAux1", "TabSheetInAux2"};
const char* const kDioSheets[3] = {"TabDIO1", "TabDIO2", "TabDIO3"};
const char* const kAioSheets[3] = {"TabAIO1", "TabAIO2", "TabAIO3"};

// A unit's address names a unit on the link.
bool Addressed(char address) { return address >= '0' && address <= '7'; }

// The position in the array is the unit counted from 0. A sub-page that is not in the array gives
// -1, so callers must test the result before using it as an index.
int SheetIndex(const char* const (&sheets)[3], const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == sheets[i]) return i;
    return -1;
}

// A control absent from the map counts as enabled, so a test group loses its lamp updates only
// when its control is present and disabled.
bool Enabled(const TConfigControls& c, const std::string& name) {
    const auto it = c.find(name);
    return it == c.end() || it->second.enabled;
}

// A missing control yields one shared default value instead of an error. It is static, so the
// returned reference stays valid after the call.
const TControlValue& Control(const TConfigControls& c, const std::string& name) {
    static const TControlValue none;
    const auto it = c.find(name);
    return it == c.end() ? none : it->second;
}

void Lamp(TLivePaints& out, LiveSpot spot, int unit, int input, uint32_t colour) {
    TLivePaint p;
    p.spot = spot;
    p.unit = unit;
    p.input = input;
    p.colour = colour;
    out.push_back(p);
}

void Cell(TLivePaints& out, LiveSpot grid, int unit, int row, int col, const std::string& text) {
    TLivePaint p;
    p.spot = grid;
    p.unit = unit;
    p.row = row;
    p.col = col;
    p.text = text;
    out.push_back(p);
}

void Text(TLivePaints& out, LiveSpot spot, int unit, int input, const std::string& text) {
    TLivePaint p;
    p.spot = spot;
    p.unit = unit;
    p.input = input;
    p.text = text;
    out.push_back(p);
}

// The lamps of the page's test switches (`unit` -1: all of the page).
void SwitchLamps(TLivePaints& out, int page, int unit) {
    // The lamp's number is the switch's index in the whole table, not its place on the page, so
    // the count runs on over skipped switches.
    const std::vector<TTestSwitch>& switches = TestSwitches();
    for (size_t i = 0; i < switches.size(); ++i) {
        const TTestSwitch& s = switches[i];
        if (s.page == page && (unit < 0 || s.unit == unit))
            Lamp(out, LiveSpot::TestLamp, s.unit, static_cast<int>(i), TestLampColour(s));
    }
}

// Repaints one input grid and its lamps for a changed word. `alarmCols` are
// the columns whose "1" makes an active input red.
void PaintInputs(TLivePaints& out, int shown, uint16_t word, LiveSpot grid, LiveSpot lamp, int unit,
                 const TControlValue& cells, const std::vector<int>& alarmCols) {
    // Slots 0 to 2 hold the interpolators' words and 3 to 5 those of the DIO units, as the callers
    // number them. Two pages sharing a slot would suppress each other's repaints.
    uint16_t& last = ConfigDialogState.LastShownInputWords[static_cast<size_t>(shown)];
    if (word == last) return;
    last = word;
    // Bit i belongs to grid row i + 1, so row 0 is left alone. The word 0x0005 puts "1" in rows 1
    // and 3 and "0" in the other fourteen.
    for (int i = 0; i < 16; ++i) {
        const std::string state = (word >> i) & 1u ? "1" : "0";
        Cell(out, grid, unit, i + 1, 1, state);
        // Column 3 holds the level that counts as active, compared as text: a low input with "0"
        // there is active. An empty cell matches neither level, so its lamp turns green.
        const bool active = state == CellText(cells, i + 1, 3);
        bool alarm = false;
        for (int col : alarmCols) alarm = alarm || CellText(cells, i + 1, col) == "1";
        Lamp(out, lamp, unit, i, InputLampColour(active, alarm));
    }
}

void InputsPage(TLivePaints& out, const std::string& sub, const TConfigControls& c) {
    const int unit = SheetIndex(kInputSheets, sub);
    if (unit < 0) return;
    uint16_t word = 0;
    // Unit 0 is read without an address check. The two others need an address first; without one
    // the page returns before the remembered word is touched.
    if (unit == 0) word = ReadInputsIp1();
    else if (!Addressed(unit == 1 ? Glob.Ip2Adr : Glob.Ip3Adr)) return;
    else word = unit == 1 ? ReadInputsIp2() : ReadInputsIp3();
    PaintInputs(out, unit, word, LiveSpot::InputGrid, LiveSpot::InputLamp, unit, Control(c, InputGridName(unit)), {4});
}

void DioPage(TLivePaints& out, const std::string& sub, const TConfigControls& c) {
    const int unit = SheetIndex(kDioSheets, sub);
    if (unit < 0) {
        if (sub == DioTestSheet) SwitchLamps(out, LiveDio, -1);
        return;
    }
    // The sheet index starts at 0 while DIO units count from 1, hence unit + 1 in the calls. The
    // second sheet gives index 1, DIO unit 2 and slot 4 for the remembered word.
    if (!Addressed(DioAddress(unit + 1))) return;
    const uint16_t word = ReadDioInputs(unit + 1);
    PaintInputs(out, 3 + unit, word, LiveSpot::DioInputGrid, LiveSpot::DioInputLamp, unit + 1,
                Control(c, DioGridName(unit + 1)), {4, 5});
}

void AioPage(TLivePaints& out, const std::string& sub) {
    // Adding 1 turns an unknown sheet's -1 into 0, which the next test rejects before the value is
    // used as an address number or index.
    const int unit = SheetIndex(kAioSheets, sub) + 1;
    if (unit < 1 || !Addressed(AioAddress(unit))) return;
    std::array<int32_t, 8> raw{};
    // The clamp keeps the top input within the eight places of raw. A stored -1 becomes 0, so
    // input 0 is still asked for.
    ReadAnalogInputs(unit, std::clamp(AioTopInput[static_cast<size_t>(unit)], 0, 7), raw);
    for (int i = 0; i < 8; ++i) {
        // The table and the bar end at 10 V; a reading beyond shows at their end.
        const int r = std::clamp(raw[static_cast<size_t>(i)], 0, LinTableSize - 1);
        TLivePaint bar;
        bar.spot = LiveSpot::AioBar;
        bar.unit = unit;
        bar.input = i;
        bar.value = r;
        out.push_back(bar);
        // The reading counts hundredths of a volt, so 523 shows as 5.23. This label takes the
        // unclamped reading, while the bar and the table index use the clamped one.
        Text(out, LiveSpot::AioVolts, unit, i, FormatFixed2(raw[static_cast<size_t>(i)] / 100.0L));
        const long double value = AioUnits[static_cast<size_t>(unit)][static_cast<size_t>(i)].LinTab[static_cast<size_t>(r)];
        Text(out, LiveSpot::AioValue, unit, i, FormatFixed3(value));
    }
}

// A whole, non-negative number in a cell; -1 otherwise.
int CellNumber(const TControlValue& grid, int row, int col) {
    long double v = 0;
    const std::string text = CellText(grid, row, col);
    if (text.empty() || ParseNumber(text, v, 1, false) != 1 || v < 0) return -1;
    // Halves go to the even neighbour, so "2.5" gives 2 and "3.5" gives 4. The cap is applied
    // before the cast, so a huge entry still fits an int.
    return static_cast<int>(std::min<long double>(RoundHalfEven(v), 1000000));
}

void IndepZPage(TLivePaints& out, const TConfigControls& c) {
    const int mode = Control(c, "CboxIndepZControl").index;
    const bool unit = Addressed(Glob.IndepZPosAdr);
    // Mode 0 goes on without a unit address: rows 1 and 2 choose their own source, and the
    // position shown comes from CurPosMm. The other modes end here.
    if (!unit && mode != 0) return;
    const TControlValue& grid = Control(c, IndepZGrid);
    const int sources[2] = {Control(c, "CboxIndepZCalAdr").index, Control(c, "CboxIndepZOkAdr").index};
    // Rows 3 to 5 share one word, read at the first of them with valid cells. This spares further
    // reads and makes the three rows show the same moment.
    bool haveUnitWord = false;
    uint16_t unitWord = 0;
    // Rows 4 and 5 (up, down): -1 not shown, else the lamp is red.
    int red[2] = {-1, -1};
    for (int row = 1; row <= 5; ++row) {
        const int input = CellNumber(grid, row, 2);
        const int level = CellNumber(grid, row, 3);
        // The word has 16 bits: an input above them is not evaluated.
        if (input < 0 || level < 0 || input > 15) continue;
        uint16_t word = 0;
        if (row <= 2) {
            const int source = sources[row - 1];
            // A list index outside this range selects no source to read, so the row gets no paint
            // and keeps what it showed.
            if (source < SelIp1 || source > SelIndepZ) continue;
            word = ReadUnitInputs(source);
        } else {
            if (!unit) continue;
            if (!haveUnitWord) unitWord = ReadInputsIndepZ(), haveUnitWord = true;
            word = unitWord;
        }
        const int bit = (word >> input) & 1;
        Cell(out, LiveSpot::IndepZInputGrid, 0, row, 0, bit ? "1" : "0");
        // The level is compared as a number here: input 3, level 1 and word 0x0008 give bit 1 and
        // a red lamp. A level of 2 or more equals neither bit value, so that lamp is green.
        const bool active = bit == level;
        Lamp(out, LiveSpot::IndepZLamp, 0, row - 1, active ? LampRed : LampGreen);
        if (row >= 4) red[row - 4] = active;
    }
    // A row skipped above keeps its -1, which equals neither 0 nor 1, so the picture stays as it
    // was. Modes 0 and 1 go by row 4 alone.
    if (mode == 0 || mode == 1) {
        if (red[0] == 1) ShowIndepZUp();
        else if (red[0] == 0) ShowIndepZDown();
    } else if (mode == 2) {
        // The ok picture needs both rows evaluated and green; one skipped row is enough to prevent
        // it.
        if (red[0] == 0 && red[1] == 0) ShowIndepZOk();
        if (red[0] == 1) ShowIndepZUp();
        if (red[1] == 1) ShowIndepZDown();
    }
    const long double z = mode == 0 || mode == 1 ? CurPosMm.Z : IndepZPosMm;
    Op().Show(Display::IndepZPosition, FormatFixed3(z) + " mm");
    Text(out, LiveSpot::IndepZScatter, 0, 0, FormatFixed3(IndepZScatterMm) + " mm");
}

}  // namespace

uint32_t InputLampColour(bool active, bool alarm) {
    if (!active) return LampGreen;
    return alarm ? LampRed : LampYellow;
}

uint32_t OutputLampColour(bool on) { return on ? LampRed : LampMaroon; }

// Keep these names in step with what the page routines look up: for a control left out, Control
// supplies a default and Enabled says true. The DIO test sheet and the analog page look up none,
// so they get an empty list.
std::vector<std::string> LiveDisplayReads(int page, const std::string& subPage) {
    switch (page) {
        case LiveSpindle: return {"GrBoxSpinTest", "GrBoxSpinTest2", "GrBoxSpinTest3"};
        case LiveOutputs: return {"GrBoxOutTest", "GrBoxOutTest2", "GrBoxOutTest3"};
        case LiveInputs: {
            const int unit = SheetIndex(kInputSheets, subPage);
            return unit < 0 ? std::vector<std::string>{} : std::vector<std::string>{InputGridName(unit)};
        }
        case LiveDio: {
            const int unit = SheetIndex(kDioSheets, subPage);
            return unit < 0 ? std::vector<std::string>{} : std::vector<std::string>{DioGridName(unit + 1)};
        }
        case LiveIndepZ: return {IndepZGrid, "CboxIndepZControl", "CboxIndepZCalAdr", "CboxIndepZOkAdr"};
        default: return {};
    }
}

TLivePaints LiveDisplayTick(int page, const std::string& subPage, const TConfigControls& controls) {
    // A tick's reads let window messages through while they wait; a tick
    // they start there, or one during another routine's exchange, would
    // split that exchange.
    static bool running = false;
    TLivePaints out;
    // Leaving here touches no remembered input word, so a change that falls into a skipped tick is
    // still painted by a later one.
    if (running || LinkBusy()) return out;
    running = true;
    switch (page) {
        case LiveSpindle:
            for (int k = 0; k < 3; ++k)
                if (Enabled(controls, std::string("GrBoxSpinTest") + kSuffix[k])) SwitchLamps(out, LiveSpindle, k);
            break;
        case LiveOutputs:
            for (int k = 0; k < 3; ++k)
                if (Enabled(controls, std::string("GrBoxOutTest") + kSuffix[k])) SwitchLamps(out, LiveOutputs, k);
            break;
        case LiveInputs: InputsPage(out, subPage, controls); break;
        case LiveDio: DioPage(out, subPage, controls); break;
        case LiveAio: AioPage(out, subPage); break;
        case LiveIndepZ: IndepZPage(out, controls); break;
        default: break;
    }
    running = false;
    return out;
}

TAioRowsView AioRowsView(const TConfigControls& controls) {
    TAioRowsView v;
    for (int unit = 1; unit <= 3; ++unit) {
        const size_t u = static_cast<size_t>(unit - 1);
        const std::string n = std::to_string(unit);
        const int address = Control(controls, "CBoxAIO" + n + "Adr").index;
        const auto version = controls.find("EditVerAIO" + n);
        // A missing version field counts as no answer. StrUnknown is a language text, so the
        // comparison works only while the field was filled from the same string.
        const bool answered = version != controls.end() && version->second.text != StrUnknown;
        const bool unitOk = address >= 0 && address <= 7 && answered;
        const int top = AioTopInput[static_cast<size_t>(unit)];
        v.headings[u] = unitOk && top >= 0;
        for (size_t i = 0; i < 8; ++i) {
            // Inputs up to the top one are usable: a top of 3 enables rows 0 to 3, while -1
            // enables none and leaves the headings off as well.
            const bool row = unitOk && static_cast<int>(i) <= top;
            v.rows[u][i] = row;
            v.thresholds[u][i] = row && AioHasComparators[static_cast<size_t>(unit)] ? LampLime : LampSilver;
        }
    }
    return v;
}

}  // namespace tolvex
