#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The output retry dialog "TOutRetryDialog", asked after a failed PLC event
// around an output. The question carries the cause (LabOutIntrCause) as its
// text, the heading (LbOutIntr) as its first item, and buttons 1 when the
// Ignore button (SbtnOutIgnore) is enabled, 0 when not.
enum class OutRetryChoice : uint8_t { End = 0, Ignore = 1, Retry = 2 };
constexpr const char* OutRetryDialogName = "TOutRetryDialog";

// The operator's choice; any answer the dialog does not offer counts as End,
// and so does a question that no form answers.
OutRetryChoice AskOutRetry(const std::string& heading, const std::string& cause, bool ignoreEnabled);

}  // namespace tolvex
