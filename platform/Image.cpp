#include "platform/Image.h"

#include <png.h>
#include <stb_image.h>
#include <zlib.h>

#include <cstring>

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

std::uint32_t ReadBE32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Whether a tRNS chunk (a transparent colour key) comes before the picture data. The
// decoder's header scan reports 1 or 3 channels for such grey or RGB pictures.
bool HasColourKey(const std::uint8_t* data, std::size_t size) {
    std::size_t at = sizeof kPngSignature;
    while (size - at >= 12) {
        const std::uint32_t length = ReadBE32(data + at);
        const std::uint8_t* type = data + at + 4;
        if (std::memcmp(type, "tRNS", 4) == 0) return true;
        if (std::memcmp(type, "IDAT", 4) == 0 || length > size - at - 12) return false;
        at += 12 + length;
    }
    return false;
}

// Whether the PNG's chunks all lie inside the data and its picture data is one whole deflate
// stream that inflates to no more than its header's sides can need. The decoder would grow
// its buffers to whatever a chunk length or a deflate stream claims (gigabytes from a few
// bytes), so both are checked first.
bool PngSizesAreSound(const std::uint8_t* data, std::size_t size) {
    std::size_t at = sizeof kPngSignature;
    std::uint64_t width = 0, height = 0;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    std::uint64_t inflated = 0, limit = 0;
    bool sound = true, ended = false, streamEnd = false;
    std::uint8_t scratch[16384];
    while (sound && !ended && size - at >= 8) {  // a chunk's length and type are there
        const std::uint32_t length = ReadBE32(data + at);
        const std::uint8_t* type = data + at + 4;
        if (size - at < 12 || length > size - at - 12) {
            sound = false;
            break;
        }
        const std::uint8_t* body = data + at + 8;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            width = ReadBE32(body);
            height = ReadBE32(body + 4);
            if (width > static_cast<std::uint64_t>(Image::kMaxSide) ||
                height > static_cast<std::uint64_t>(Image::kMaxSide)) {
                sound = false;
                break;
            }
            // 16-bit RGBA (8 bytes a pixel) at most, a filter byte a row, and the rows of the
            // interlace passes.
            limit = height * (width * 8 + 8) + 8 * (width + 8) + 1024;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (limit == 0) {
                sound = false;  // picture data before the header
                break;
            }
            z.next_in = const_cast<Bytef*>(body);
            z.avail_in = length;
            while (!streamEnd) {
                z.next_out = scratch;
                z.avail_out = sizeof scratch;
                const int r = inflate(&z, Z_NO_FLUSH);
                inflated += sizeof scratch - z.avail_out;
                if (inflated > limit) {
                    sound = false;
                    break;
                }
                if (r == Z_STREAM_END) {
                    streamEnd = true;
                } else if (r == Z_BUF_ERROR && z.avail_in == 0) {  // NOLINT(bugprone-branch-clone): order matters
                    break;                                         // wants the next chunk
                } else if (r != Z_OK) {
                    sound = false;  // corrupt data: the decoder might read it otherwise
                    break;
                } else if (z.avail_in == 0 && z.avail_out > 0) {
                    break;  // all of this chunk inflated
                }
            }
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    inflateEnd(&z);
    return sound && streamEnd;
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
    if (!data || size < sizeof kPngSignature || size > kMaxFileBytes) return false;
    if (std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!PngSizesAreSound(bytes, size)) return false;
    return Decode(data, size, HasColourKey(bytes, size));
}

bool Image::DecodeJPEG(const void* data, std::size_t size) {
    Clear();
    if (!data || size < sizeof kJpegSignature || size > kMaxFileBytes) return false;
    if (std::memcmp(data, kJpegSignature, sizeof kJpegSignature) != 0) return false;
    return Decode(data, size, false);
}

bool Image::Decode(const void* data, std::size_t size, bool colourKey) {
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int len = static_cast<int>(size);
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(bytes, len, &w, &h, &comp)) return false;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    const bool alpha = comp == 2 || comp == 4 || colourKey;
    const int want = alpha ? 4 : 3;
    int dw = 0, dh = 0, dc = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes, len, &dw, &dh, &dc, want);
    if (!decoded) return false;
    if (dw != w || dh != h) {
        stbi_image_free(decoded);
        return false;
    }
    width_ = w;
    height_ = h;
    channels_ = want;
    pixels_.assign(decoded, decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * want);
    stbi_image_free(decoded);
    return true;
}

bool Image::LoadPNG(const std::string& path) {
    Clear();
    std::string data;
    if (!FileUtils::ReadFile(path, data, kMaxFileBytes)) return false;
    return DecodePNG(data.data(), data.size());
}

void Image::Create(int width, int height, int channels) {
    Clear();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    if (channels != 3 && channels != 4) return;
    width_ = width;
    height_ = height;
    channels_ = channels;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels, 0);
}

void Image::Clear() {
    width_ = height_ = channels_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

void Image::ToPremultipliedRGBA(std::vector<std::uint8_t>& out) const {
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    out.resize(count * 4);
    const std::uint8_t* src = pixels_.data();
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
    if (channels_ == 4) return WritePNG(path, width_, height_, pixels_.data(), false);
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
