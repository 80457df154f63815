#pragma once

namespace tolvex {

class Operator;

// The one place that plugs the program's services into their seams. main()
// calls it once, before the forms are made; a headless run (a test, a tool)
// calls it with its own operator. No form installs a service: what a form
// offers reaches the core through the operator (questions and displays).
void InstallProgramServices(Operator& op);

// Every seam back to its default, as before InstallProgramServices.
void ResetProgramServices();

}  // namespace tolvex
