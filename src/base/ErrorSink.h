#pragma once
#include <string>

namespace tolvex {

// Where numbered errors go: the statistics' error ring. The log hands every
// error with a code above 0 here before anything else. Until the statistics
// install their own, errors are only logged.
class ErrorSink {
public:
    virtual ~ErrorSink() = default;
    virtual void AddErrorToStats(int code, const std::string& text) = 0;
};

// nullptr puts back the default, which keeps nothing.
void InstallErrorSink(ErrorSink* sink);
ErrorSink& StatsErrors();

}  // namespace tolvex
