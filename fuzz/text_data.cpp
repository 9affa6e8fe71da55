// The game's text data files on arbitrary bytes: the bitmap-font parser (".fnt", with a real
// page picture beside it) and the name lists (image_data.dat, sound_data.dat and
// music_data.dat share one format and one parser). Neither may crash or hit undefined
// behaviour; a font that parses has sane metrics, glyphs inside their page and renders
// within the label limits; every listed name stays inside GameData once made a path.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/BitmapFont.h"
#include "platform/Image.h"
#include "shell/GameLoader.h"

namespace {

// A folder holding "page.png", 64 x 32 with a soft alpha ramp, made once per process and
// removed at its exit (the name outlives every destructor).
const std::string& PageFolder() {
    static const std::string* folder = new std::string([] {
        std::string dir =
            (std::filesystem::temp_directory_path() / ("tamvik-fuzz-font-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        std::vector<std::uint8_t> px(64 * 32 * 4);
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 13);
        if (!platform::Image::WritePNG(dir + "/page.png", 64, 32, px.data(), false)) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(PageFolder(), ignored);
        });
        return dir;
    }());
    return *folder;
}

void CheckFont(const std::string& text) {
    platform::BitmapFont font;
    if (!font.Parse(text, PageFolder())) return;
    if (font.LineHeight() <= 0 || font.PageCount() > platform::BitmapFont::kMaxPages) std::abort();
    std::string sample;
    for (std::uint32_t cp = 32; cp < 127; ++cp) {
        if (const platform::BitmapFont::Glyph* g = font.Find(cp)) {
            if (g->page < 0 || g->page >= font.PageCount() || g->x < 0 || g->y < 0 || g->x + g->width > 64 ||
                g->y + g->height > 32)
                std::abort();  // only page.png exists, so every kept glyph lies in it
            sample += static_cast<char>(cp);
        }
    }
    sample += "\n";
    sample += sample;
    platform::TextBitmap out;
    for (platform::TextAlign align : {platform::TextAlign::Left, platform::TextAlign::Right}) {
        if (!font.Render(sample, align, out)) std::abort();
        if (out.width < 0 || out.height < 0 || out.width > platform::TextRasterizer::kMaxSide ||
            out.height > platform::TextRasterizer::kMaxSide ||
            out.rgba.size() != static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4)
            std::abort();
    }
}

void CheckList(const std::string& text) {
    std::vector<std::string> names;
    std::string problem;
    const bool whole = GameLoader::ParseNameList(text, names, problem);
    if (whole != problem.empty() || names.size() > GameLoader::kMaxListNames) std::abort();
    const std::filesystem::path folder("GameData/Graphic");
    for (const std::string& n : names) {
        if (n.empty() || n.find('\n') != std::string::npos || !GameLoader::IsSafeAssetName(n)) std::abort();
        // as the image manager makes it a path: it stays in the folder
        const std::string path = (folder / (n + ".png")).lexically_normal().string();
        if (path.compare(0, 17, "GameData/Graphic/") != 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (2u << 20)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckList(text);
    CheckFont(text);
    return 0;
}
