#pragma once

namespace tolvex {

// The configuration dialog's pictures of where the head is going, while the
// dialog is the activity (UiConfigDialog): exactly one of ImgIndepZUp,
// ImgIndepZDn and ImgIndepZOk is shown ("1"), the other two hidden ("").
void ShowIndepZUp();
void ShowIndepZDown();
void ShowIndepZOk();

}  // namespace tolvex
