#include "cam/CamFileSections.h"

#include <vector>

#include "base/Log.h"
#include "cam/CamOps.h"
#include "cam/CamOpsSection.h"
#include "cam/MillSetFile.h"
#include "cam/files/SectionLines.h"
#include "cam/files/ToolDataSections.h"
#include "cam/ToolsSection.h"
#include "platform/FileOps.h"

namespace tolvex {

namespace {
CamFileSections standIn;
CamFileSections* installed = nullptr;

// Missing is kept apart from Failed because ReadLinesOf logs a failed read itself but leaves a
// missing file to the caller, whose message names the section.
enum class FileRead { Ok, Missing, Failed };

// Each reader opens the file anew, as its section may be read alone.
FileRead ReadLinesOf(const std::string& fileName, const char* section, bool upper, std::vector<std::string>& lines) {
    if (!FileExists(fileName)) return FileRead::Missing;
    if (int error = ReadFileSection(fileName, section, upper, lines); error != 0) {
        Log.AddSysLog("Err:read CAM section (" + fileName + ") FAILED ErCode:" + SystemErrorText(error));
        return FileRead::Failed;
    }
    return FileRead::Ok;
}

}  // namespace

void CamFileSections::InitOps() {
    Log.AddSysLog("Sys:Init CamOps");
    // Replacing the whole table also zeroes OpStatus, OpMID and OpDepth, whereas the CAM area's
    // InitOps keeps the first two and sets the depth to -1.
    TOpList = CamOpTable{};
}

// The qualifier is needed: a plain InitOps() here would find this member and call itself without
// end. The same holds for LoadMillSet below.
void CamAreaSections::InitOps() { tolvex::InitOps(); }

bool CamAreaSections::SaveMillSet(const std::string& fileName, std::string& out) {
    Log.AddSysLog("Sys:Set Save=" + fileName);
    WriteToolsSection(out);
    return true;
}

bool CamAreaSections::SaveCamOps(const std::string& fileName, std::string& out) {
    Log.AddSysLog("Sys:Save Ops Start (" + fileName + ")");
    WriteCamOpsSection(out);
    Log.AddSysLog("Sys:Save Ops End");
    return true;
}

bool CamAreaSections::SaveToolTech(const std::string& fileName, std::string& out) {
    Log.AddSysLog("Sys:Save Tool tech Start (" + fileName + ", Tnum:-1)");
    WriteTechSection(out);
    Log.AddSysLog("Sys:Save Tool tech End");
    return true;
}

bool CamAreaSections::SaveToolPlunges(const std::string& fileName, std::string& out) {
    Log.AddSysLog("Sys:Save Tool plunges Start (" + fileName + ", Tnum:-1)");
    WritePlungesSection(out);
    Log.AddSysLog("Sys:Save Tool plunges End");
    return true;
}

bool CamAreaSections::SaveToolOuts(const std::string& fileName, std::string& out) {
    Log.AddSysLog("Sys:Save Tool outs Start (" + fileName + ", Tnum:-1)");
    WriteOutsSection(out);
    Log.AddSysLog("Sys:Save Tool outs End");
    return true;
}

void CamAreaSections::LoadMillSet(const std::string& fileName) { tolvex::LoadMillSet(fileName); }

void CamAreaSections::LoadCamOps(const std::string& fileName) {
    Log.AddSysLog("Sys:Load Ops Start (" + fileName + ")");
    std::vector<std::string> lines;
    // Upper is true for this section, in step with ReadCamOpsSection, which looks for its start
    // mark the same way; the other loaders here pass false.
    const FileRead read = ReadLinesOf(fileName, "CAMOPLIST", true, lines);
    if (read == FileRead::Missing) Log.AddSysLog("Err:FAILED Load Ops, file not found");
    if (read == FileRead::Ok) ReadCamOpsSection(lines);
    Log.AddSysLog("Sys:Load Ops End");
}

void CamAreaSections::LoadToolTech(const std::string& fileName) {
    Log.AddSysLog("Sys:Load Tool tech Start (" + fileName + ", Tnum:-1)");
    std::vector<std::string> lines;
    if (ReadLinesOf(fileName, "TECH", false, lines) != FileRead::Ok) return;
    ReadTechSection(lines);
    Log.AddSysLog("Sys:Load Tool tech End");
}

void CamAreaSections::LoadToolPlunges(const std::string& fileName) {
    Log.AddSysLog("Sys:Load Tool plunges Start (" + fileName + ")");
    std::vector<std::string> lines;
    const FileRead read = ReadLinesOf(fileName, "PLUNGES", false, lines);
    if (read == FileRead::Missing) Log.AddSysLog("Err:FAILED Load tool plunges, file not found");
    if (read == FileRead::Ok) ReadPlungesSection(lines);
    Log.AddSysLog("Sys:Load Tool plunges End");
}

void CamAreaSections::LoadToolOuts(const std::string& fileName) {
    Log.AddSysLog("Sys:Load Tool outs Start (" + fileName + ")");
    std::vector<std::string> lines;
    const FileRead read = ReadLinesOf(fileName, "OUTS", false, lines);
    if (read == FileRead::Missing) {
        Log.AddSysLog("Err:FAILED Load tool outs, file not found");
        return;
    }
    if (read == FileRead::Ok) ReadOutsSection(lines);
    Log.AddSysLog("Sys:Load Tool outs End");
}

CamAreaSections& TheCamSections() {
    // Built on the first call and kept until the program ends, so its address can be installed
    // without anyone owning it.
    static CamAreaSections sections;
    return sections;
}

CamFileSections& CamSections() { return installed ? *installed : standIn; }

// The pointer is kept, not the object: it must outlive its use through CamSections, and nothing
// here deletes it.
void InstallCamSections(CamFileSections* sections) { installed = sections; }

}  // namespace tolvex
