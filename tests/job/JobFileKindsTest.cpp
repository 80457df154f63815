/*
 * Checks by table how a file name and the program mask together select a reader.
 */
#include "job/JobFileKinds.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// Drawing, plot and drill names are recognised in either case without being in the mask, while
// "x.ncp" counts only when the mask lists it. The dot in "dir.v2/program" belongs to the folder,
// so ".nc" applies.
TEST(JobFileKinds, ExtensionChoosesTheReader) {
    struct Case {
        const char* name;
        const char* mask;
        JobFileKind kind;
    } const cases[] = {
        {"a/b.ydf", "*.nc", JobFileKind::Drawing},
        {"B.PLT", "*.nc", JobFileKind::Plot},
        {"board.DRL", "", JobFileKind::Drill},
        {"x.nc", "*.nc", JobFileKind::Program},
        {"x.NGC", "*.nc;*.ngc", JobFileKind::Program},
        {"x.gcode", "*.nc", JobFileKind::None},
        {"x.ncp", "*.nc;*.ncp", JobFileKind::Ncp},
        {"x.ncp", "*.nc", JobFileKind::None},
        {"dir.v2/program", "*.nc", JobFileKind::Program},  // no extension: ".nc"
        {"x.hpgl", "*.nc", JobFileKind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(JobFileKindOf(c.name, c.mask), c.kind) << c.name;
}

}  // namespace
}  // namespace tolvex
