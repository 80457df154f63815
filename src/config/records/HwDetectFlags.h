#pragma once
#include <cstdint>

namespace tolvex {

// Which unit models and accessories the start-up detection and the hot-plug
// watch look for.
struct THwDetectFlags {
    uint8_t DetectYKC21 = 0;
    uint8_t DetectYKC23 = 0;
    uint8_t DetectYKC24 = 0;
    uint8_t DetectYKC27 = 0;
    uint8_t DetectYKC31 = 0;
    uint8_t DetectYKC33 = 0;
    uint8_t DetectYKC34 = 0;
    uint8_t DetectYKC34M18 = 0;
    uint8_t DetectYKC34M30 = 0;
    uint8_t DetectYKC41 = 0;
    uint8_t DetectYKC43 = 0;
    uint8_t DetectYKC171 = 0;
    uint8_t DetectYKC181 = 0;
    uint8_t DetectYKC191 = 0;
    uint8_t DetectYSN2 = 0;
    uint8_t DetectYSN4 = 0;
    uint8_t DetectProbe = 0;
    uint8_t DetectStartStop = 0;
    uint64_t StartStopMissingSince = 0;  // ms of the clock; 0 = not being timed
};

extern THwDetectFlags HwDetectFlags;

}  // namespace tolvex
