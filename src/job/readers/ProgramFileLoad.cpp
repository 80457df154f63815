/*
 * Settles the reader from the file's extension before anything is freed, then empties the job and
 * hands over to that reader.
 */
#include "job/readers/ProgramFileLoad.h"

#include "base/TextHelpers.h"
#include "job/geometry/DrawingLists.h"
#include "job/readers/Fc16Reader.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "job/readers/NcpReader.h"

namespace tolvex {

ProgramReader ChooseProgramReader(std::string& fileName, bool fc16Chosen) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/part" becomes "a.b/part.nc". The name
    // thus has a dot for the substr below.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) fileName += ".nc";
    const std::string extension = LowerCaseStr(fileName.substr(fileName.find_last_of('.')));
    // The mask is searched as it stands, so only its lower-case text can match; ".ncp" must occur
    // there too.
    if (GcodeCfg.Extenze.find(extension) == std::string::npos) return ProgramReader::None;
    if (extension == ".ncp") return ProgramReader::Ncp;
    return fc16Chosen ? ProgramReader::Fc16 : ProgramReader::Gcode;
}

ProgramReadResult ReadProgramFile(std::string fileName, bool fc16Chosen) {
    ProgramReadResult result;
    // May append ".nc" to this function's own copy, the name the readers then open.
    result.Reader = ChooseProgramReader(fileName, fc16Chosen);
    if (result.Reader == ProgramReader::None) return result;
    FreeJobLists();
    NcLineList.Clear();
    switch (result.Reader) {
        case ProgramReader::Ncp:
            // LoadNCP reports only success or failure, so the second field is set to 0.
            result.Load = {LoadNCP(fileName), 0};
            break;
        case ProgramReader::Fc16: result.Load = LoadFC16(fileName); break;
        default: result.Load = LoadGcode(fileName); break;
    }
    return result;
}

}  // namespace tolvex
