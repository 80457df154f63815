// Loads one job file of any format the program reads, chosen by its extension
// as the main window chooses (drawings: .ydf, .plt, .drl; programs through the
// program-file reader: the extensions of the G-code settings' mask, here
// widened to "*.nc;*.ngc;*.gcode;*.tap;*.cnc;*.ncp", FC16 when --fc16 stands
// for the open dialog's FC16 file type), and prints the result, the messages
// the load showed, the line or entity counts and the extents. Plots are read
// at 40 plotter steps per mm. Without a file it loads two generated programs
// of 1,000,000 lines: one pocket written absolutely and incrementally
// (G91, arc centres relative to each arc's start). Exits 1
// when a load failed, 2 when a file is not a job file.
//   job_load [--fc16] [FILE]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/CoreLinks.h"
#include "GcodeSample.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "job/readers/DrawingFormats.h"
#include "job/geometry/DrawingLists.h"
#include "job/readers/DrillReader.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReader.h"
#include "config/records/HpglImportSettings.h"
#include "job/readers/HpglReader.h"
#include "job/text/InternalFont.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "job/program/ProgramExtents.h"
#include "job/readers/ProgramFileLoad.h"
#include "job/readers/YdfReader.h"
#include "platform/FileOps.h"

using namespace tolvex;

namespace {

// Prints every message the load shows and answers it with OK.
class PrintingOperator final : public Operator {
public:
    Answer Ask(const Question& q) override {
        std::printf("shown (%s): %s\n", q.dialog.c_str(), q.text.c_str());
        return {1, {}};
    }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
};

void PrintExtents(const AxisPos4& mn, const AxisPos4& mx, bool withZ) {
    if (mn.X > mx.X) {
        std::printf("extents: none\n");
    } else if (withZ) {
        std::printf("extents X %.3Lf..%.3Lf Y %.3Lf..%.3Lf Z %.3Lf..%.3Lf\n", mn.X, mx.X, mn.Y, mx.Y, mn.Z, mx.Z);
    } else {
        std::printf("extents X %.3Lf..%.3Lf Y %.3Lf..%.3Lf\n", mn.X, mx.X, mn.Y, mx.Y);
    }
}

void PrintDrawing() {
    struct Counts {
        int polylines = 0, segments = 0, points = 0, other = 0;
    };
    std::map<int, Counts> layers;
    long total = 0;
    for (EntityRecord* r = DrawingList.Head; r; r = r->Next, ++total) {
        Counts& c = layers[r->Layer];
        if (r->Kind == EkPoint) {
            ++c.points;
        } else if (r->Kind == EkPline) {
            ++c.polylines;
            c.segments += static_cast<PlineEntity*>(r)->SegmentCount();
        } else {
            ++c.other;
        }
    }
    std::printf("%ld entities\n", total);
    for (const auto& [layer, c] : layers)
        std::printf("layer %d: %d polylines (%d segments), %d points, %d others\n", layer, c.polylines, c.segments,
                    c.points, c.other);
}

const char* ReaderName(ProgramReader reader) {
    switch (reader) {
        case ProgramReader::Gcode: return "G-code";
        case ProgramReader::Fc16: return "FC16";
        case ProgramReader::Ncp: return "NCP";
        default: return "none";
    }
}

// False in `taken` when no reader takes the file.
bool LoadProgram(const std::string& file, bool fc16, bool& taken) {
    const ProgramReadResult result = ReadProgramFile(file, fc16);
    taken = result.Reader != ProgramReader::None;
    if (!taken) return false;
    std::printf("reader: %s\nload: %s\n", ReaderName(result.Reader),
                result.Load.Loaded ? "complete" : ("stopped at tool " + std::to_string(result.Load.Tool)).c_str());
    std::printf("%zu NC lines\n", NcLineList.Count());
    AxisPos4 mn, mx;
    if (ComputeProgramExtents(false, mn, mx))
        PrintExtents(mn, mx, true);
    else
        std::printf("extents: none\n");
    return result.Load.Loaded;
}

bool LoadDrawing(DrawingFormat format, const std::string& file) {
    AxisPos4 mn, mx;
    bool ok = false;
    if (format == DrawingFormat::Ydf) ok = LoadYDF(file, mn, mx);
    if (format == DrawingFormat::Hpgl) ok = LoadHPGL(file, mn, mx);
    if (format == DrawingFormat::Drill) ok = LoadDRL(file, mn, mx);
    std::printf("load: %s\n", ok ? "complete" : "failed");
    PrintDrawing();
    PrintExtents(mn, mx, false);
    FreeJobLists();
    return ok;
}

// Loads one job file and prints what it holds; 0 when loaded, 1 when the
// load failed, 2 when no reader takes the file.
int LoadJob(const std::string& file, bool fc16) {
    std::printf("%s\n", file.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = false;
    bool taken = true;
    {
        PlineAreaScope area;
        const DrawingFormat format = DrawingFormatOf(file);
        if (format != DrawingFormat::None)
            ok = LoadDrawing(format, file);
        else
            ok = LoadProgram(file, fc16, taken);
    }
    FreeJobLists();
    if (!taken) {
        std::printf("%s: not a job file the program reads\n", file.c_str());
        return 2;
    }
    std::printf("%.1f ms\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool fc16 = argc >= 2 && std::string(argv[1]) == "--fc16";
    if (argc > 2 + (fc16 ? 1 : 0)) {
        std::fprintf(stderr, "usage: job_load [--fc16] [FILE]\n");
        return 2;
    }
    PrintingOperator op;
    OperatorScope scope(op);
    // The G-code settings of a folder of our own, with the common program
    // extensions in the mask.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tolvex-job-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    InstallCoreLinks();
    Glob.ProgDir = dir.string() + "/";
    Glob.ImedSysLogSave = Glob.ImedSysLogFlush = 0;
    Glob.ChamferPass = 1;
    GcodeCfg.Extenze = "*.nc;*.ngc;*.gcode;*.tap;*.cnc;*.ncp";
    SaveGcodeCfg();
    HpglImportSettings.InHpglX = HpglImportSettings.InHpglY = 40;
    InstallInternalFont();

    std::vector<std::string> files;
    if (argc > 1 + (fc16 ? 1 : 0)) {
        files.push_back(argv[argc - 1]);
    } else {
        files = {Glob.ProgDir + "pocket.nc", Glob.ProgDir + "pocket_incremental.nc"};
        ReplaceFileContent(files[0], bench::SampleProgram(1000000 - 4), false);
        ReplaceFileContent(files[1], bench::IncrementalSampleProgram(1000000 - 4), false);
    }
    int worst = 0;
    for (const std::string& file : files) worst = std::max(worst, LoadJob(file, fc16));
    std::filesystem::remove_all(dir);
    return worst;
}
