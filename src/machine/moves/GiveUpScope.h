#pragma once
#include <cstdint>

namespace tolvex {

// The give-ups that come while an operation of the operator's runs (a
// point or jog move, a service move, a drilling cycle, a probing, the
// independent Z unit's jog, the idle pass's reads) are that operation's to
// settle: once it has stopped its axes, switched off what it switched on and
// read back where they stand, it ends, and the latch (GiveUpLatched) goes
// with it. Only the outermost such operation, outside a job, settles them:
// a move inside a drilling cycle or a probing cycle leaves them to the
// cycle, which stops on them, and a job settles its own at its end (RunJob).
// A give-up latched before it began is no give-up of its, and stays.
class GiveUpScope {
public:
    GiveUpScope();
    ~GiveUpScope();
    GiveUpScope(const GiveUpScope&) = delete;
    GiveUpScope& operator=(const GiveUpScope&) = delete;

    // A give-up came since the scope began.
    bool GaveUp() const;

private:
    const uint32_t before_;
    bool outermost_;
};

}  // namespace tolvex
