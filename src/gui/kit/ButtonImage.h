#pragma once
#include <string>

class QLabel;

namespace tolvex {

class TPictureButton;

// Loads a button picture file (a full path, see StylePicturePath) into a
// picture holder. With the style's button-picture switch off the holder is
// cleared; a missing file is logged ("Err:Img btn not found", 5231) and the
// holder keeps what it showed. For a picture button, its normal picture.
void LoadButtonImage(QLabel* holder, const std::string& file);
void LoadButtonImage(TPictureButton* button, const std::string& file);

// A display background: loaded when the file exists, silently skipped
// otherwise; the button-picture switch does not apply.
void LoadDisplayImage(QLabel* holder, const std::string& file);

}  // namespace tolvex
