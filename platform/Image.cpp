#include "platform/Image.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/FileUtils.h"

namespace platform {

namespace {

const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
const std::uint8_t kJpegSignature[3] = {0xff, 0xd8, 0xff};

void WriteToString(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// One decode: the input, what came out and why it stopped. Plain data only: both decoders
// leave their C code through longjmp, which runs no destructors.
struct Decoding {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::uint8_t* pixels = nullptr;  // new[]; the caller adopts or deletes it
    std::uint8_t** rows = nullptr;   // new[]
    int width = 0;
    int height = 0;
    int channels = 0;
    int lastPass = 0;       // PNG: the pass whose last row completes the picture
    bool complete = false;  // PNG: that row was decoded
    bool ended = false;     // PNG: the end chunk was read
    char error[JMSG_LENGTH_MAX] = {};
};

void SetError(Decoding* d, const char* message) {
    std::snprintf(d->error, sizeof d->error, "%s", message ? message : "damaged data");
}

void StopPng(png_structp png, png_const_charp message) {
    SetError(static_cast<Decoding*>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Allocates the rows once the header's sides are known, so a refused header costs
// nothing. False when the memory is not there.
bool AllocateRows(Decoding* d, std::size_t rowBytes) {
    const std::size_t w = static_cast<std::size_t>(d->width), h = static_cast<std::size_t>(d->height);
    if (rowBytes != w * static_cast<std::size_t>(d->channels)) return false;
    d->pixels = new (std::nothrow) std::uint8_t[rowBytes * h];
    d->rows = new (std::nothrow) std::uint8_t*[h];
    if (!d->pixels || !d->rows) return false;
    for (std::size_t y = 0; y < h; ++y) d->rows[y] = d->pixels + y * rowBytes;
    return true;
}

void FreeRows(Decoding* d, bool pixelsToo) {
    delete[] d->rows;
    d->rows = nullptr;
    if (pixelsToo) {
        delete[] d->pixels;
        d->pixels = nullptr;
    }
}

// The header is read: the transformations to 8-bit RGB or RGBA, and the picture's rows.
void PngHeaderRead(png_structp png, png_infop info) {
    auto* d = static_cast<Decoding*>(png_get_progressive_ptr(png));
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool colourKey = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourKey) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    const bool interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    d->width = static_cast<int>(png_get_image_width(png, info));
    d->height = static_cast<int>(png_get_image_height(png, info));
    d->channels = png_get_channels(png, info);
    if ((d->channels != 3 && d->channels != 4) || !AllocateRows(d, png_get_rowbytes(png, info)))
        png_error(png, "out of memory");
    // The passes of an interlaced picture are merged into what the rows hold.
    if (interlaced) std::memset(d->pixels, 0, png_get_rowbytes(png, info) * static_cast<std::size_t>(d->height));
    // The last pass that has pixels, whose last row completes the picture.
    d->lastPass = 0;
    for (int pass = interlaced ? 6 : 0; pass > 0; --pass) {
        if (PNG_PASS_ROWS(png_get_image_height(png, info), pass) &&
            PNG_PASS_COLS(png_get_image_width(png, info), pass)) {
            d->lastPass = pass;
            break;
        }
    }
}

void PngRowRead(png_structp png, png_bytep row, png_uint_32 y, int pass) {
    auto* d = static_cast<Decoding*>(png_get_progressive_ptr(png));
    if (!d->rows || y >= static_cast<png_uint_32>(d->height)) return;
    png_progressive_combine_row(png, d->rows[y], row);
    if (pass == d->lastPass && y + 1 == static_cast<png_uint_32>(d->height)) d->complete = true;
}

void PngEndRead(png_structp png, png_infop) { static_cast<Decoding*>(png_get_progressive_ptr(png))->ended = true; }

// libpng to 8-bit RGB or RGBA in one pass. The user limits refuse a header above kMaxSide
// before anything is allocated, and the push reader inflates the picture data row by row
// and stops at the last row: compressed data past it is skipped, never inflated. Only
// plain locals here: libpng leaves through longjmp.
bool DecodePng(Decoding* d) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, d, StopPng, IgnorePngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        FreeRows(d, true);
        return false;
    }
    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);
    png_set_chunk_malloc_max(png, Image::kMaxPngChunkBytes);
    png_set_chunk_cache_max(png, 1000);  // text and palette-suggestion chunks
    png_set_progressive_read_fn(png, d, PngHeaderRead, PngRowRead, PngEndRead);
    png_process_data(png, info, const_cast<png_bytep>(d->data), d->size);
    if (!d->ended) png_error(png, "the data ends early");
    if (!d->complete) png_error(png, "not enough picture data");
    png_destroy_read_struct(&png, &info, nullptr);
    FreeRows(d, false);
    return true;
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    Decoding* decoding;
};

void StopJpeg(j_common_ptr jpeg) {
    auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
    (*jpeg->err->format_message)(jpeg, errors->decoding->error);
    std::longjmp(errors->jump, 1);
}

// Warnings (damaged entropy data, a premature end) are counted, never printed: such a photo
// still decodes, with grey where the data was missing.
void CountJpegWarning(j_common_ptr jpeg, int level) {
    if (level < 0) ++jpeg->err->num_warnings;
}

// Called as the decoder reads: a JPEG of more scans than any photo is refused.
void LimitJpegScans(j_common_ptr jpeg) {
    auto* in = reinterpret_cast<j_decompress_ptr>(jpeg);
    if (in->input_scan_number <= Image::kMaxJpegScans) return;
    auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
    std::snprintf(errors->decoding->error, sizeof errors->decoding->error, "more than %d scans", Image::kMaxJpegScans);
    std::longjmp(errors->jump, 1);
}

// CMYK to RGB, in place; photo software writes it inverted (with an Adobe marker).
void CmykToRgb(Decoding* d, bool inverted) {
    const std::size_t count = static_cast<std::size_t>(d->width) * static_cast<std::size_t>(d->height);
    const std::uint8_t* src = d->pixels;
    std::uint8_t* dst = d->pixels;
    for (std::size_t i = 0; i < count; ++i, src += 4, dst += 3) {
        const unsigned flip = inverted ? 0u : 255u;
        const unsigned k = src[3] ^ flip;
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((src[c] ^ flip) * k / 255u);
    }
}

// libjpeg-turbo to 8-bit RGB (grey widened by the decoder). Its errors come back here
// through longjmp instead of ending the program; only plain locals here.
bool DecodeJpeg(Decoding* d) {
    jpeg_decompress_struct in{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    in.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = StopJpeg;
    errors.base.emit_message = CountJpegWarning;
    errors.decoding = d;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&in);
        FreeRows(d, true);
        return false;
    }
    jpeg_create_decompress(&in);
    in.mem->max_memory_to_use = Image::kMaxJpegWorkBytes;
    progress.progress_monitor = LimitJpegScans;
    in.progress = &progress;
    jpeg_mem_src(&in, d->data, static_cast<unsigned long>(d->size));
    jpeg_read_header(&in, TRUE);
    if (in.image_width > static_cast<JDIMENSION>(Image::kMaxSide) ||
        in.image_height > static_cast<JDIMENSION>(Image::kMaxSide)) {
        SetError(d, "larger than the side limit");
        std::longjmp(errors.jump, 1);
    }
    const bool cmyk = in.jpeg_color_space == JCS_CMYK || in.jpeg_color_space == JCS_YCCK;
    in.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&in);
    d->width = static_cast<int>(in.output_width);
    d->height = static_cast<int>(in.output_height);
    d->channels = cmyk ? 4 : 3;
    if (in.output_components != d->channels ||
        !AllocateRows(d, static_cast<std::size_t>(in.output_width) * static_cast<std::size_t>(d->channels))) {
        SetError(d, "out of memory");
        std::longjmp(errors.jump, 1);
    }
    while (in.output_scanline < in.output_height) {
        const JDIMENSION before = in.output_scanline;
        jpeg_read_scanlines(&in, d->rows + in.output_scanline, in.output_height - in.output_scanline);
        if (in.output_scanline == before) {  // the memory source never suspends; never loop
            SetError(d, "the decoder stopped");
            std::longjmp(errors.jump, 1);
        }
    }
    const bool inverted = in.saw_Adobe_marker != 0;
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    FreeRows(d, false);
    if (cmyk) {
        CmykToRgb(d, inverted);
        d->channels = 3;
    }
    return true;
}

