#include "platform/TextDecode.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace tolvex {

bool IsValidUtf8(const std::string& bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string DecodeTextFile(const std::string& bytes) {
    return IsValidUtf8(bytes) ? bytes : DecodeWindows1250(bytes);
}

std::string DecodeWindows1250(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
    // A byte of the code page takes at most three bytes in UTF-8, and only
    // bytes from 0x80 up take more than one: the text is sized once, and
    // only what is written is touched.
    size_t high = 0;
    for (char c : bytes) high += static_cast<unsigned char>(c) >= 0x80;
    std::string out;
    out.reserve(bytes.size() + 2 * high);
    char chunk[65536];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* dst = chunk;
        size_t outLeft = sizeof chunk;
        const bool done = iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1);
        const int error = errno;
        out.append(chunk, static_cast<size_t>(dst - chunk));
        if (done) break;
        if (error == E2BIG) continue;
        if (error != EILSEQ && error != EINVAL) break;
        // The few bytes the code page leaves undefined become "?".
        ++in, --inLeft;
        out += '?';
    }
    iconv_close(cd);
    return out;
}

}  // namespace tolvex
