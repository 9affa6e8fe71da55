#include <stb_image_write.h>
#include <zlib.h>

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

// Lengths the decoder would trust: picture data that inflates far past what the sides need
// (a few kilobytes that become 64 MiB), and a chunk claiming more bytes than the file has.
TEST(Image, SizesBeyondWhatThePictureNeedsAreRefused) {
    platform::Image img;
    const std::string fine = OnePixelPngOf(std::string("\0\x10\x20\x30\xff", 5));
    ASSERT_TRUE(img.DecodePNG(fine.data(), fine.size()));
    EXPECT_EQ(img.Data()[2], 0x30);
    const std::string bomb = OnePixelPngOf(std::string(64u << 20, '\0'));
    EXPECT_LT(bomb.size(), 100000u);
    EXPECT_FALSE(img.DecodePNG(bomb.data(), bomb.size()));
    EXPECT_TRUE(img.Empty());
    std::string lying = fine;
    const std::string claim = BigEndian32(1u << 30);
    lying.replace(33, 4, claim);  // the IDAT chunk's length
    EXPECT_FALSE(img.DecodePNG(lying.data(), lying.size()));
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

// The picture fuzzer's committed seeds are real pictures: each decodes as what its name says.
TEST(Image, FuzzSeedsDecode) {
    int seen = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TAMVIK_SOURCE_DIR) + "/fuzz/seeds/picture")) {
        std::string data;
        ASSERT_TRUE(platform::FileUtils::ReadFile(entry.path().string(), data));
        platform::Image image;
        const bool jpeg = entry.path().extension() == ".jpg";
        EXPECT_TRUE(jpeg ? image.DecodeJPEG(data.data(), data.size()) : image.DecodePNG(data.data(), data.size()))
            << entry.path();
        ++seen;
    }
    EXPECT_GE(seen, 4);
}

}  // namespace
