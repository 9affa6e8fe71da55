/*
 * Holds the built GameData tree against the source code and the picture manifest. The first tests
 * scan the code for asset names, expand run-time stems through a pattern table and look up each
 * result both in the built lists and on disk. The later ones walk the lists and read PNG, WAV, MP3
 * and TrueType headers byte by byte, without an image or sound library. GameData has to be built
 * before they run.
 */
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/assets/AssetManifest.h"
#include "tests/assets/AssetScan.h"

namespace {

const std::string kSource = TAMVIK_SOURCE_DIR;
const std::string kData = std::string(TAMVIK_BINARY_DIR) + "/app/GameData";

// Every folder whose code may name an asset.
const std::vector<std::string> kCodeFolders = {"platform", "shell",     "physics", "items", "scene",
                                               "game",     "character", "net",     "app"};

// Binary mode keeps '\r' and zero bytes, which the list and header checks depend on. An empty file
// still counts as read: the result is true with empty text.
bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

bool Exists(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// A list that cannot be opened comes back empty, so callers assert on emptiness where it matters.
// Lines are kept untouched: a '\r' stays on its name and a blank line becomes an empty name, which
// ImageListFollowsTheManifest then catches.
std::vector<std::string> ReadList(const std::string& path) {
    std::string text;
    std::vector<std::string> names;
    if (!ReadAll(path, text)) return names;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line, '\n')) names.push_back(line);
    return names;
}

// Both ends are included: "attack_impact" with 1 and 5 gives attack_impact1 to attack_impact5.
std::vector<std::string> Numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(stem + std::to_string(i));
    return v;
}

// Names the code builds at run time: the literal as the code writes it (a stem that a
// number is appended to, or a printf format) and every name it can become. Add a line
// here for each new family of run-time names.
struct Pattern {
    // Compared with the whole scanned literal, not as a prefix, so "attack_impact1" written out in
    // code is checked as an ordinary name.
    std::string literal;
    assetscan::Use::Kind kind;
    std::vector<std::string> names;
};

const std::vector<Pattern>& Patterns() {
    using K = assetscan::Use;
    // Built once and then constant, so pointers to its entries stay valid while the tests hold
    // them.
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> p;
        // Code may append the number to the bare stem or format it with "%d". Each spelling needs
        // its own entry because literals are matched whole; both expand to the same names.
        auto both = [&p](const std::string& stem, K::Kind kind, int first, int last) {
            p.push_back({stem, kind, Numbered(stem, first, last)});
            p.push_back({stem + "%d", kind, Numbered(stem, first, last)});
        };
        both("game_images/skin/stick/head/head", K::IMAGE, 0, 24);      // the 25 built-in faces
        both("game_images/skin/stick/helmet/helmet", K::IMAGE, 1, 11);  // levelled bots' helmets
        both("attack_impact", K::SOUND, 1, 5);                          // a body hit, one of five
        both("game_images/scene/star", K::IMAGE, 0, 5);                 // the backdrop's stars
        both("game_images/scene/planet", K::IMAGE, 0, 4);               // its planets
        both("game_images/scene/spaceship", K::IMAGE, 0, 3);            // its big ships
        return p;
    }();
    return patterns;
}

// Sets give quick lookup but lose order and duplicates, so the tests that care about those read
// the list files again. A missing list file leaves its set empty, and every name of that kind then
// fails.
struct Lists {
    std::set<std::string> images, sounds, music;
    Lists() {
        for (const auto& n : ReadList(kData + "/Graphic/image_data.dat")) images.insert(n);
        for (const auto& n : ReadList(kData + "/Sound/sound_data.dat")) sounds.insert(n);
        for (const auto& n : ReadList(kData + "/Sound/music_data.dat")) music.insert(n);
    }
};

