/*
 * Asks Linux for the program's folder, the memory and the disk space, each function by one
 * stateless system query whose failure comes back as an empty string or false.
 */
#include "platform/SystemInfo.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <climits>

namespace tolvex {

std::string ProgramFolder() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned count.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash + 1);
}

bool PhysicalMemory(uint64_t& totalBytes, uint64_t& availableBytes) {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return false;
    // The kernel counts memory in units of mem_unit bytes; a zero unit is taken as single bytes.
    const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    totalBytes = static_cast<uint64_t>(info.totalram) * unit;
    availableBytes = static_cast<uint64_t>(info.freeram + info.bufferram) * unit;
    return true;
}

bool FreeDiskSpace(const std::string& path, uint64_t& freeBytes) {
    struct statvfs st {};
    if (statvfs(path.c_str(), &st) != 0) return false;
    // Blocks count in f_frsize units: 1000 available blocks of 4096 bytes give 4,096,000.
    freeBytes = (st.f_flag & ST_RDONLY) ? 0 : static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    return true;
}

}  // namespace tolvex
