#pragma once
#include <functional>
#include <string>

#include "config/Glob.h"

namespace tolvex {

// Reading a style file and applying a colour set to every form belong to the
// localisation area and its forms; they install themselves here so that the
// headless configuration reader can call them (the program's wiring installs
// them). Without a reader a found style file leaves the colour set and the
// forms as they are.
struct StyleHandlers {
    // Returns what makes the file unfit as a style (empty when it is whole).
    std::function<std::string(const std::string& file, TColourSet& colours)> readStyleFile;
    std::function<void(const TColourSet& colours)> applyToAllForms;
    // The message box alone, before any style is read: a message at the
    // start is read on it while the other forms, hidden, wait for the walk.
    std::function<void(const TColourSet& colours)> applyToMessageBox;
};
StyleHandlers& StyleHooks();

// Loads the configured style "Img/<GuiStyle>.ysf" of the program folder
// (found whatever its case; GuiStyle then takes the file's spelling). A
// missing file, or a style name that is not a plain file name, logs 5116 and
// shows message 373. A found file is read into a zeroed set, which replaces
// the active one, and every form is restyled. A file that cannot be read
// whole or leaves a colour unset is refused: logged (5119) and shown with
// message 325, the file and the cause, kept aside, never written by a save
// (ReadDamagedThisRun, base/StoredFile.h); the built-in colours
// (ShippedColourSet) become the active set and every form is restyled.
// Returns true when the style was found and taken.
bool LoadStyleStep();

}  // namespace tolvex
