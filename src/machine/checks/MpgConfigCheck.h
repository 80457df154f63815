#pragma once

namespace tolvex {

// The hand-wheel settings the main unit keeps in its EEPROM are compared
// with the configuration and rewritten where they differ; after a rewrite the
// unit is restarted and its position, checksum mode, interrupt masks, speed
// mode and outputs are restored. Nothing without an open link.
void CheckMpgConfig();

}  // namespace tolvex
