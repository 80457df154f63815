/*
 * Works on file names as plain text, without touching the disk.
 */
#include "base/FileNames.h"

#include "base/TextHelpers.h"

namespace tolvex {

std::string SaveFileName(const std::string& chosen, const std::string& extension) {
    const size_t slash = chosen.find_last_of('/');
    const size_t dot = chosen.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "/a.b/part" still gets the extension. An
    // accepted name keeps its own case.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return chosen + extension;
    return LowerCaseStr(chosen.substr(dot)) == extension ? chosen : std::string();
}

std::string FileNameOnly(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace tolvex
