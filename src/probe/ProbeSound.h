#pragma once
#include <functional>
#include <string>

namespace tolvex {

// The touch's sound ("probe.wav", played without waiting). The project links
// no sound library: until a player is installed a touch is silent.
using ProbeSoundPlayer = std::function<void(const std::string& file)>;
// Empty: silence.
void InstallProbeSound(ProbeSoundPlayer player);
void PlayProbeSound();

}  // namespace tolvex
