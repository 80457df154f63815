#pragma once

namespace tolvex {

// The main window's tool-magazine menu: under the service key and the
// machine lock, between PLC events 199 and 200, the machine buttons and
// menus off and the state line's tool-manager tag shown while the tool
// manager is open.
void ToolMagMenuClick();

}  // namespace tolvex
