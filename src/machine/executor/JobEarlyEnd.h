#pragma once
#include <string>

namespace tolvex {

// A job that stopped before its end without the operator's choice: the
// system log ("Err:Job ended early at line ...") and the operator are told
// the line (its place in the run and its text), the command it ended on and
// what the link did (LinkFailure), or, without a link failure, the last
// command written and the last answer. Nothing when the operator ended it.
void ReportJobEndedEarly(int lineNumber, const std::string& lineText);

}  // namespace tolvex
