/*
 * Builds the paths of a style's file and pictures from a checked name, giving an empty path when
 * the check refuses it, and reads and sets one flag of the active colour set.
 */
#include "config/StylePaths.h"

#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "lang/ColourSet.h"

namespace tolvex {

bool IsPlainStyleName(const std::string& name) { return !name.empty() && FileNamePart(name) == name; }

std::string StyleFilePath(const std::string& styleName) {
    if (!IsPlainStyleName(styleName)) return {};
    return Glob.ProgDir + "Img/" + styleName + ".ysf";
}

// With GuiStyle "Dark" and file "a.png" this gives ProgDir + "Img/Dark/a.png"; only the style name
// is checked.
std::string StylePicturePath(const std::string& file) {
    if (!IsPlainStyleName(Glob.GuiStyle)) return {};
    return Glob.ProgDir + "Img/" + Glob.GuiStyle + "/" + file;
}

bool ButtonPicturesOn() { return CsFlag(Glob.ColourSet, CsField::BtnImg); }

void SetButtonPictures(bool on) { SetCsValue(Glob.ColourSet, CsField::BtnImg, on ? 1 : 0); }

}  // namespace tolvex
