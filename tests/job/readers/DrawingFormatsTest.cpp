/*
 * Checks that the text after the last dot of a file name picks the drawing reader in either letter
 * case, while a bare "plt" or a folder named dir.plt picks none.
 */
#include "job/readers/DrawingFormats.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(DrawingFormats, ExtensionChoosesTheReader) {
    struct Case {
        const char* name;
        DrawingFormat format;
    } const cases[] = {
        {"a/b.ydf", DrawingFormat::Ydf},     {"B.PLT", DrawingFormat::Hpgl},  {"board.Drl", DrawingFormat::Drill},
        {"x.nc", DrawingFormat::None},       {"x.hpgl", DrawingFormat::None}, {"dir.plt/program", DrawingFormat::None},
        {"plt", DrawingFormat::None},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawingFormatOf(c.name), c.format) << c.name;
}

}  // namespace
}  // namespace tolvex
