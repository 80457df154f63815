#include "platform/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/TextDecode.h"
#include "platform/TextFiles.h"

namespace tolvex {

int ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::string data;
    if (int err = ReadFileContent(path, data)) return err;
    data = DecodeTextFile(data);
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        size_t len = end - start;
        if (len > 0 && data[start + len - 1] == '\r') --len;
        lines.push_back(data.substr(start, len));
        start = end + 1;
    }
    return 0;
}

int WriteFileViaTemp(const std::string& path, const std::string& content) {
    return ReplaceFileContent(path, content, true);
}

int AppendText(const std::string& path, const std::string& content) { return AppendFileContent(path, content, true); }

int KeepBackup(const std::string& path, const std::string& backup) {
    if (!PathExists(path)) return 0;
    std::string data;
    if (int err = ReadFileContent(path, data)) return err;
    ::chmod(backup.c_str(), 0644);
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return errno;
    return WriteFileViaTemp(backup, data);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string ErrorText(int error) {
    char buf[256];
    const char* text = strerror_r(error, buf, sizeof buf);
    return text ? text : "error " + std::to_string(error);
}

}  // namespace tolvex
