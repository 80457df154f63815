#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The folder of the running program file, with a trailing "/"; empty when
// the system cannot tell.
std::string ProgramFolder();

// Total and available physical memory in bytes; false when unknown.
bool PhysicalMemory(uint64_t& totalBytes, uint64_t& availableBytes);

// Free space for an unprivileged writer on the file system that holds
// `path`, in bytes. A read-only file system has none. False when the file
// system cannot be asked.
bool FreeDiskSpace(const std::string& path, uint64_t& freeBytes);

}  // namespace tolvex
