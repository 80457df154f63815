#pragma once
#include <string>

namespace tolvex {

// The non-modal message and progress window shown around a load
// ("TMessageDialog"): its caption and its progress bar "PrBarLoad" (0..100).
// Setting the progress also lets the window's handlers run, which is how a
// long load keeps the window alive (Display::MessageWindow,
// Display::LoadProgress).
void SetLoadCaption(const std::string& caption);
void SetLoadProgress(int percent);

// Progress of one pass over `total` items: the bar moves at most about 100
// times (every max(total / 100, 100) items), counting down as the readers do.
class LoadProgress {
public:
    explicit LoadProgress(long long total);
    // Before each item. The bar moves where the count is a multiple of the
    // step; how far the next such count is, is counted down with it rather
    // than worked out by a division for each of millions of lines.
    void Step() {
        if (toReport_ == 0) {
            Report();
            toReport_ = step_;
        }
        --toReport_;
        --counter_;
    }

private:
    void Report();
    long long counter_;
    long long step_;
    long long toReport_;
};

}  // namespace tolvex
