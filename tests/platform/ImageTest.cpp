// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on
#include <stb_image_write.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "tests/support/base/TestFiles.h"

namespace {

void Append(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A PNG of w x h with the given channel count (1..4), pixel i = i * 7 + channel.
std::string MakePng(int w, int h, int channels) {
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * channels));
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 7 + 3);
    std::string out;
    stbi_write_png_to_func(Append, &out, w, h, channels, px.data(), w * channels);
    return out;
}

TEST(Image, DecodesEveryColourTypeToRgbOrRgba) {
    struct Case {
        int channels;
        int expected;
    } cases[] = {{1, 3}, {2, 4}, {3, 3}, {4, 4}};
    for (const Case& c : cases) {
        std::string png = MakePng(5, 3, c.channels);
        platform::Image img;
        ASSERT_TRUE(img.DecodePNG(png.data(), png.size())) << c.channels;
        EXPECT_EQ(img.Width(), 5);
        EXPECT_EQ(img.Height(), 3);
        EXPECT_EQ(img.Channels(), c.expected);
        EXPECT_EQ(img.ByteCount(), static_cast<std::size_t>(5 * 3 * c.expected));
    }
    // RGB keeps its bytes as they were (first pixel 3, 10, 17).
    std::string png = MakePng(2, 2, 3);
    platform::Image img;
    ASSERT_TRUE(img.DecodePNG(png.data(), png.size()));
    EXPECT_EQ(img.Data()[0], 3);
    EXPECT_EQ(img.Data()[1], 10);
    EXPECT_EQ(img.Data()[2], 17);
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

std::string BigEndian32(std::uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    return std::string(b, 4);
}

// The PNG with a tRNS chunk of that payload right after its header chunk.
std::string WithColourKey(const std::string& png, const std::string& key) {
    const std::string body = "tRNS" + key;
    const std::string chunk = BigEndian32(static_cast<std::uint32_t>(key.size())) + body + BigEndian32(Crc32(body));
    return png.substr(0, 33) + chunk + png.substr(33);  // signature 8 + IHDR 25
}

TEST(Image, AColourKeyBecomesTransparency) {
    struct Case {
        int channels;
        std::string key;  // 16-bit samples of the first pixel (3, 10, 17 or grey 3)
    } cases[] = {{3, std::string("\0\3\0\12\0\21", 6)}, {1, std::string("\0\3", 2)}};
    for (const Case& c : cases) {
        const std::string png = WithColourKey(MakePng(2, 1, c.channels), c.key);
        platform::Image img;
        ASSERT_TRUE(img.DecodePNG(png.data(), png.size())) << c.channels;
        ASSERT_EQ(img.Channels(), 4) << c.channels;
        EXPECT_EQ(img.Data()[3], 0) << c.channels;    // the keyed pixel
        EXPECT_EQ(img.Data()[7], 255) << c.channels;  // the other
    }
}

TEST(Image, WrittenPngReadsBackWithRowsInOrder) {
    const int w = 3, h = 2;
    std::vector<std::uint8_t> rgba(w * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 9);
    std::string dir = FreshTestDir("image-write");
    ASSERT_TRUE(platform::Image::WritePNG(dir + "/sub/top.png", w, h, rgba.data(), false));
    ASSERT_TRUE(platform::Image::WritePNG(dir + "/bottom.png", w, h, rgba.data(), true));
    platform::Image top, bottom;
    ASSERT_TRUE(top.LoadPNG(dir + "/sub/top.png"));
    ASSERT_TRUE(bottom.LoadPNG(dir + "/bottom.png"));
    ASSERT_EQ(top.Channels(), 4);
    EXPECT_EQ(0, std::memcmp(top.Data(), rgba.data(), rgba.size()));
    // bottom-up input: the first row in memory became the last row of the picture
    EXPECT_EQ(0, std::memcmp(bottom.Data(), rgba.data() + w * 4, w * 4));
    EXPECT_EQ(0, std::memcmp(bottom.Data() + w * 4, rgba.data(), w * 4));
}

TEST(Image, BrokenInputIsRefusedWithoutCrashing) {
    const std::string good = MakePng(16, 16, 4);
    platform::Image img;
    EXPECT_FALSE(img.DecodePNG(nullptr, 0));
    EXPECT_FALSE(img.DecodePNG("GIF89a....", 10));
    // every truncation that cuts into the picture data (the last 12 bytes are the end mark)
    for (std::size_t n = 0; n + 12 < good.size(); n += 3) {
        EXPECT_FALSE(img.DecodePNG(good.data(), n)) << n;
        EXPECT_TRUE(img.Empty());
    }
    // garbage over the compressed data: either refused or decoded to the right size
    for (std::size_t at = 40; at < good.size(); at += 5) {
        std::string bad = good;
        for (std::size_t k = at; k < bad.size() && k < at + 4; ++k) bad[k] = static_cast<char>(bad[k] ^ 0x5a);
        if (img.DecodePNG(bad.data(), bad.size())) {
            EXPECT_EQ(img.Width(), 16);
            EXPECT_EQ(img.Height(), 16);
        }
    }
    // a header claiming a side above the limit
    std::string huge = good;
    const std::uint32_t side = platform::Image::kMaxSide + 1;
    const unsigned char be[4] = {static_cast<unsigned char>(side >> 24), static_cast<unsigned char>(side >> 16),
                                 static_cast<unsigned char>(side >> 8), static_cast<unsigned char>(side)};
    std::memcpy(&huge[16], be, 4);  // IHDR width
    EXPECT_FALSE(img.DecodePNG(huge.data(), huge.size()));
    // a missing file
    EXPECT_FALSE(img.LoadPNG(FreshTestDir("image-missing") + "/none.png"));
}

std::string Chunk(const std::string& type, const std::string& body) {
    return BigEndian32(static_cast<std::uint32_t>(body.size())) + type + body + BigEndian32(Crc32(type + body));
}

// A 1 x 1 RGBA PNG whose picture data is `raw` deflated.
std::string OnePixelPngOf(const std::string& raw) {
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    const std::string header = BigEndian32(1) + BigEndian32(1) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", packed) + Chunk("IEND", "");
}

// Lengths the decoder must not trust: picture data that goes on for a gigabyte past the
// last row (a few kilobytes of file) is skipped, never inflated, and a chunk claiming more
// bytes than the file has is a truncated file.
TEST(Image, WorkIsBoundedByThePictureNotByWhatTheDataClaims) {
    platform::Image img;
    const std::string row("\0\x10\x20\x30\xff", 5);
    const std::string fine = OnePixelPngOf(row);
    ASSERT_TRUE(img.DecodePNG(fine.data(), fine.size()));
    EXPECT_EQ(img.Data()[2], 0x30);

    // One pixel, then 1024 copies of a deflate block of 1 MiB of zeros (full flushes keep
    // the blocks alike). Inflating it all would take seconds; the end check is never reached.
    z_stream z{};
    ASSERT_EQ(deflateInit(&z, 9), Z_OK);
    std::string buffer(1u << 16, '\0');
    auto pack = [&](const std::string& in, int mode) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        std::string out;
        do {
            z.next_out = reinterpret_cast<Bytef*>(&buffer[0]);
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, mode);
            out.append(buffer.data(), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
        return out;
    };
    std::string data = pack(row, Z_FULL_FLUSH);
    const std::string zeros(1u << 20, '\0');
    pack(zeros, Z_FULL_FLUSH);
    const std::string block = pack(zeros, Z_FULL_FLUSH);
    for (int i = 0; i < 1024; ++i) data += block;
    data += pack("", Z_FINISH);
    deflateEnd(&z);
    const std::string header = BigEndian32(1) + BigEndian32(1) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string bomb =
        std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", data) + Chunk("IEND", "");
    EXPECT_LT(bomb.size(), 4u << 20);
    ASSERT_TRUE(img.DecodePNG(bomb.data(), bomb.size())) << img.Error();
    EXPECT_EQ(img.Data()[2], 0x30);

    std::string lying = fine;
    const std::string claim = BigEndian32(1u << 30);
    lying.replace(33, 4, claim);  // the IDAT chunk's length
    EXPECT_FALSE(img.DecodePNG(lying.data(), lying.size()));
    EXPECT_TRUE(img.Empty());
    EXPECT_FALSE(img.Error().empty());
    // picture data that ends a row early, its stream properly closed
    const std::string shortRow = OnePixelPngOf(row.substr(0, 3));
    EXPECT_FALSE(img.DecodePNG(shortRow.data(), shortRow.size()));
}

TEST(Image, PremultipliesForUploadAndBack) {
    platform::Image img;
    img.Create(2, 1, 4);
    const std::uint8_t px[8] = {255, 0, 0, 128, 200, 100, 50, 255};
    std::memcpy(img.Data(), px, 8);
    std::vector<std::uint8_t> pm;
    img.ToPremultipliedRGBA(pm);
    const std::vector<std::uint8_t> expected = {128, 0, 0, 128, 200, 100, 50, 255};
    EXPECT_EQ(pm, expected);
    platform::UnpremultiplyRGBA(pm.data(), 2);
    EXPECT_EQ(pm[0], 255);
    EXPECT_EQ(pm[4], 200);

    platform::Image rgb;
    rgb.Create(1, 1, 3);
    rgb.Data()[0] = 9;
    rgb.ToPremultipliedRGBA(pm);
    EXPECT_EQ(pm, (std::vector<std::uint8_t>{9, 0, 0, 255}));
}

// The picture fuzzer's committed seeds: each decodes as what its extension says, except the
// hostile ones, which the decoders refuse (or decode: libjpeg-turbo has standard tables for
// a JPEG without any). Every one runs once more under valgrind as fuzz.seeds.picture.
TEST(Image, FuzzSeedsDecodeAndHostileOnesAreRefused) {
    struct Hostile {
        const char* file;
        bool decodes;
    } const hostile[] = {{"hostile-undefined-huffman-table.jpg", false},
                         {"hostile-oversized-huffman-table.jpg", false},
                         {"hostile-many-scans.jpg", false},
                         {"hostile-no-huffman-tables.jpg", true}};
    int seen = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TAMVIK_SOURCE_DIR) + "/fuzz/seeds/picture")) {
        std::string data;
        ASSERT_TRUE(platform::FileUtils::ReadFile(entry.path().string(), data));
        platform::Image image;
        const bool jpeg = entry.path().extension() == ".jpg";
        const bool decoded =
            jpeg ? image.DecodeJPEG(data.data(), data.size()) : image.DecodePNG(data.data(), data.size());
        bool expected = true;
        for (const Hostile& h : hostile)
            if (entry.path().filename() == h.file) expected = h.decodes;
        EXPECT_EQ(decoded, expected) << entry.path() << ": " << image.Error();
        ++seen;
    }
    EXPECT_GE(seen, 12);
}

