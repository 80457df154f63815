#pragma once

namespace tolvex {

// The message-table entries that tell why a job ended early.
constexpr int kMsgJobEndedEarly = 412;      // "Obrábění skončilo předčasně, řádek"
constexpr int kMsgJobEndCommand = 413;      // "Příkaz:"
constexpr int kMsgBlockFateUnknown = 414;   // the unit could not tell whether it ran the block
constexpr int kMsgUnitKeptBusy = 415;       // the unit kept answering busy
constexpr int kMsgBlockOffPath = 416;       // the unit stands off the block's path
constexpr int kMsgJobEndLastAnswer = 417;   // "Poslední odpověď:"

}  // namespace tolvex
