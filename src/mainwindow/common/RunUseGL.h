#pragma once

namespace tolvex {

// The run's copy of UseGL: the start-up starts the view, or not, with it for
// the whole run, and the shut-down closes what it started.
extern bool RunUseGL;

}  // namespace tolvex
