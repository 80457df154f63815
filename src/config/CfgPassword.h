#pragma once
#include <string>

namespace tolvex {

// The settings-lock password (Glob.CfgHeslo) is kept as a password hash, so
// the configuration file never holds it in clear. The sentinel "DUSK" (any
// case) stays in clear: it means the lock opens without a password. An empty
// value means that no password opens the lock; the shipped Default.cfg holds
// the machine builder's password.

constexpr const char* CfgLockSentinel = "DUSK";

// The hash of a password (upper-cased first, as the lock compares upper case);
// empty when hashing failed.
std::string HashCfgPassword(const std::string& clear);
bool IsCfgPasswordHash(const std::string& stored);

// Why a value of the file's key is none the writer writes, as the message
// that says it: 541 a hash that does not read as one (cut short), 542 a
// password with bytes that are no text, 543 an empty value (the writer
// leaves the key out when there is no password); 0 for a value that reads.
int CfgPasswordDamage(const std::string& stored);

// What the configuration file keeps for a stored value: a hash stays, "DUSK"
// and the empty value stay, a clear password from an older file is hashed.
std::string CfgPasswordForFile(const std::string& stored);

// The lock opens without a password.
bool CfgLockOpen(const std::string& stored);
// The entered password (upper-cased) opens the lock.
bool CfgPasswordMatches(const std::string& stored, const std::string& entered);

}  // namespace tolvex
