#pragma once
#include <string>

namespace tolvex {

// Lines in a text file; 0 when it does not exist. A read failure is logged
// (code 5118), shown as message 324 with the file name, and gives 0. The
// program readers count with it for the view's path flags and the progress.
long long CountFileLines(const std::string& fileName);

}  // namespace tolvex
