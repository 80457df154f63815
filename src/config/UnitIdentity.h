#pragma once

namespace tolvex {

// The connected main unit belongs to this configuration (the start-up's
// identity check accepted it); the configuration writer then stores its
// identity and version as the configuration's own. Set by the link's
// identity check, cleared with the run state.
extern bool IpolIdOk;

}  // namespace tolvex
