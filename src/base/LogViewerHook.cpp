#include "base/LogViewerHook.h"

namespace tolvex {
namespace {

class HiddenViewer final : public LogViewer {
public:
    bool Visible() const override { return false; }
    bool ViewButtonDown(int) const override { return false; }
    void FillLogView(int) override {}
};

HiddenViewer hidden;
LogViewer* installed = &hidden;

}  // namespace

void InstallLogViewer(LogViewer* viewer) { installed = viewer ? viewer : &hidden; }

LogViewer& LogView() { return *installed; }

}  // namespace tolvex
