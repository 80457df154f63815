#include "comm/link/LinkFailure.h"

#include <array>
#include <string_view>

#include "base/MsgTable.h"
#include "comm/link/ComResult.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/LinkMessages.h"

namespace tolvex {

TLinkFailure LinkFailure;

void NoteLinkFailure(const std::string& command, uint8_t code, char unit, const std::string& port, int32_t baud,
                     int detailMsg) {
    LinkFailure = {true, command, code, unit, port, baud, detailMsg};
}

std::string LinkFailureText() {
    // Busy is no error code: the unit kept answering it past the wait's bound.
    std::string text = LinkFailure.code == ComBusy ? Msg(kMsgUnitKeptBusy) : CommErrorText(LinkFailure.code);
    if (LinkFailure.detailMsg > 0) text += " " + Msg(LinkFailure.detailMsg);
    return text;
}

bool CommandRepeatsHarmlessly(const std::string& command) {
    // The text after the address: settings that take a whole value, reads,
    // the motion sequence's open and close, the halt.
    static constexpr std::array<std::string_view, 24> kHarmless = {
        "V",  "B",  "T",  "SR", "SW", "P",  "?",   "@",   "VK", "VN", "VL", "XM",
        "XA", "O0", "I",  "#R", "ER", "EFR", "EUR", "TH", "TL", "TC", "MU", "MD"};
    const std::string_view text = command.size() > 1 ? std::string_view(command).substr(1) : std::string_view();
    if (text.empty()) return false;
    // "VK"/"VN" and the rest are whole keys; "V" and "B" take a number after them.
    for (std::string_view key : kHarmless) {
        if (text.substr(0, key.size()) != key) continue;
        if (key.size() > 1 || text.size() == 1) return true;
        const char next = text[1];
        if ((next >= '0' && next <= '9') || next == '-' || next == ',') return true;
    }
    return text == "H" || text == "D";
}

}  // namespace tolvex
