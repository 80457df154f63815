/*
 * Decodes a JPEG file into packed RGB rows with libjpeg, whose fatal errors come back as a long
 * jump into Decode. LoadJpegFile holds the file and the image outside that jump, so it closes the
 * one and empties the other after a failure.
 */
#include "platform/JpegImage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace tolvex {
namespace {

// libjpeg ends the process on a fatal error unless the handler jumps out.
struct ErrorJump {
    // Must stay first: OnFatal casts libjpeg's pointer to this member back to the whole ErrorJump.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void OnFatal(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

// Kept free of objects with destructors: the error path jumps back into it.
bool Decode(std::FILE* file, RgbImage& image) {
    jpeg_decompress_struct info{};
    ErrorJump err{};
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnFatal;
    err.mgr.output_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header sets a default here, so the choice comes after it and before
    // decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    image.rgb.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        // Rows lie end to end: at width 100 the stride is 300, so scanline 2 starts at byte 600.
        JSAMPROW row = image.rgb.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool LoadJpegFile(const std::string& path, RgbImage& image) {
    image = RgbImage{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = Decode(file, image);
    std::fclose(file);
    if (!ok) image = RgbImage{};
    return ok;
}

}  // namespace tolvex
