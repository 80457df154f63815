#pragma once

namespace tolvex {

// The links between the core's own floors that everything else leans on
// from its first line: the log reads its settings from Glob, ShowMsg reaches
// the message box, the operator seam logs the questions no form answers,
// the link's connect resets the machine core's output images, its loss
// forgets the homing, a final failure checks for a closed transport, and a
// reported one whether the main unit went silent.
// InstallProgramServices makes them first; a program that runs parts of the
// core without it (a test's main, a fuzz target, a benchmark) calls this.
void InstallCoreLinks();

}  // namespace tolvex
