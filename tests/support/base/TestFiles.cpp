/*
 * Creates test files on disk, with FreshTestDir supplying the emptied folders that other helpers
 * build on. Errors from folder calls and the font copy land in an error code that is not passed
 * on, so a failure shows up later as a missing file. WriteTestWav is the one helper that reports
 * whether its writing worked.
 */
#include "tests/support/base/TestFiles.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Image.h"

std::string FreshTestDir(const std::string& name) {
    // The process id keeps tests running side by side from emptying each other's folders. Within
    // one process the same name gives the same path again, wiped.
    std::string dir = std::string(TAMVIK_TEST_TMP) + "/" + name + "-" + std::to_string(getpid());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::string FontAssetRoot(const std::string& name) {
    std::string root = FreshTestDir(name);
    std::error_code ec;
    std::filesystem::create_directories(root + "/GameData/Font", ec);
    // Without this font installed the copy fails quietly and the root comes back with an empty
    // Font folder.
    std::filesystem::copy_file("/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf",
                               root + "/GameData/Font/Chalkduster.ttf", ec);
    return root;
}

std::string BuiltAssetRoot() { return std::string(TAMVIK_BINARY_DIR) + "/app"; }

bool WriteTestWav(const std::string& path, int milliseconds) {
    const std::uint32_t rate = 22050;
    // The product is taken in 32 bits, which holds for lengths up to about 194 seconds. 100 ms
    // gives 2205 samples.
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000u;
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(2000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate));
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which is the order WAV expects on a little-endian
    // machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = samples * 2;
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the samples, so
    // 4446 for 100 ms (4410 bytes of sound).
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame and bits per sample; these must agree with the
    // mono 16-bit data.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
    // A stream that failed to open or write stays failed, so this one check covers every write
    // above.
    return static_cast<bool>(f);
}

std::string WriteTestPng(const std::string& path, int w, int h, const std::function<Px(int, int)>& fill) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Px p = fill(x, y);
            std::uint8_t* d = &rgba[static_cast<std::size_t>(y * w + x) * 4];
            d[0] = p.r;
            d[1] = p.g;
            d[2] = p.b;
            d[3] = p.a;
        }
    // The path is returned whether or not the picture could be written.
    platform::Image::WritePNG(path, w, h, rgba.data(), false);
    return path;
}
