/*
 * Keeps one replaceable player in a function-local static, built at first use, and hands it the
 * touch's file.
 */
#include "probe/ProbeSound.h"

#include <utility>

namespace tolvex {
namespace {

ProbeSoundPlayer& Player() {
    static ProbeSoundPlayer player;
    return player;
}

}  // namespace

void InstallProbeSound(ProbeSoundPlayer player) { Player() = std::move(player); }

void PlayProbeSound() {
    if (Player()) Player()("probe.wav");
}

}  // namespace tolvex
