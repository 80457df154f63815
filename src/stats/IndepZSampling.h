#pragma once
#include <functional>

namespace tolvex {

// One sample of the independent Z axis (time, direction, inputs, position,
// speeds) into the statistics, when sampling is on. Height control takes
// one on every pass of its waits. Until the statistics install their
// sample ring, nothing is recorded.
void RecordIndepZSample();
// An empty function puts the stand-in back.
void InstallIndepZSampler(std::function<void()> sampler);

}  // namespace tolvex
