#include "machine/indepz/IndepZPictures.h"

#include <string>

#include "base/AppState.h"
#include "base/Operator.h"

namespace tolvex {
namespace {

void ShowOnly(const char* shown) {
    if (UiMode != UiConfigDialog) return;
    for (const char* picture : {"ImgIndepZUp", "ImgIndepZDn", "ImgIndepZOk"})
        Op().Show(picture, std::string(picture) == shown ? "1" : "");
}

}  // namespace

void ShowIndepZUp() { ShowOnly("ImgIndepZUp"); }
void ShowIndepZDown() { ShowOnly("ImgIndepZDn"); }
void ShowIndepZOk() { ShowOnly("ImgIndepZOk"); }

}  // namespace tolvex
