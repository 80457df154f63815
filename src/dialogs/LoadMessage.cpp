/*
 * Drives the load window's caption and bar, and works out when a counted pass reports.
 */
#include "dialogs/LoadMessage.h"

#include "base/Operator.h"

namespace tolvex {

void SetLoadCaption(const std::string& caption) { Op().Show(Display::MessageWindow, caption); }

void SetLoadProgress(int percent) {
    Op().Show(Display::LoadProgress, std::to_string(percent));
    ProcessMessages();
}

// 25050 items give step 250 and a first wait of 50, so the bar starts at count 25000 with 0
// percent. step_ must stay declared before toReport_, which is computed from it.
LoadProgress::LoadProgress(long long total)
    : counter_(total), step_(total / 100 < 100 ? 100 : total / 100), toReport_((total % step_ + step_) % step_) {}

void LoadProgress::Report() { SetLoadProgress(static_cast<int>(100 - counter_ / step_)); }

}  // namespace tolvex
