#include "dialogs/MsgStack.h"

namespace tolvex {

bool TMsgStack::Push(const RMsgHist& message, RMsgHist* dropped) {
    bool roomLeft = top_ < kCapacity;
    if (!roomLeft) {
        if (dropped) *dropped = entries_[0];
        for (int i = 1; i < kCapacity; ++i) entries_[i - 1] = std::move(entries_[i]);
        --top_;
    }
    entries_[static_cast<size_t>(top_++)] = message;
    return roomLeft;
}

RMsgHist TMsgStack::Pop() {
    if (top_ <= 0) return {};
    return std::move(entries_[static_cast<size_t>(--top_)]);
}

const RMsgHist& TMsgStack::Shown() const {
    static const RMsgHist none;
    return top_ > 0 ? entries_[static_cast<size_t>(top_ - 1)] : none;
}

namespace {

// Bytes of the UTF-8 character that starts with `lead` (1 for stray bytes).
size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string PrepareMsgText(const std::string& text) {
    constexpr int kRun = 35;
    std::string out;
    out.reserve(text.size() + text.size() / kRun * 2);
    // Characters since the last blank or line break: the label wraps only at
    // blanks, so a run that reaches kRun is broken here wherever it stands. A
    // count laid out in fixed windows let a run that began after a blank
    // late in one window go on through the next (a quoted value of 60
    // characters ran past the box's edge).
    int count = 0;
    // A run without blanks that is a path breaks after its last folder
    // separator, so that the file's name stays whole on the next line.
    size_t afterSeparator = std::string::npos;
    int charsAfterSeparator = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = CharLength(static_cast<unsigned char>(text[i]));
        if (i + len > text.size()) len = text.size() - i;
        out.append(text, i, len);
        const char c = text[i];
        i += len;
        if (c == '\r' || c == '\n' || c == ' ') {
            count = 0;
            afterSeparator = std::string::npos;
            continue;
        }
        ++charsAfterSeparator;
        if (c == '/' || c == '\\') {
            afterSeparator = out.size();
            charsAfterSeparator = 0;
        }
        if (++count >= kRun) {
            if (afterSeparator != std::string::npos && afterSeparator < out.size()) {
                out.insert(afterSeparator, "\r\n");
                count = charsAfterSeparator;
            } else {
                out += "\r\n";
                count = 0;
            }
            afterSeparator = std::string::npos;
        }
    }
    return out;
}

}  // namespace tolvex
