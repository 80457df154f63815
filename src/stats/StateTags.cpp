/*
 * Builds the bracketed tags of the state line and puts them in or takes them out by their exact
 * text. The fixed tags go by their StateName through AddStateTag and DeleteStateTag. The dwell and
 * PLC tags are composed from a value or an event name, so a clear has to build the same text that
 * the set built. StateLine is the shared state: its Text is what is shown, and its DwellTagSeconds
 * remembers which dwell tag is in it. Ending the work feed also runs an installed hook.
 */
#include "stats/StateTags.h"

#include <cstdlib>
#include <utility>

#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "lang/MStatNames.h"
#include "lang/NamedTexts.h"
#include "stats/StateLine.h"

namespace tolvex {
namespace {

// An output's tag replaces the ready tag: the machine is no longer idle.
void SetOutputTag(int state) {
    ClearStateReady();
    AddStateTag(state);
}

// Empty until InstallWorkFeedEnd is called, so it is tested before the call; calling an empty
// std::function throws.
std::function<void()> workFeedEnd;

}  // namespace

void SetStateScales() { AddStateTag(StScales); }
void ClearStateScales() { DeleteStateTag(StScales); }
void SetStateSpindleCW() { SetOutputTag(StSpindleCW); }
void ClearStateSpindleCW() { DeleteStateTag(StSpindleCW); }
// Written out instead of going through SetOutputTag because the clockwise tag has to go as well
// when the direction changes.
void SetStateSpindleCCW() {
    ClearStateReady();
    ClearStateSpindleCW();
    AddStateTag(StSpindleCCW);
}
void ClearStateSpindleCCW() { DeleteStateTag(StSpindleCCW); }
void SetStateCoolant() { SetOutputTag(StCoolant); }
void ClearStateCoolant() { DeleteStateTag(StCoolant); }
void SetStateCoolant2() { SetOutputTag(StCoolant2); }
void ClearStateCoolant2() { DeleteStateTag(StCoolant2); }
void SetStateCoolant3() { SetOutputTag(StCoolant3); }
void ClearStateCoolant3() { DeleteStateTag(StCoolant3); }
void SetStateLaser() { SetOutputTag(StLaser); }
void ClearStateLaser() { DeleteStateTag(StLaser); }
void SetStateLaser2() { SetOutputTag(StLaser2); }
void ClearStateLaser2() { DeleteStateTag(StLaser2); }
void SetStateLaser3() { SetOutputTag(StLaser3); }
void ClearStateLaser3() { DeleteStateTag(StLaser3); }
void SetStateAirBlow() { SetOutputTag(StAirBlow); }
void ClearStateAirBlow() { DeleteStateTag(StAirBlow); }
void SetStateAirBlow2() { SetOutputTag(StAirBlow2); }
void ClearStateAirBlow2() { DeleteStateTag(StAirBlow2); }
void SetStateAirBlow3() { SetOutputTag(StAirBlow3); }
void ClearStateAirBlow3() { DeleteStateTag(StAirBlow3); }
void SetStateToolReleased() { SetOutputTag(StToolReleased); }
void ClearStateToolReleased() { DeleteStateTag(StToolReleased); }
void SetStateToolReleased2() { SetOutputTag(StToolReleased2); }
void ClearStateToolReleased2() { DeleteStateTag(StToolReleased2); }
void SetStateToolReleased3() { SetOutputTag(StToolReleased3); }
void ClearStateToolReleased3() { DeleteStateTag(StToolReleased3); }
void SetStateToolCover() { SetOutputTag(StToolCover); }
void ClearStateToolCover() { DeleteStateTag(StToolCover); }
void SetStateToolCover2() { SetOutputTag(StToolCover2); }
void ClearStateToolCover2() { DeleteStateTag(StToolCover2); }
void SetStateToolCover3() { SetOutputTag(StToolCover3); }
void ClearStateToolCover3() { DeleteStateTag(StToolCover3); }
void SetStateManualToolChange() { SetOutputTag(StManualToolChange); }
void ClearStateManualToolChange() { DeleteStateTag(StManualToolChange); }
// From here to the start-up error the sets call AddStateTag directly, so a ready tag stays in the
// line beside them.
void SetStateClampAuto() { AddStateTag(StClampAuto); }
void ClearStateClampAuto() { DeleteStateTag(StClampAuto); }
void SetStateClampManual() { AddStateTag(StClampManual); }
void ClearStateClampManual() { DeleteStateTag(StClampManual); }
void SetStateM90() { AddStateTag(StM90); }
void ClearStateM90() { DeleteStateTag(StM90); }
void SetStateM92() { AddStateTag(StM92); }
void ClearStateM92() { DeleteStateTag(StM92); }
void SetStateM94() { AddStateTag(StM94); }
void ClearStateM94() { DeleteStateTag(StM94); }
void SetStateM96() { AddStateTag(StM96); }
void ClearStateM96() { DeleteStateTag(StM96); }
void SetStateM98() { AddStateTag(StM98); }
void ClearStateM98() { DeleteStateTag(StM98); }
void SetStateMeasureMovableSensor() { AddStateTag(StMeasureMovableSensor); }
void ClearStateMeasureMovableSensor() { DeleteStateTag(StMeasureMovableSensor); }
void SetStateMeasureFixedSensor() { AddStateTag(StMeasureFixedSensor); }
void ClearStateMeasureFixedSensor() { DeleteStateTag(StMeasureFixedSensor); }
void SetStateHeightControl() { AddStateTag(StHeightControl); }
void ClearStateHeightControl() { DeleteStateTag(StHeightControl); }
void SetStateStartupError() { AddStateTag(StStartupError); }
void ClearStateReady() { DeleteStateTag(StReady); }
void ClearStateHoming() { DeleteStateTag(StHoming); }
void ClearStateJog() { DeleteStateTag(StJog); }
void ClearStateToolManager() { DeleteStateTag(StToolManager); }
void ClearStateMpg() { DeleteStateTag(StMpg); }

void InstallWorkFeedEnd(std::function<void()> hook) { workFeedEnd = std::move(hook); }

// The tag works as the guard: a call without a work feed shown does nothing, so the hook is not
// run for it. The tag is deleted before the hook runs, so the line no longer shows the feed while
// the hook works.
void ClearStateWorkFeed() {
    if (!StateTagShown(StWorkFeed)) return;
    DeleteStateTag(StWorkFeed);
    if (workFeedEnd) workFeedEnd();
}

// This text is both what is shown and what a clear searches for. For 2.5 seconds it is the name
// followed by "=2.50s]".
std::string DwellTag(long double seconds) {
    // The padded display form, without its blanks; it shows a negative zero as "0.00".
    return "[" + MStatName(StDwell) + "=" + Trim(FormatFixed2(seconds)) + "s]";
}

void SetStateDwell(long double seconds) {
    const std::string tag = DwellTag(seconds);
    // Texts are compared, not numbers: 1.499 and 1.501 both give "1.50", so the tag and the stored
    // seconds stay as they are, and those seconds still rebuild the shown text.
    if (TagShown(tag)) return;
    ClearStateDwell();
    AddTag(tag);
    // Stored last, because ClearStateDwell needs the old value to find the old tag and then resets
    // the field to -1.
    StateLine.DwellTagSeconds = seconds;
}

void ClearStateDwell() {
    // Without a match nothing changes and no messages are handled.
    if (!DeleteTag(DwellTag(StateLine.DwellTagSeconds))) return;
    StateLine.DwellTagSeconds = -1;
    ProcessMessages();
}

// The event name is part of the tag, so the clear must get exactly the name the set got.
void SetStatePlc(const std::string& eventName) { AddTag("[" + MStatName(StPlc) + eventName + "]"); }
void ClearStatePlc(const std::string& eventName) { DeleteTag("[" + MStatName(StPlc) + eventName + "]"); }

void UpdateToolInSpindleTag(int aktTool, int lastTool, bool showSpinState) {
    const auto tagOf = [](int tool) { return "[" + StrSpinStateAktT + std::to_string(tool) + "]"; };
    std::string text = StateLine.Text;
    for (const int tool : {aktTool, lastTool}) {
        const std::string tag = tagOf(tool);
        // The search starts at the front again after each erase, so repeated tags go too. The tag
        // holds at least its brackets, so every pass shortens the text and the loop ends.
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, tag.size());
    }
    // The cleaned text is written first because the next line reads StateLine.Text back to put the
    // tag in front. With aktTool 5 and lastTool 3, the tags of 5 and 3 go, then the tag of 5 leads
    // the line.
    WriteStateLine(text);
    if (showSpinState) WriteStateLine(tagOf(std::abs(aktTool)) + StateLine.Text);
}

}  // namespace tolvex
