#include "config/CfgPassword.h"

#include <sodium.h>

#include "base/TextHelpers.h"

namespace tolvex {
namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

std::string HashCfgPassword(const std::string& clear) {
    if (!SodiumReady()) return {};
    const std::string upper = UpperCaseStr(clear);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, upper.data(), upper.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

bool IsCfgPasswordHash(const std::string& stored) { return stored.rfind("$argon2", 0) == 0; }

std::string CfgPasswordForFile(const std::string& stored) {
    if (stored.empty() || IsCfgPasswordHash(stored) || CfgLockOpen(stored)) return stored;
    return HashCfgPassword(stored);
}

bool CfgLockOpen(const std::string& stored) { return UpperCaseStr(stored) == CfgLockSentinel; }

bool CfgPasswordMatches(const std::string& stored, const std::string& entered) {
    if (stored.empty()) return false;
    const std::string upper = UpperCaseStr(entered);
    if (!IsCfgPasswordHash(stored)) return UpperCaseStr(stored) == upper;
    if (!SodiumReady()) return false;
    return crypto_pwhash_str_verify(stored.c_str(), upper.data(), upper.size()) == 0;
}

}  // namespace tolvex