// Only plain locals here: libpng leaves through longjmp on an error.
bool EncodeRows(png_bytep* rows, int width, int height, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, WriteToString, FlushNothing);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Image::DecodePNG(const void* data, std::size_t size) {
    Clear();
    if (!data || size < sizeof kPngSignature) return Fail("not a PNG");
    if (size > kMaxFileBytes) return Fail("larger than the file limit");
    if (std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return Fail("not a PNG");
    Decoding d;
    d.data = static_cast<const std::uint8_t*>(data);
    d.size = size;
    if (!DecodePng(&d)) return Fail(d.error);
    Adopt(d.pixels, d.width, d.height, d.channels);
    return true;
}

bool Image::DecodeJPEG(const void* data, std::size_t size) {
    Clear();
    if (!data || size < sizeof kJpegSignature) return Fail("not a JPEG");
    if (size > kMaxFileBytes) return Fail("larger than the file limit");
    if (std::memcmp(data, kJpegSignature, sizeof kJpegSignature) != 0) return Fail("not a JPEG");
    Decoding d;
    d.data = static_cast<const std::uint8_t*>(data);
    d.size = size;
    if (!DecodeJpeg(&d)) return Fail(d.error);
    Adopt(d.pixels, d.width, d.height, d.channels);
    return true;
}

bool Image::LoadPNG(const std::string& path) {
    Clear();
    std::string data;
    if (!FileUtils::ReadFile(path, data, kMaxFileBytes))
        return Fail(FileUtils::FileExists(path) ? "unreadable or larger than the file limit" : "missing");
    return DecodePNG(data.data(), data.size());
}

void Image::Adopt(std::uint8_t* pixels, int width, int height, int channels) {
    pixels_.reset(pixels);
    width_ = width;
    height_ = height;
    channels_ = channels;
    bytes_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels);
}

