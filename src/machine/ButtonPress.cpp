#include "machine/ButtonPress.h"

#include "machine/InputWords.h"
#include "machine/MachineFlags.h"

namespace tolvex {
namespace {

bool AtActiveLevel(uint16_t inputs, uint16_t levels, uint16_t mask) { return (inputs & mask) == (levels & mask); }

}  // namespace

ButtonPress ServeButtonPress(int unit, int input, bool& busy, const std::function<void()>& pressed) {
    // Without a level word both words read 0, which looks pressed for ever:
    // the release wait would then never end.
    if (unit < SelIp1 || unit > SelDio3 || input < 0 || input > 15) return ButtonPress::NotPressed;
    const uint16_t mask = static_cast<uint16_t>(1u << input);
    busy = true;
    uint16_t inputs = 0, levels = 0;
    ReadUnitInputsAndLevels(unit, inputs, levels);
    // A failed reading leaves words that may well look pressed (an active-low
    // input reads 0): it is no press.
    if (Halted || !AtActiveLevel(inputs, levels, mask)) {
        busy = false;
        return ButtonPress::NotPressed;
    }
    if (pressed) pressed();
    // Every reading is one exchange with the unit, so the wait ends with the
    // release or with a failed reading.
    do {
        inputs = ReadUnitInputs(unit);
        if (Halted) {
            busy = false;
            return ButtonPress::Failed;
        }
    } while (AtActiveLevel(inputs, levels, mask));
    busy = false;
    return ButtonPress::Released;
}

}  // namespace tolvex
