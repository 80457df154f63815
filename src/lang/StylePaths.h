#pragma once
#include <string>

namespace tolvex {

// A picture of the current style: ProgDir + "Img/" + style name + "/" + file.
std::string StylePicturePath(const std::string& file);

// The button-picture switch BtnImg of the active colour set: off, picture
// buttons show no picture.
bool ButtonPicturesOn();
void SetButtonPictures(bool on);

}  // namespace tolvex
