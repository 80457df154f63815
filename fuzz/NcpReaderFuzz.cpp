// Any NCP program must translate line by line and give a preview: no crash,
// no line that is empty or longer than a program line may be. Input: one
// byte for the vector filter, then the program's lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/Glob.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Geometry4.h"
#include "job/program/LoadedProgramView.h"
#include "job/program/NcLines.h"
#include "job/program/NcProgram.h"
#include "job/readers/NcpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvex;
    if (size == 0) return 0;
    Glob.InputFiltr = data[0] / 100.0L;
    ActivePlane = 1;
    NcLineList.Clear();
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    NcpReaderState st;
    for (size_t b = 0; b <= input.size();) {
        size_t e = input.find('\n', b);
        if (e == std::string_view::npos) e = input.size();
        TranslateNcpLine(input.substr(b, e - b), st);
        b = e + 1;
    }
    for (std::string_view line : NcLineList)
        if (line.empty() || line.size() > NcLineMaxLength) __builtin_trap();
    ShowLoadedProgram();
    NcLineList.Clear();
    FreeJobLists();
    return 0;
}
