#include "stats/IndepZSampling.h"

#include <utility>

namespace tolvex {
namespace {

std::function<void()>& Sampler() {
    static std::function<void()> sampler;
    return sampler;
}

}  // namespace

void RecordIndepZSample() {
    if (Sampler()) Sampler()();
}

void InstallIndepZSampler(std::function<void()> sampler) { Sampler() = std::move(sampler); }

}  // namespace tolvex
