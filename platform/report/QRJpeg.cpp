/*
 * Decodes JPEG bytes with libjpeg into a QImage. decodeRaw runs libjpeg into a malloc'd RGB buffer
 * and turns libjpeg's fatal errors into a longjmp back to its own frame, which returns the message
 * code. DecodeJpeg turns a nonzero code into EJPEG and otherwise copies the buffer row by row into
 * an RGB888 image.
 */
#include "platform/report/QRJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>

namespace {

// pub comes first, so the jpeg_error_mgr pointer that libjpeg passes back can be cast to the whole
// struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg's error_exit must not return; jumping back to decodeRaw's setjmp replaces the default,
// which exits the process.
[[noreturn]] void onError(j_common_ptr cinfo) {
    auto *errors = reinterpret_cast<ErrorManager *>(cinfo->err);
    std::longjmp(errors->jump, 1);
}

void onMessage(j_common_ptr) {
    // Warnings of a picture that still decodes are not the clerk's business.
}

struct RawPicture {
    unsigned char *pixels;
    int width;
    int height;
};

// Only plain C data lives in this frame, so the long jump out of libjpeg skips no destructor.
// Returns 0, or libjpeg's message code of the failure.
int decodeRaw(const unsigned char *data, unsigned long size, RawPicture *out) {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    // volatile keeps the buffer pointer assigned after setjmp valid in the error branch after the
    // long jump.
    unsigned char *volatile pixels = nullptr;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.output_message = onMessage;
    if (setjmp(errors.jump)) {
        // A zero message code becomes -1, so a failure is never reported as success.
        const int code = errors.pub.msg_code != 0 ? errors.pub.msg_code : -1;
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        return code;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Set after the header is read and before decompression starts, so grey input also comes out
    // at three bytes per pixel.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // Three bytes per pixel: a picture 100 pixels wide takes 300 bytes per row.
    const size_t stride = size_t(cinfo.output_width) * 3;
    pixels = static_cast<unsigned char *>(std::malloc(stride * cinfo.output_height));
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return JERR_OUT_OF_MEMORY;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + size_t(cinfo.output_scanline) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    out->pixels = pixels;
    out->width = int(cinfo.output_width);
    out->height = int(cinfo.output_height);
    jpeg_destroy_decompress(&cinfo);
    return 0;
}

} // namespace

QImage DecodeJpeg(const QByteArray &data) {
    RawPicture raw{nullptr, 0, 0};
    // Empty data is reported as JERR_INPUT_EMPTY without calling libjpeg.
    const int code = data.isEmpty() ? int(JERR_INPUT_EMPTY)
                                    : decodeRaw(reinterpret_cast<const unsigned char *>(data.constData()),
                                                static_cast<unsigned long>(data.size()), &raw);
    if (code != 0)
        throw EJPEG(QStringLiteral("JPEG error #%1").arg(code));
    QImage image(raw.width, raw.height, QImage::Format_RGB888);
    // QImage pads each scan line to four bytes, so rows are copied one by one: at width 10 the
    // buffer rows are 30 bytes and the image lines are 32.
    for (int y = 0; y < raw.height; ++y)
        std::memcpy(image.scanLine(y), raw.pixels + size_t(y) * raw.width * 3, size_t(raw.width) * 3);
    std::free(raw.pixels);
    return image;
}
