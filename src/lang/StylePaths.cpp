#include "lang/StylePaths.h"

#include "config/Glob.h"

namespace tolvex {

std::string StylePicturePath(const std::string& file) { return Glob.ProgDir + "Img/" + Glob.GuiStyle + "/" + file; }

// BtnImg is the colour set's first value, a one-byte flag: the low byte of
// the first slot.
bool ButtonPicturesOn() { return (Glob.ColourSet[0] & 0xFF) != 0; }

void SetButtonPictures(bool on) { Glob.ColourSet[0] = (Glob.ColourSet[0] & ~0xFF) | (on ? 1 : 0); }

}  // namespace tolvex
