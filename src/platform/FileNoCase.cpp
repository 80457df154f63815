/*
 * Resolves a path one component at a time, each looked up in the folder found so far, so that the
 * result carries the spelling on the disk. The first component without a match ends the search
 * with an empty string.
 */
#include "platform/FileNoCase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace tolvex {
namespace {

// Only ASCII letters are folded; the bytes of accented UTF-8 letters must match exactly.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The entry of `dir` named `name` in any case; the exact spelling first, then
// the first in sorted order so that the answer does not depend on the folder's order.
std::string MatchIn(const std::string& dir, const std::string& name) {
    std::error_code ec;
    const std::string base = dir.empty() ? "." : dir;
    if (fs::exists(fs::path(base) / name, ec)) return name;
    const std::string wanted = Upper(name);
    std::vector<std::string> found;
    // A folder that cannot be opened leaves the list empty and so counts as no match.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (Upper(entry) == wanted) found.push_back(entry);
    }
    if (found.empty()) return {};
    std::sort(found.begin(), found.end());
    return found.front();
}

}  // namespace

std::string FindPathNoCase(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty()) return {};
    const bool trailing = p.back() == '/';
    std::string result = p[0] == '/' ? "/" : "";
    size_t start = p[0] == '/' ? 1 : 0;
    while (start < p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        std::string real = part == ".." ? part : MatchIn(result, part);
        if (real.empty()) return {};
        result += real;
        // After a last part without a slash, start is one past the size and none is added; for
        // "a/" start equals the size, 2, and the slash stays.
        if (start <= p.size()) result += "/";
    }
    std::error_code ec;
    if (!fs::exists(result.empty() ? "." : result, ec)) return {};
    // A path such as "dir/." skips its last part and would end in a slash the caller did not
    // write; a lone "/" is kept.
    if (!trailing && result.size() > 1 && result.back() == '/') result.pop_back();
    if (trailing && (result.empty() || result.back() != '/')) result += "/";
    return result;
}

}  // namespace tolvex
