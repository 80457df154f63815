#include "platform/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/TextDecode.h"
#include "platform/TextFiles.h"

namespace tolvex {
namespace {

int WriteAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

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
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = WriteAll(fd, content);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(temp.c_str());
    return err;
}

int AppendText(const std::string& path, const std::string& content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int err = WriteAll(fd, content);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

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
