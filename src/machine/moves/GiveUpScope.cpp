/*
 * Compares the give-up counter at construction and destruction, while a shared nesting count lets
 * the outermost scope alone clear the latch outside a job.
 */
#include "machine/moves/GiveUpScope.h"

#include "comm/link/LinkState.h"
#include "machine/moves/Overrides.h"

namespace tolvex {
namespace {

int openScopes = 0;

}  // namespace

GiveUpScope::GiveUpScope() : before_(GiveUpCount()), outermost_(openScopes == 0) { ++openScopes; }

GiveUpScope::~GiveUpScope() {
    --openScopes;
    if (outermost_ && !JobInProgress && GaveUp()) ClearGiveUp();
}

bool GiveUpScope::GaveUp() const { return GiveUpCount() != before_; }

}  // namespace tolvex
