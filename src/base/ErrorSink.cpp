#include "base/ErrorSink.h"

namespace tolvex {
namespace {

class NoErrorSink final : public ErrorSink {
public:
    void AddErrorToStats(int, const std::string&) override {}
};

NoErrorSink noSink;
ErrorSink* installed = &noSink;

}  // namespace

void InstallErrorSink(ErrorSink* sink) { installed = sink ? sink : &noSink; }

ErrorSink& StatsErrors() { return *installed; }

}  // namespace tolvex
