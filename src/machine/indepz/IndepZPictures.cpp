/*
 * Each public call hands its picture to one helper that rewrites all three, so no record of the
 * previous picture is needed.
 */
#include "machine/indepz/IndepZPictures.h"

#include <string>

#include "base/AppState.h"
#include "base/Operator.h"

namespace tolvex {
namespace {

void ShowOnly(Display shown) {
    // Outside the configuration dialog the request is dropped, not kept for later.
    if (UiMode != UiConfigDialog) return;
    for (Display picture : {Display::IndepZUpPicture, Display::IndepZDownPicture, Display::IndepZOkPicture})
        Op().Show(picture, picture == shown ? "1" : "");
}

}  // namespace

void ShowIndepZUp() { ShowOnly(Display::IndepZUpPicture); }
void ShowIndepZDown() { ShowOnly(Display::IndepZDownPicture); }
void ShowIndepZOk() { ShowOnly(Display::IndepZOkPicture); }

}  // namespace tolvex
