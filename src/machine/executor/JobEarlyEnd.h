#pragma once
#include <string>

namespace tolvex {

// A job that stopped before its end, whatever the cause (the operator's
// choice, a refusal, the link, a busy unit at the start). The unit may still
// run the blocks it holds: while it says its axes move they are halted
// ("H"), seen to stand (bounded) and what the halt held is dropped ("D"),
// before any output is switched off or the end is told. Then, unless the
// operator ended it, the system log ("Err:Job ended early at line ...") and
// the operator are told the line (its place in the run and its text; none
// before the first), the command it ended on and what the link did
// (LinkFailure), or, without a link failure, the last command written and
// the last answer, all as they stood when the job stopped. Axes that could
// not be seen to stand are told too ("Err:Job end, axes not seen to
// stand"), also to the operator who ended the job. The stop's own failures
// show no box of their own.
void EndJobEarly(int lineNumber, const std::string& lineText);

}  // namespace tolvex
