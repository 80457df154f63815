/*
 * Picks a drawing's reader from its file name alone, and reports a load's losses to the log, then
 * to the operator.
 */
#include "job/readers/DrawingFormats.h"

#include "base/Log.h"
#include "base/MsgTable.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "lang/NamedTexts.h"

namespace tolvex {

DrawingFormat DrawingFormatOf(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "jobs.plt/part" the dot at 4 precedes
    // the slash at 8, so the file has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return DrawingFormat::None;
    const std::string extension = LowerCaseStr(fileName.substr(dot));
    if (extension == ".ydf") return DrawingFormat::Ydf;
    if (extension == ".plt") return DrawingFormat::Hpgl;
    if (extension == ".drl") return DrawingFormat::Drill;
    return DrawingFormat::None;
}

void ReportDrawingObjectsLost(int count) {
    if (count <= 0) return;
    Log.AddSysLog("Err:Drawing not read whole, objects lost or cut: " + std::to_string(count));
    ShowMsg(Msg(506) + " " + std::to_string(count), MkWarning, MbOk);
}

}  // namespace tolvex
