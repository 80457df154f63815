/*
 * Chooses a job file's reader from its lower-cased extension; the fixed extensions are tested
 * before the program mask, so the mask has no say over them.
 */
#include "job/JobFileKinds.h"

#include <cctype>

namespace tolvex {

JobFileKind JobFileKindOf(const std::string& fileName, const std::string& programMask) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    std::string ext = ".nc";
    // A point before the last slash belongs to a folder: "jobs.v2/part" keeps the default ".nc".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ext = fileName.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".ydf") return JobFileKind::Drawing;
    if (ext == ".plt") return JobFileKind::Plot;
    if (ext == ".drl") return JobFileKind::Drill;
    if (programMask.find(ext) == std::string::npos) return JobFileKind::None;
    return ext == ".ncp" ? JobFileKind::Ncp : JobFileKind::Program;
}

}  // namespace tolvex
