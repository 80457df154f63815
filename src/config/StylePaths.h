#pragma once
#include <string>

namespace tolvex {

// A style name becomes part of paths: only a name that the file-name rule
// leaves as it is (letters, digits, "-", "_" and ".", not empty) is taken.
bool IsPlainStyleName(const std::string& name);

// The style file of a style: ProgDir + "Img/" + name + ".ysf"; empty for a
// name that is no plain file name.
std::string StyleFilePath(const std::string& styleName);

// A picture of the configured style: ProgDir + "Img/" + style name + "/" +
// file; empty while the style name is no plain file name.
std::string StylePicturePath(const std::string& file);

// The button-picture switch BtnImg of the active colour set: off, picture
// buttons show no picture.
bool ButtonPicturesOn();
void SetButtonPictures(bool on);

}  // namespace tolvex
