/*
 * Creates folders and tells the current one, turning filesystem errors into return values instead
 * of exceptions.
 */
#include "platform/Folders.h"

#include <cerrno>
#include <filesystem>

namespace tolvex {

int CreateFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return ec.value() ? ec.value() : EIO;
    // A path that is no folder at the end, or cannot be looked up, gives ENOTDIR.
    return std::filesystem::is_directory(path, ec) ? 0 : ENOTDIR;
}

std::string CurrentFolder() {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string() : here.string();
}

}  // namespace tolvex
