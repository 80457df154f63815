#pragma once

namespace tolvex {

// What the log needs of the log viewer (TErrLogDialog): whether it is on the
// screen, which of its four view buttons are down, and refilling it from a
// ring. Rings: 0 system, 1 errors, 2 communication, 3 PLC. The viewer form
// installs itself; until then the log sees a hidden viewer.
class LogViewer {
public:
    virtual ~LogViewer() = default;
    virtual bool Visible() const = 0;
    virtual bool ViewButtonDown(int ring) const = 0;
    virtual void FillLogView(int ring) = 0;
};

// nullptr puts back the hidden viewer.
void InstallLogViewer(LogViewer* viewer);
LogViewer& LogView();

}  // namespace tolvex
