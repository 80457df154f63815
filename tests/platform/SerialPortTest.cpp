/*
 * Runs a table of port settings through SerialControlFlags and checks the flags that come back.
 * Each row names bits that must be set and bits that must be clear; a bit in neither mask goes
 * unchecked, except for the data size, CLOCAL and CREAD.
 */
#include <gtest/gtest.h>

#include "platform/SerialPort.h"

namespace tolvex {
namespace {

TEST(SerialPort, ControlFlagsFollowParityStopAndDataBits) {
    struct Case {
        tcflag_t current;
        SerialSettings settings;
        tcflag_t set;
        tcflag_t clear;
    };
    const tcflag_t odd = PARENB | PARODD;
    const Case cases[] = {
        {odd | CSTOPB, {9600, 'n', 1, 8}, CS8, PARENB | PARODD | CSTOPB},
        {0, {9600, 'e', 2, 7}, PARENB | CSTOPB | CS7, PARODD | CMSPAR},
        {0, {9600, 'o', 1, 8}, PARENB | PARODD | CS8, CMSPAR},
        {0, {9600, 'm', 1, 8}, PARENB | PARODD | CMSPAR | CS8, 0},
        {0, {9600, 's', 1, 8}, PARENB | CMSPAR | CS8, PARODD},
        {odd, {9600, 'x', 1, 8}, odd | CS8, 0},  // an unknown parity keeps the port's
        {0, {9600, 'n', 1.5, 5}, CSTOPB | CS5, 0},
    };
    for (const Case& c : cases) {
        tcflag_t f = SerialControlFlags(c.current, c.settings);
        EXPECT_EQ(f & c.set, c.set) << c.settings.parity << c.settings.stopBits;
        EXPECT_EQ(f & c.clear, 0u) << c.settings.parity << c.settings.stopBits;
        // The size is a field of several bits, so it is compared whole: CS8 contains the bits of
        // CS7 and would pass the first check.
        EXPECT_EQ(f & CSIZE, c.set & CSIZE) << c.settings.dataBits;
        EXPECT_EQ(f & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    }
}

}  // namespace
}  // namespace tolvex
