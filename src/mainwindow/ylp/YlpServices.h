#pragma once
#include <functional>

namespace tolvex {

// What the YLP screen reaches above its own area, installed by the wiring.
struct TYlpServices {
    // Diagnostics: the configuration dialog on its communication page, modal.
    std::function<void()> Diagnostics;
};
// Empty members log their stand-in.
void InstallYlpServices(TYlpServices services);
const TYlpServices& YlpServices();

}  // namespace tolvex
