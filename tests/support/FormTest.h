#pragma once
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "support/LogLines.h"

namespace tolvex::test {

// Runs `act` once the modal loop that follows has started (the operator's clicks).
inline void WhenModal(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

// Keeps the configuration record and the activity mode as they were around a
// test, and gives it an empty system log. The mode is idle, so the log does
// not echo its lines to the splash window.
class FormTestState {
public:
    FormTestState() : saved_(Glob), savedMode_(UiMode) {
        UiMode = 0;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
    }
    ~FormTestState() {
        Glob = saved_;
        UiMode = savedMode_;
    }

private:
    TGlob saved_;
    int savedMode_;
};

}  // namespace tolvex::test
