/*
 * Turns a settings password into an Argon2 hash with libsodium, checks stored text for damage and
 * tests an entry against it. Hashing and comparing both upper-case the password first, so changing
 * one of them alone would shut out existing passwords. Each hash gets a random salt, so two hashes
 * of one password differ and must be compared through the verify call.
 */
#include "config/CfgPassword.h"

#include <sodium.h>

#include "base/TextHelpers.h"

namespace tolvex {
namespace {

bool SodiumReady() {
    // sodium_init gives 1 when it has already run, so just a negative result is a failure; the
    // outcome is kept.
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

int CfgPasswordDamage(const std::string& stored) {
    if (stored.empty()) return 543;
    if (IsCfgPasswordHash(stored)) {
        // A hash cut short still begins as one, and no password would ever
        // match it: the lock would stay shut for good. The writer's hashes
        // end with a salt of 16 bytes and a hash of 32, unpadded base64.
        if (!SodiumReady()) return 0;
        const size_t hashAt = stored.rfind('$');
        const size_t saltAt = hashAt == std::string::npos || hashAt == 0 ? std::string::npos : stored.rfind('$', hashAt - 1);
        const auto base64 = [&](size_t from, size_t length) {
            return stored.substr(from, length).find_first_not_of(
                       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") == std::string::npos;
        };
        // Base64 holds 6 bits a character: 16 bytes are 128 bits, so 22 characters, and 32 bytes
        // are 256 bits, so 43.
        const bool whole = saltAt != std::string::npos && hashAt - saltAt - 1 == 22 && stored.size() - hashAt - 1 == 43 &&
                           base64(saltAt + 1, 22) && base64(hashAt + 1, 43);
        if (!whole || crypto_pwhash_str_needs_rehash(stored.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                     crypto_pwhash_MEMLIMIT_INTERACTIVE) < 0)
            return 541;
        return 0;
    }
    // The unsigned type keeps UTF-8 bytes from 0x80 up from counting as control characters.
    for (const unsigned char c : stored)
        if (c < 0x20 || c == 0x7F) return 542;
    return 0;
}

std::string CfgPasswordForFile(const std::string& stored) {
    if (stored.empty() || IsCfgPasswordHash(stored) || CfgLockOpen(stored)) return stored;
    return HashCfgPassword(stored);
}

bool CfgLockOpen(const std::string& stored) { return UpperCaseStr(stored) == CfgLockSentinel; }

bool CfgPasswordMatches(const std::string& stored, const std::string& entered) {
    // Without this an empty entry would equal an empty stored value and open the lock.
    if (stored.empty()) return false;
    const std::string upper = UpperCaseStr(entered);
    if (!IsCfgPasswordHash(stored)) return UpperCaseStr(stored) == upper;
    if (!SodiumReady()) return false;
    return crypto_pwhash_str_verify(stored.c_str(), upper.data(), upper.size()) == 0;
}

}  // namespace tolvex
