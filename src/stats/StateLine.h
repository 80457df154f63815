#pragma once
#include <string>

namespace tolvex {

// The machine-state line of the main window: a row of bracketed tags whose
// text is the state itself. The main window shows it on the label
// LabMachineState (display target Display::MachineState) and takes the machine
// mode's colours from Display::MachineStateColours as "<text colour>;<background>"
// (style colours, 0x00BBGGRR; an empty text puts the label's own colours back).

struct TStateLine {
    std::string Text;
    // The line as it stood at the last SaveStateLabel.
    std::string SavedText;
    // The seconds shown in the dwell tag; -1 after the tag was removed.
    long double DwellTagSeconds = 0;
};
extern TStateLine StateLine;
// Empty line, nothing saved: the state when the main window is created.
void ResetStateLine();

// Writes the line and shows it.
void WriteStateLine(const std::string& text);
void ShowMachineStateColours(int textColour, int backColour);
void ClearMachineStateColours();

// "[" + the state's name (MStatNames, 1..49) + "]", built from the name's
// current value, so a language change renames the tags shown afterwards.
std::string StateTag(int state);
// Present when the whole tag, brackets included, is part of the line, so
// "[Laser]" is not found in "[Laser2]".
bool StateTagShown(int state);
// Appends the tag unless the line shows it.
void AddStateTag(int state);
// Deletes the first occurrence of the tag, if any.
void DeleteStateTag(int state);
// The same for a tag of any text.
bool TagShown(const std::string& tag);
void AddTag(const std::string& tag);
bool DeleteTag(const std::string& tag);

// The line := the text of the last SaveStateLabel, with no other step.
void RestoreStateLabel();

}  // namespace tolvex
