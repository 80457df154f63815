#pragma once

class QWidget;

namespace tolvex {

// The picture buttons never take the focus, so a grid's cell editor stays
// open under a click on OK or Save and nothing commits what it holds. This
// does what the Enter key would: the text of the cell editor open in
// `inWindow`'s window goes into its cell (through the grid's own delegate,
// so a grid that acts on its Enter acts) and the editor closes. False when
// no editor was open.
bool CommitOpenEditor(QWidget* inWindow);

}  // namespace tolvex