// Photos: grey and CMYK become RGB, a cut-off photo still shows (grey below the cut), and the
// decoder's errors come back as a refusal with its reason instead of ending the program.
TEST(Image, JpegVariantsAndFaults) {
    auto encode = [](int w, int h, J_COLOR_SPACE space, int components) {
        jpeg_compress_struct c{};
        jpeg_error_mgr e{};
        c.err = jpeg_std_error(&e);
        jpeg_create_compress(&c);
        unsigned char* buf = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&c, &buf, &size);
        c.image_width = static_cast<JDIMENSION>(w);
        c.image_height = static_cast<JDIMENSION>(h);
        c.input_components = components;
        c.in_color_space = space;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 95, TRUE);
        jpeg_start_compress(&c, TRUE);
        std::vector<JSAMPLE> row(static_cast<std::size_t>(w * components), 200);
        while (c.next_scanline < c.image_height) {
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&c, &r, 1);
        }
        jpeg_finish_compress(&c);
        std::string out(reinterpret_cast<char*>(buf), size);
        std::free(buf);
        jpeg_destroy_compress(&c);
        return out;
    };
    platform::Image img;
    const std::string grey = encode(9, 7, JCS_GRAYSCALE, 1);
    ASSERT_TRUE(img.DecodeJPEG(grey.data(), grey.size())) << img.Error();
    EXPECT_EQ(img.Channels(), 3);
    EXPECT_NEAR(img.Data()[0], 200, 2);
    EXPECT_NEAR(img.Data()[2], 200, 2);
    // CMYK with the Adobe marker libjpeg writes (inks inverted): 200 stored is 55 of ink
    const std::string cmyk = encode(8, 8, JCS_CMYK, 4);
    ASSERT_TRUE(img.DecodeJPEG(cmyk.data(), cmyk.size())) << img.Error();
    EXPECT_EQ(img.Channels(), 3);
    EXPECT_EQ(img.ByteCount(), 8u * 8u * 3u);
    EXPECT_NEAR(img.Data()[0], 200 * 200 / 255.0, 3);

    const std::string photo = encode(64, 64, JCS_RGB, 3);
    const std::size_t scan = photo.rfind("\xff\xda");
    ASSERT_NE(scan, std::string::npos);
    const std::string cut = photo.substr(0, scan + (photo.size() - scan) / 2);
    ASSERT_TRUE(img.DecodeJPEG(cut.data(), cut.size())) << img.Error();
    EXPECT_EQ(img.Height(), 64);
    EXPECT_FALSE(img.DecodeJPEG(photo.data(), 200));  // cut inside the tables
    EXPECT_FALSE(img.Error().empty());
    std::string huge = photo;
    const std::size_t frame = huge.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    huge[frame + 5] = static_cast<char>(0x7f);  // height 32 576
    EXPECT_FALSE(img.DecodeJPEG(huge.data(), huge.size()));
    EXPECT_TRUE(img.Empty());
}

}  // namespace
