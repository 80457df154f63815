/*
 * Gives the log the installed viewer or a hidden one, whose false from Visible makes
 * TLog::RefreshViewer return before it fills any view.
 */
#include "base/LogViewerHook.h"

#include "base/InterfaceSeam.h"

namespace tolvex {
namespace {

class HiddenViewer final : public LogViewer {
public:
    bool Visible() const override { return false; }
    bool ViewButtonDown(int) const override { return false; }
    void FillLogView(int) override {}
};

InterfaceSeam<LogViewer, HiddenViewer> seam;

}  // namespace

void InstallLogViewer(LogViewer* viewer) { seam.Install(viewer); }

LogViewer& LogView() { return seam.Get(); }

}  // namespace tolvex