bool Image::Fail(const char* reason) {
    Clear();
    error_ = reason && *reason ? reason : "damaged data";
    return false;
}

void Image::Create(int width, int height, int channels) {
    Clear();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    if (channels != 3 && channels != 4) return;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
    Adopt(new std::uint8_t[bytes](), width, height, channels);
}

void Image::Clear() {
    width_ = height_ = channels_ = 0;
    pixels_.reset();
    bytes_ = 0;
    error_.clear();
}

void Image::ToPremultipliedRGBA(std::vector<std::uint8_t>& out) const {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    out.resize(count * 4);
    const std::uint8_t* src = pixels_.get();
    std::uint8_t* dst = out.data();
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned a = channels_ == 4 ? src[3] : 255u;
        // x * a / 255, rounded
        for (int c = 0; c < 3; ++c) {
            unsigned v = src[c] * a + 128u;
            dst[c] = static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
        }
        dst[3] = static_cast<std::uint8_t>(a);
        src += channels_;
        dst += 4;
    }
}

bool Image::EncodePNG(int width, int height, const std::uint8_t* rgba, bool bottomUp, std::string& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const int src = bottomUp ? height - 1 - y : y;
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(rgba + stride * static_cast<std::size_t>(src));
    }
    if (!EncodeRows(rows.data(), width, height, &out)) {
        out.clear();
        return false;
    }
    return true;
}

bool Image::WritePNG(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp) {
    std::string png;
    if (!EncodePNG(width, height, rgba, bottomUp, png)) return false;
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !FileUtils::MakeDirectories(path.substr(0, slash))) return false;
    return FileUtils::WriteFileAtomic(path, png);
}

bool Image::SavePNG(const std::string& path) const {
    if (Empty()) return false;
    if (channels_ == 4) return WritePNG(path, width_, height_, pixels_.get(), false);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0, n = rgba.size() / 4; i < n; ++i) {
        std::memcpy(&rgba[i * 4], &pixels_[i * 3], 3);
        rgba[i * 4 + 3] = 255;
    }
    return WritePNG(path, width_, height_, rgba.data(), false);
}

void UnpremultiplyRGBA(std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned v = (rgba[c] * 255u + a / 2) / a;
            rgba[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

}  // namespace platform
