#include "platform/Folders.h"

#include <cerrno>
#include <filesystem>

namespace tolvex {

int CreateFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return ec.value() ? ec.value() : EIO;
    return std::filesystem::is_directory(path, ec) ? 0 : ENOTDIR;
}

}  // namespace tolvex
