/*
 * Keeps the current error sink in a file-local seam that stores a bare pointer, so an installed
 * sink must outlive its use.
 */
#include "base/ErrorSink.h"

#include "base/InterfaceSeam.h"

namespace tolvex {
namespace {

class NoErrorSink final : public ErrorSink {
public:
    void AddErrorToStats(int, const std::string&) override {}
};

InterfaceSeam<ErrorSink, NoErrorSink> seam;

}  // namespace

void InstallErrorSink(ErrorSink* sink) { seam.Install(sink); }

ErrorSink& StatsErrors() { return seam.Get(); }

}  // namespace tolvex