// Why a use is not satisfied, or "" when it is.
std::string Problem(const Lists& lists, assetscan::Use::Kind kind, const std::string& name) {
    using K = assetscan::Use;
    // The list is asked before the disk, so the message tells an unlisted asset from a listed one
    // whose file was not produced. Fonts and packaged files have no list and are only looked for
    // on disk.
    switch (kind) {
        case K::IMAGE:
            if (!lists.images.count(name)) return "image not in image_data.dat";
            if (!Exists(kData + "/Graphic/" + name + ".png")) return "image file not built";
            return "";
        case K::SOUND:
            if (!lists.sounds.count(name)) return "sound not in sound_data.dat";
            if (!Exists(kData + "/Sound/" + name + ".wav")) return "sound file not built";
            return "";
        case K::MUSIC:
            if (!lists.music.count(name)) return "music not in music_data.dat";
            if (!Exists(kData + "/Sound/" + name + ".mp3")) return "music file not built";
            return "";
        case K::FONT:
            return Exists(kData + "/Font/" + name) ? "" : "font not in GameData/Font";
        // kData already ends in GameData, so the prefix is cut: "GameData/Shaders/a.fsh" is looked
        // up as kData + "/Shaders/a.fsh". Scan gives this kind only to texts that begin with the
        // prefix, so substr stays in range.
        case K::PACKAGED:
            return Exists(kData + "/" + name.substr(std::string("GameData/").size())) ? "" : "file not in GameData";
    }
    return "unknown kind";
}

TEST(AssetNames, EveryNameTheCodeUsesIsBuilt) {
    Lists lists;
    // Stops early when the tree is not built, where otherwise every image name would be reported
    // as missing.
    ASSERT_FALSE(lists.images.empty()) << "no image list under " << kData;
    std::vector<std::string> missing;
    int checked = 0;
    for (const std::string& file : assetscan::SourceFiles(kSource, kCodeFolders)) {
        std::string text;
        ASSERT_TRUE(ReadAll(file, text)) << file;
        // The extra 1 drops the slash after the source root, leaving a path such as "game/x.cpp"
        // for the report.
        std::string rel = file.substr(kSource.size() + 1);
        for (const assetscan::Use& use : assetscan::Scan(text, rel)) {
            const Pattern* pattern = nullptr;
            for (const Pattern& p : Patterns())
                if (p.literal == use.name) pattern = &p;
            // A stem is replaced by its expansions and is not checked itself:
            // "game_images/scene/star" becomes star0 to star5, and no picture called plain "star"
            // is needed.
            std::vector<std::string> names = pattern ? pattern->names : std::vector<std::string>{use.name};
            assetscan::Use::Kind kind = pattern ? pattern->kind : use.kind;
            for (const std::string& n : names) {
                ++checked;
                std::string why = Problem(lists, kind, n);
                if (!why.empty()) missing.push_back(use.where + ": \"" + n + "\": " + why);
            }
        }
        // a run-time stem used outside a direct call (for example "attack_impact%d" handed
        // to snprintf) is still a use
        for (const assetscan::Literal& l : assetscan::Literals(text))
            for (const Pattern& p : Patterns())
                if (l.text == p.literal && p.kind != assetscan::Use::IMAGE)
                    for (const std::string& n : p.names) {
                        // Image stems do not get here, because Scan reports an image literal
                        // wherever it stands, but a sound name only as the first argument of a
                        // call. A sound stem passed straight to PlaySound goes through both loops
                        // and is counted twice.
                        ++checked;
                        std::string why = Problem(lists, p.kind, n);
                        if (!why.empty())
                            missing.push_back(rel + ":" + std::to_string(l.line) + ": \"" + n + "\": " + why);
                    }
    }
    std::string report;
    for (const auto& m : missing) report += "\n  " + m;
    // Failures are collected first so that one run lists them all. The total counts expanded
    // names, not places in the code.
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << checked << " asset names are missing:" << report;
}

// Checks the table on its own, so an entry whose assets are gone fails even when no scanned code
// uses its literal.
TEST(AssetNames, PatternsNameOnlyBuiltAssets) {
    Lists lists;
    for (const Pattern& p : Patterns())
        for (const std::string& n : p.names) EXPECT_EQ(Problem(lists, p.kind, n), "") << p.literal << " -> " << n;
}

