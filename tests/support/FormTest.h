#pragma once
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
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

// The names of a form's controls that another control of the form carries in
// another letter case ("LabX and Labx"): the styling walk finds a control by
// its name in any case, so such a pair could be mistaken for each other.
inline std::vector<std::string> NamesDifferingOnlyInCase(const QWidget& form) {
    std::vector<std::string> clashes;
    std::map<QString, QString> seen;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        const QString exact = w->objectName();
        if (exact.isEmpty()) continue;
        const auto [it, fresh] = seen.emplace(exact.toLower(), exact);
        if (!fresh && it->second != exact) clashes.push_back(it->second.toStdString() + " and " + exact.toStdString());
    }
    return clashes;
}

}  // namespace tolvex::test
