/*
 * Decodes a real picture from the data folder, then feeds the loader broken and missing files,
 * expecting false and an emptied image.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/JpegImage.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// Without the variable the path stays relative, so the picture is looked up from the working
// directory.
std::string DataDir() {
    const char* d = std::getenv("TOLVEX_TEST_DATA");
    return d ? std::string(d) + "/" : std::string();
}

TEST(LoadJpegFile, ShippedSplashPictureDecodes) {
    RgbImage img;
    ASSERT_TRUE(LoadJpegFile(DataDir() + "Img/Splash.jpg", img));
    EXPECT_EQ(img.width, 782);
    EXPECT_EQ(img.height, 385);
    EXPECT_EQ(img.rgb.size(), 782u * 385u * 3u);
    // The picture is dark: its top-left corner is near black.
    EXPECT_LT(img.rgb[0] + img.rgb[1] + img.rgb[2], 60);
}

TEST(LoadJpegFile, BrokenOrMissingFilesFailWithoutEndingTheProgram) {
    test::TempProgDir dir;
    dir.Write("text.jpg", "not a picture at all");
    // The length is given because the fifth byte is zero and would end the string after four.
    dir.Write("cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10));
    for (const std::string name : {"text.jpg", "cut.jpg", "missing.jpg"}) {
        RgbImage img;
        // A stale width shows that a failed load resets the image.
        img.width = 5;
        EXPECT_FALSE(LoadJpegFile(dir.File(name), img)) << name;
        EXPECT_EQ(img.width, 0) << name;
        EXPECT_TRUE(img.rgb.empty()) << name;
    }
}

}  // namespace
}  // namespace tolvex