TEST(AssetNames, ScannerFindsEveryKindOfUse) {
    const std::string code = R"src(
        // "game_images/in_a_comment" is not a use
        /* nor "game_images/in_a_block" */
        GameSprite* s = Sprite("game_images/menu/btn_play");
        char q = '"'; const char* p = "game_images/col_palette.png";
        sound->PlaySound("button"); sound->PlaySound ( "begin" ); sound->PlayMusic("background");
        sound->PlaySound(name); Print("button");
        graphic->SetFont("Chalkduster.ttf", 3); Load("GameData/Shaders/scene_filter.fsh");
        Load("GameData/Graphic/"); Text("say \"hi\" to framework_images/blank");
        const char* raw = R"x(framework_images/blank)x";
    )src";
    std::vector<std::string> got;
    // Indexed by the enum value, so the order must follow Use::Kind.
    const char* kinds[] = {"image", "sound", "music", "font", "packaged"};
    for (const auto& u : assetscan::Scan(code, "t.cpp"))
        got.push_back(std::string(kinds[u.kind]) + " " + u.name + " " + u.where);
    std::vector<std::string> want = {
        "image game_images/menu/btn_play t.cpp:4",
        "image game_images/col_palette t.cpp:5",
        "sound button t.cpp:6",
        "sound begin t.cpp:6",
        "music background t.cpp:6",
        "font Chalkduster.ttf t.cpp:8",
        "packaged GameData/Shaders/scene_filter.fsh t.cpp:8",
        "image framework_images/blank t.cpp:10",
    };
    // Order counts as well as content. The lines that must yield nothing are tested by their
    // absence: both comments, a variable passed to PlaySound, a literal passed to Print, a folder
    // without a file extension, and an image name in the middle of a sentence.
    EXPECT_EQ(got, want);
}

// ---- the built tree -------------------------------------------------------------------

using ManifestImage = assetmanifest::Picture;

std::vector<ManifestImage> Manifest() { return assetmanifest::Pictures(kSource); }

// A PNG opens with an 8-byte signature, then the IHDR chunk: its length at 8, its type at 12,
// width at 16 and height at 20. That makes 24 bytes the least that can be read here.
bool PngSize(const std::string& path, int& w, int& h) {
    std::string d;
    if (!ReadAll(path, d) || d.size() < 24 || d.compare(1, 3, "PNG") != 0 || d.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG numbers are big-endian: bytes 00 00 05 00 give 1280. The cast to uint8_t keeps bytes of
    // 0x80 and above from turning negative where char is signed.
    auto be = [&d](int at) {
        return static_cast<int>((static_cast<uint8_t>(d[at]) << 24) | (static_cast<uint8_t>(d[at + 1]) << 16) |
                                (static_cast<uint8_t>(d[at + 2]) << 8) | static_cast<uint8_t>(d[at + 3]));
    };
    w = be(16);
    h = be(20);
    return true;
}

TEST(GameDataTree, ImageListFollowsTheManifest) {
    std::vector<ManifestImage> manifest = Manifest();
    std::vector<std::string> list = ReadList(kData + "/Graphic/image_data.dat");
    ASSERT_FALSE(manifest.empty());
    // Must hold before the loop, which uses one index for both vectors.
    ASSERT_EQ(list.size(), manifest.size());
    EXPECT_EQ(list.front(), "framework_images/blank") << "a missing name draws the first image";
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i], manifest[i].name);
        EXPECT_EQ(list[i].find('\r'), std::string::npos) << list[i];
        EXPECT_FALSE(list[i].empty());
        EXPECT_TRUE(seen.insert(list[i]).second) << "listed twice: " << list[i];
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(kData + "/Graphic/" + list[i] + ".png", w, h)) << list[i];
        EXPECT_EQ(w, manifest[i].width) << list[i];
        EXPECT_EQ(h, manifest[i].height) << list[i];
    }
}

