// Two round trips of the G-code settings file on every input.
// File -> record -> file: the input's bytes as the file; read, write, read
// must give equal records, and the writer must write valid UTF-8.
// Record -> file -> record: a record built from the input as the settings
// page takes it (words of every length up to past the page's cut, ASCII and
// characters of two to four bytes; multipliers as the page shows them) must
// come back from the file unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeCfgPage.h"
#include "platform/FileOps.h"
#include "platform/TextDecode.h"

namespace {

using namespace tolvex;

// The characters of the words: every printable ASCII character and the tab
// (kAscii of them), then characters of two, three and four bytes and the line
// breaks. The page refuses a word with an apostrophe or a line break; the
// record it keeps must still come back.
constexpr size_t kAscii = 96;
const std::string& Alphabet(size_t i) {
    static const std::vector<std::string> chars = [] {
        std::vector<std::string> v;
        for (char c = ' '; c <= '~'; ++c) v.emplace_back(1, c);
        v.emplace_back("\t");
        for (const char* m : {"ř", "Ž", "č", "ů", "µ", "ß", "€", "→", "\xF0\x9D\x84\x9E", "\xF0\x9F\x98\x80"})
            v.emplace_back(m);
        v.emplace_back("\r");
        v.emplace_back("\n");
        return v;
    }();
    return chars[i % chars.size()];
}

// The input read as a stream that starts over at its end, so that a short
// input still makes long words.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Next() { return size_ == 0 ? 0 : data_[at_++ % size_]; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// 0 .. 300 characters: every length up to the page's cut of 255 and past it.
std::string Word(Bytes& in) {
    const size_t length = (in.Next() | static_cast<size_t>(in.Next()) << 8) % 301;
    const uint8_t kind = in.Next();
    std::string w;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = in.Next();
        // Some words are ASCII only, some mostly multi-byte, the rest mixed.
        if (kind % 3 == 0) w += Alphabet(b % kAscii);
        else if (kind % 3 == 1) w += Alphabet(kAscii + b % 10);
        else w += Alphabet(b);
    }
    return w;
}

std::string Multiplier(Bytes& in) {
    uint8_t raw[8];
    for (uint8_t& b : raw) b = in.Next();
    double v = 0;
    std::memcpy(&v, raw, sizeof v);
    if (!std::isfinite(v)) v = 1;
    return GcfgNumberText(std::fabs(static_cast<long double>(v)));
}

void RecordToFileToRecord(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    GcodeCfg = RGcodeCfg{};
    GcodeCfgPage page;
    page.EditGCCoordMul = Multiplier(in);
    page.EditGCFeedMul = Multiplier(in);
    page.EditGCRpmMul = Multiplier(in);
    page.EditGCDwellMul = Multiplier(in);
    page.EditGCLaserOn = Word(in);
    page.EditGCLaserOff = Word(in);
    page.EditGCAirblowOn = Word(in);
    page.EditGCAirblowOff = Word(in);
    page.EditGCExt = Word(in);
    page.ChBoxGCCheckFirstMove = in.Next() & 1;
    EditToGcodeCfg(page);
    const RGcodeCfg taken = GcodeCfg;
    if (!SaveGcodeCfg()) fuzz::Fail("the settings file could not be written");
    GcodeCfg = RGcodeCfg{};
    if (!LoadGcodeCfg()) fuzz::Fail("the written settings file was not read");
    if (!(GcodeCfg == taken)) fuzz::Fail("record, file, record changed the settings");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ResetConfig();
    fuzz::WriteFuzzFile("Gcode.gcfg", std::string(reinterpret_cast<const char*>(data), size));
    // A damaged file keeps the values that read (the damaged ones take their
    // defaults) and is kept aside as a copy; the copies of earlier inputs go,
    // so that each input starts alike. What was taken must still make a file
    // the reader takes whole (below).
    const bool whole = LoadGcodeCfg();
    const bool keptAside = FileExists(fuzz::FuzzDir() + "Gcode.gcfg.damaged");
    RemoveFileIfPresent(fuzz::FuzzDir() + "Gcode.gcfg.damaged");
    if (!whole && !keptAside) fuzz::Fail("a damaged settings file was not kept aside");
    const RGcodeCfg first = GcodeCfg;
    if (!SaveGcodeCfg()) fuzz::Fail("the settings file could not be written");
    std::string written;
    if (ReadFileContent(fuzz::FuzzDir() + "Gcode.gcfg", written) != 0) fuzz::Fail("the written file is gone");
    if (!IsValidUtf8(written)) fuzz::Fail("the writer made invalid UTF-8");
    if (!LoadGcodeCfg()) fuzz::Fail("the written settings file was not read");
    if (!(GcodeCfg == first)) fuzz::Fail("read, write, read changed the settings");

    RecordToFileToRecord(data, size);
    return 0;
}
