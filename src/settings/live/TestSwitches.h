#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tolvex {

// The configuration dialog's test switches: each check box switches one
// output of the machine through the routine the machine itself uses, and
// its lamp on the live display shows the output as it really is. Outputs a
// test switched on are switched off again when the dialog closes.

// The digital-I/O page's sub-page that carries its test switches and lamps.
constexpr const char* DioTestSheet = "TabDIOTest";

enum class TestConfirm { None, Laser, ToolRelease, Spindle };

struct TTestSwitch {
    std::string name;       // the check box
    std::string lamp;       // its lamp on the live display
    int page = 0;           // LivePage the switch is on
    int unit = 0;           // the interpolator or spindle (0..2) of its group
    std::string caption;
    std::function<bool()> isOn;  // the output's real state
    std::function<bool()> present;  // a unit carries the output (empty: always)
    std::function<void()> on;
    std::function<void()> off;
    // Marks the output's record on, so that `off` sends the switch-off even
    // where the record reads off (the routines send nothing for a state the
    // record already holds): a switch-on whose answer was lost leaves the
    // record off, though the unit may have taken it.
    std::function<void()> markOn;
    TestConfirm confirm = TestConfirm::None;
    bool pausesTimer = true;     // Tim stops while the switch acts
    std::string speedEdit;       // a spindle switch's speed
};

// Every switch, in page order.
const std::vector<TTestSwitch>& TestSwitches();
// nullptr for a name that is not a switch.
const TTestSwitch* FindTestSwitch(const std::string& name);

// The auxiliary spindles have no switching routine: their switches act on
// nothing and stay disabled.
bool TestSwitchUsable(const std::string& name);

// The switch's output is carried by no unit: it switches nothing and shows so.
bool TestSwitchAbsent(const TTestSwitch& s);
// The switch's lamp: silver for an absent output, else the output's state.
uint32_t TestLampColour(const TTestSwitch& s);

// The main spindle's switches: the speed text read as a whole rpm of 0 or
// more (an invalid text shows the number reader's box and counts as 0).
int TestSpindleSpeed(const std::string& text);

// The switch was clicked to `checked`: asks first where the output is
// dangerous (laser, tool release, spindle start), then runs the output's
// routine. Returns the check mark to show: the output's real state after
// the action (a No, a refused output, a spindle speed of 0, an absent output
// leave it off).
// `speedText` is the spindle switch's speed edit.
bool TestSwitchClick(const std::string& name, bool checked, const std::string& speedText = {});

// The dialog closes: every output a test left on, or tried to switch on, is
// switched off. One whose off the unit did not take stays remembered for the
// next closing.
void SwitchOffTestOutputs();

// The independent-Z page's "Test" button: starts the test of the height
// control unit, or stops it while it runs. Returns false when Tim must stay
// stopped (the test failed).
bool IndepZTestClick(int controlMode);
// The test lamp ShIndepZLed's colour after the button.
uint32_t IndepZTestLamp();

}  // namespace tolvex
