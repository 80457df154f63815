/*
 * Lists a folder's regular files by name, with filesystem errors kept in error codes rather than
 * thrown.
 */
#include "platform/FolderList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tolvex {

std::vector<std::string> ListFolderFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, which ends the loop: an entry whose type cannot be read is only
        // skipped.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tolvex
