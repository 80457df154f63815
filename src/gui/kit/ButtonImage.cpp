/*
 * Reads picture files and puts them into labels and picture buttons. The two button loaders check
 * the style's switch first, so with it off no file is read and nothing is logged.
 */
#include "gui/kit/ButtonImage.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include "base/Log.h"
#include "gui/kit/PictureButton.h"
#include "config/StylePaths.h"

namespace tolvex {
namespace {

// The picture of an existing, readable file; a null pixmap otherwise.
QPixmap ReadPicture(const std::string& file) {
    QString path = QString::fromStdString(file);
    if (!QFileInfo(path).isFile()) return {};
    return QPixmap(path);
}

}  // namespace

void LoadButtonImage(QLabel* holder, const std::string& file) {
    if (!ButtonPicturesOn()) {
        if (holder) holder->clear();
        return;
    }
    QPixmap picture = ReadPicture(file);
    // A null holder is logged with the same message as an unreadable picture, so the entry alone
    // does not prove the file is missing.
    if (picture.isNull() || !holder) {
        Log.AddSysLog("Err:Img btn not found (" + file + ")", 5231);
        return;
    }
    holder->setPixmap(picture);
}

void LoadButtonImage(TPictureButton* button, const std::string& file) {
    if (!ButtonPicturesOn()) {
        // Switching off empties both pictures, though a load sets only the normal one.
        if (button) button->SetPictures({}, {});
        return;
    }
    QPixmap picture = ReadPicture(file);
    if (picture.isNull() || !button) {
        Log.AddSysLog("Err:Img btn not found (" + file + ")", 5231);
        return;
    }
    button->SetPicture(picture);
}

void LoadDisplayImage(QLabel* holder, const std::string& file) {
    QPixmap picture = ReadPicture(file);
    if (holder && !picture.isNull()) {
        holder->setScaledContents(true);
        holder->setPixmap(picture);
    }
}

}  // namespace tolvex
