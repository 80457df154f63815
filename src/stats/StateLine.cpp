/*
 * Keeps the machine state as bracketed tags in one line of text, so asking whether a state is
 * shown means searching that text. Adding or deleting a tag goes through WriteStateLine, which
 * stores the line and sends it to the display together.
 */
#include "stats/StateLine.h"

#include "base/Operator.h"
#include "lang/MStatNames.h"

namespace tolvex {

TStateLine StateLine;

// Resets the stored values only; nothing is sent to the display.
void ResetStateLine() { StateLine = TStateLine{}; }

void WriteStateLine(const std::string& text) {
    StateLine.Text = text;
    Op().Show(Display::MachineState, text);
}

void ShowMachineStateColours(int textColour, int backColour) {
    Op().Show(Display::MachineStateColours, std::to_string(textColour) + ";" + std::to_string(backColour));
}

void ClearMachineStateColours() { Op().Show(Display::MachineStateColours, ""); }

std::string StateTag(int state) { return "[" + MStatName(state) + "]"; }

bool TagShown(const std::string& tag) { return StateLine.Text.find(tag) != std::string::npos; }

void AddTag(const std::string& tag) {
    // Keeps each tag single, which matters because DeleteTag removes just one occurrence.
    if (!TagShown(tag)) WriteStateLine(StateLine.Text + tag);
}

bool DeleteTag(const std::string& tag) {
    const size_t at = StateLine.Text.find(tag);
    // Without a match nothing is written, so the display is not refreshed.
    if (at == std::string::npos) return false;
    std::string text = StateLine.Text;
    text.erase(at, tag.size());
    WriteStateLine(text);
    return true;
}

bool StateTagShown(int state) { return TagShown(StateTag(state)); }
void AddStateTag(int state) { AddTag(StateTag(state)); }
void DeleteStateTag(int state) { DeleteTag(StateTag(state)); }

// SavedText is left as it is, so restoring again gives the same line; an empty one clears the
// line.
void RestoreStateLabel() { WriteStateLine(StateLine.SavedText); }

}  // namespace tolvex
