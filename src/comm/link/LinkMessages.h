#pragma once

namespace tolvex {

// The message-table entries that tell why a job ended early.
constexpr int kMsgJobEndedEarly = 423;      // "Obrábění skončilo předčasně, řádek"
constexpr int kMsgJobEndCommand = 424;      // "Příkaz:"
constexpr int kMsgBlockFateUnknown = 425;   // the unit could not tell whether it ran the block
constexpr int kMsgUnitKeptBusy = 426;       // the unit kept answering busy
constexpr int kMsgBlockOffPath = 427;       // the unit stands off the block's path
constexpr int kMsgJobEndLastAnswer = 428;   // "Poslední odpověď:"
constexpr int kMsgAxesNotSeenStanding = 447;  // the axes of a job that ended early were not seen to stand

}  // namespace tolvex