TEST(GameDataTree, SourcesHaveTheShapeOfTheirImages) {
    // rsvg-convert stretches a picture to the size asked for, so a source drawn to another
    // aspect would come out distorted
    static const std::regex viewBox(R"re(viewBox="\s*(-?[\d.]+)[\s,]+(-?[\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")re");
    for (const ManifestImage& m : Manifest()) {
        std::string svg;
        ASSERT_TRUE(ReadAll(kSource + "/assets/svg/" + m.svg, svg)) << m.svg;
        std::smatch v;
        ASSERT_TRUE(std::regex_search(svg, v, viewBox)) << m.svg << " has no viewBox";
        // lettering drawn as paths: the picture must not depend on the fonts of the machine
        EXPECT_EQ(svg.find("<text"), std::string::npos) << m.svg << " has a text element";
        double vw = std::stod(v[3]), vh = std::stod(v[4]);
        // A 200 x 100 viewBox at width 64 gives 32, so heights from 31 to 33 pass. The one-pixel
        // tolerance leaves room for rounding to whole pixels.
        double heightForWidth = m.width * vh / vw;
        EXPECT_NEAR(heightForWidth, m.height, 1.0)
            << m.name << ": a " << vw << " x " << vh << " picture at " << m.width << " x " << m.height;
    }
}

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    double seconds = 0;
};

// Walks the RIFF chunks instead of assuming fixed offsets, since other chunks may stand before or
// between "fmt " and "data". A file without a data chunk is still read, with a length of 0
// seconds, which the caller's lower limit rejects.
bool ReadWav(const std::string& path, Wav& w) {
    std::string d;
    if (!ReadAll(path, d) || d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0)
        return false;
    // WAV numbers are little-endian, so the loop starts at the last byte: 44 AC gives 0xAC44,
    // which is 44100.
    auto le = [&d](std::size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
        return v;
    };
    std::size_t at = 12;
    uint32_t dataBytes = 0;
    while (at + 8 <= d.size()) {
        std::string id = d.substr(at, 4);
        uint32_t size = le(at + 4, 4);
        if (id == "fmt ") {
            w.format = le(at + 8, 2);
            w.channels = le(at + 10, 2);
            w.rate = le(at + 12, 4);
            w.bits = le(at + 22, 2);
        } else if (id == "data") {
            dataBytes = size;
        }
        // Chunks are padded to an even length and the size field leaves the pad byte out: a size
        // of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // Without a "fmt " chunk these fields keep their zeros, and the division below would have a
    // zero divisor.
    if (w.channels == 0 || w.rate == 0 || w.bits == 0) return false;
    const int bytesPerSample = w.bits / 8;
    // At 44100 Hz, mono and 16 bits, 88200 data bytes make one second.
    w.seconds = static_cast<double>(dataBytes) / (w.channels * w.rate * bytesPerSample);
    return true;
}

TEST(GameDataTree, SoundsAreShortCleanWavesAndMusicIsMp3) {
    std::vector<std::string> sounds = ReadList(kData + "/Sound/sound_data.dat");
    ASSERT_FALSE(sounds.empty());
    for (const std::string& n : sounds) {
        Wav w;
        ASSERT_TRUE(ReadWav(kData + "/Sound/" + n + ".wav", w)) << n;
        EXPECT_EQ(w.format, 1) << n << ": PCM";
        EXPECT_EQ(w.rate, 44100) << n;
        EXPECT_EQ(w.bits, 16) << n;
        EXPECT_EQ(w.channels, 1) << n;
        EXPECT_GT(w.seconds, 0.02) << n;
        EXPECT_LT(w.seconds, 3.0) << n << ": an effect is short";
    }
    EXPECT_TRUE(ReadList(kData + "/Sound/loopsound_data.dat").size() < 1000);
    std::vector<std::string> music = ReadList(kData + "/Sound/music_data.dat");
    ASSERT_EQ(music, std::vector<std::string>{"background"});
    std::string mp3;
    ASSERT_TRUE(ReadAll(kData + "/Sound/background.mp3", mp3));
    ASSERT_GT(mp3.size(), 100000u);
    bool id3 = mp3.compare(0, 3, "ID3") == 0;
    // An MP3 without a leading ID3 tag starts with a frame header, whose first 11 bits are all
    // set: 0xFF, then the top three bits of the next byte. The size check above makes both indexes
    // valid.
    bool sync = static_cast<uint8_t>(mp3[0]) == 0xFF && (static_cast<uint8_t>(mp3[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || sync) << "not an MP3 stream";
}

TEST(GameDataTree, FontsAreTrueTypeWithTheirLicences) {
    for (const char* font : {"Chalkduster", "arial", "DroidSansFallbackFull"}) {
        std::string ttf, licence;
        ASSERT_TRUE(ReadAll(kData + "/Font/" + font + ".ttf", ttf)) << font;
        ASSERT_GT(ttf.size(), 4u);
        // The explicit length 4 is needed because the signature starts with a zero byte, where a
        // plain C string would end. Fonts may carry the tag "true" instead.
        EXPECT_TRUE(ttf.compare(0, 4, std::string("\0\1\0\0", 4)) == 0 || ttf.compare(0, 4, "true") == 0) << font;
        ASSERT_TRUE(ReadAll(kData + "/Font/" + font + "-LICENSE.txt", licence)) << font;
        EXPECT_GT(licence.size(), 500u) << font;
    }
}

}  // namespace
