#pragma once
#include <cstdint>

namespace tolvex {

// What a send gives back: 0 accepted, 1 busy, 2..7 the unit's error status,
// then the link's own failures.
enum ComResult : uint8_t {
    ComAccepted = 0,
    ComBusy = 1,
    ComUnreadable = 16,  // the answer's status is no hex digit
    ComNoAnswer = 17,    // no answer, the link not open, or a send refused while another waits
    ComBadChecksum = 18,
};

}  // namespace tolvex
