// The checked rules of assets/STYLE.md, held over the whole built GameData tree: margins,
// sound words at half opacity, faces at fighting size, hit sounds on a small speaker.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "tests/assets/AssetManifest.h"

namespace {

const std::string kSource = TAMVIK_SOURCE_DIR;
const std::string kData = std::string(TAMVIK_BINARY_DIR) + "/app/GameData";

// A built picture as straight RGBA rows.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    const std::uint8_t* At(int x, int y) const { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

bool Load(const std::string& name, Picture& out) {
    platform::Image img;
    if (!img.LoadPNG(kData + "/Graphic/" + name + ".png")) return false;
    out.w = img.Width();
    out.h = img.Height();
    out.px.assign(static_cast<std::size_t>(out.w) * out.h * 4, 255);
    const int c = img.Channels();
    for (std::size_t i = 0; i < static_cast<std::size_t>(out.w) * out.h; ++i)
        for (int k = 0; k < c; ++k) out.px[i * 4 + k] = img.Data()[i * c + k];
    return true;
}

std::vector<assetmanifest::Picture> PicturesUnder(const std::string& folder) {
    std::vector<assetmanifest::Picture> out;
    for (const auto& p : assetmanifest::Pictures(kSource))
        if (p.name.rfind(folder, 0) == 0) out.push_back(p);
    return out;
}

// ---- margins --------------------------------------------------------------------------

// A picture drawn scaled or turned shows its outermost rows as hard edges: every picture
// but tiles and edge-to-edge backdrops keeps 2 fully transparent pixels on each side.
TEST(StyleRules, EveryPictureKeepsATransparentMargin) {
    constexpr int kMargin = 2;
    std::vector<std::string> failures;
    int checked = 0;
    for (const auto& m : assetmanifest::Pictures(kSource)) {
        if (m.tile || m.bleed) continue;
        Picture p;
        ASSERT_TRUE(Load(m.name, p)) << m.name;
        ++checked;
        int sides[4] = {p.w, p.h, p.w, p.h};  // left, top, right, bottom: first opaque distance
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                if (p.At(x, y)[3] == 0) continue;
                sides[0] = std::min(sides[0], x);
                sides[1] = std::min(sides[1], y);
                sides[2] = std::min(sides[2], p.w - 1 - x);
                sides[3] = std::min(sides[3], p.h - 1 - y);
            }
        if (*std::min_element(sides, sides + 4) < kMargin)
            failures.push_back(m.name + ": left " + std::to_string(sides[0]) + ", top " + std::to_string(sides[1]) +
                               ", right " + std::to_string(sides[2]) + ", bottom " + std::to_string(sides[3]));
    }
    std::string report;
    for (const auto& f : failures) report += "\n  " + f;
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " pictures reach their edge (mark a backdrop 'bleed'):" << report;
}

// ---- sound words at half opacity -------------------------------------------------------

double Linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const double rgb[3]) {
    return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}
double Contrast(const double a[3], const double b[3]) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The contrast of a colour drawn at half opacity over a backdrop, against that backdrop.
double HalfOpacityContrast(const double c[3], const double backdrop[3]) {
    const double mixed[3] = {0.5 * c[0] + 0.5 * backdrop[0], 0.5 * c[1] + 0.5 * backdrop[1],
                             0.5 * c[2] + 0.5 * backdrop[2]};
    return Contrast(mixed, backdrop);
}

// The style's two extreme backdrops: the pale day sky and the night.
const double kLightSky[3] = {0xd8, 0xf1, 0xff};
const double kNight[3] = {0x1f, 0x2a, 0x4a};

// The words are drawn at half opacity over whatever the fight is in front of. Each flat
// colour of a word (one covering 3 % of it or more) must carry on one of the two backdrops
// (3 : 1 after blending): the dark ink outline and drop on the light sky, the light fill
// on the night. A colour that carries on neither is a ghost. Both kinds cover a good part
// of the word, and the main fill is a strong colour, not white or a pastel.
TEST(StyleRules, SoundWordsReadAtHalfOpacityOnTheLightSkyAndTheNight) {
    std::vector<assetmanifest::Picture> words;
    for (const auto& p : assetmanifest::Pictures(kSource))
        if (p.IsSoundWord()) words.push_back(p);
    ASSERT_EQ(words.size(), 15u);
    for (const auto& m : words) {
        Picture p;
        ASSERT_TRUE(Load(m.name, p)) << m.name;
        std::map<std::uint32_t, int> colours;
        int opaque = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const std::uint8_t* c = p.At(x, y);
                if (c[3] != 255) continue;
                ++opaque;
                ++colours[(std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2]];
            }
        ASSERT_GT(opaque, 0) << m.name;
        int dark = 0, light = 0, mainLight = 0;
        double mainSaturation = 0;
        std::string ghosts;
        for (const auto& [key, count] : colours) {
            if (count * 100 < opaque * 3) continue;
            const double c[3] = {double(key >> 16), double((key >> 8) & 255), double(key & 255)};
            const double onSky = HalfOpacityContrast(c, kLightSky), onNight = HalfOpacityContrast(c, kNight);
            char hex[16];
            std::snprintf(hex, sizeof hex, "#%06x", key);
            if (onSky >= 3) {
                dark += count;
            } else if (onNight >= 3) {
                light += count;
                if (count > mainLight) {
                    mainLight = count;
                    const double hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
                    mainSaturation = hi > 0 ? (hi - lo) / hi : 0;
                }
            } else {
                char line[128];
                std::snprintf(line, sizeof line, " %s (%.2f on the sky, %.2f on the night)", hex, onSky, onNight);
                ghosts += line;
            }
        }
        EXPECT_EQ(ghosts, "") << m.name << ": colours that fade on both backdrops:" << ghosts;
        EXPECT_GE(dark * 4, opaque) << m.name << ": the dark outline and drop cover " << 100 * dark / opaque << " %";
        EXPECT_GE(light * 4, opaque) << m.name << ": the light fill covers " << 100 * light / opaque << " %";
        EXPECT_GE(mainSaturation, 0.3) << m.name << ": the fill is white or a pastel";
    }
}

// ---- faces at fighting size -----------------------------------------------------------

// How dark each pixel is over a white head (tinted art: the greys darken the tint).
std::vector<double> Darkness(const Picture& p) {
    std::vector<double> d(static_cast<std::size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const std::uint8_t* c = p.At(x, y);
            d[static_cast<std::size_t>(y) * p.w + x] = c[3] / 255.0 * (1 - (c[0] + c[1] + c[2]) / (3 * 255.0));
        }
    return d;
}

// Box-filtered down to side x side pixels: the face as the game shows it.
std::vector<double> Shrunk(const Picture& p, int side) {
    const std::vector<double> d = Darkness(p);
    std::vector<double> sum(static_cast<std::size_t>(side) * side, 0), weight(sum.size(), 0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int gx = std::min(side - 1, x * side / p.w), gy = std::min(side - 1, y * side / p.h);
            sum[static_cast<std::size_t>(gy) * side + gx] += d[static_cast<std::size_t>(y) * p.w + x];
            weight[static_cast<std::size_t>(gy) * side + gx] += 1;
        }
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] /= std::max(1.0, weight[i]);
    return sum;
}

std::vector<assetmanifest::Picture> Faces() { return PicturesUnder("game_images/skin/stick/head/head"); }

// At fighting size (about 34 pixels a head) every face must differ from every other in a
// patch of pixels a player can see, not in a line of two.
TEST(StyleRules, EveryFaceDiffersFromEveryOtherAtFightingSize) {
    const auto faces = Faces();
    ASSERT_EQ(faces.size(), 25u);
    const int side = static_cast<int>(std::lround(faces[0].GameWidthPixels()));
    ASSERT_GE(side, 30);
    ASSERT_LE(side, 40);
    std::vector<std::vector<double>> small;
    for (const auto& f : faces) {
        Picture p;
        ASSERT_TRUE(Load(f.name, p)) << f.name;
        small.push_back(Shrunk(p, side));
    }
    constexpr int kMinPixels = 40;  // two or three strokes of 3 screen pixels
    int closest = 1 << 30;
    std::string closestPair;
    for (std::size_t i = 0; i < small.size(); ++i)
        for (std::size_t j = i + 1; j < small.size(); ++j) {
            int differing = 0;
            for (std::size_t k = 0; k < small[i].size(); ++k) differing += std::fabs(small[i][k] - small[j][k]) >= 0.4;
            EXPECT_GE(differing, kMinPixels) << faces[i].name << " and " << faces[j].name << " differ in only "
                                             << differing << " pixels at " << side << " px";
            if (differing < closest) {
                closest = differing;
                closestPair = faces[i].name + " / " + faces[j].name;
            }
        }
    std::printf("faces at %d px: the closest pair %s differs in %d pixels\n", side, closestPair.c_str(), closest);
}

// Dark lines of the faces and the death crosses stay at least 3 screen pixels wide at
// fighting size: each dark shape mostly survives a morphological opening by a disc of
// that diameter.
TEST(StyleRules, FaceLinesAreThreePixelsWideAtFightingSize) {
    auto pictures = Faces();
    for (const auto& p : PicturesUnder("game_images/skin/stick/face_death")) pictures.push_back(p);
    ASSERT_EQ(pictures.size(), 26u);
    for (const auto& m : pictures) {
        Picture p;
        ASSERT_TRUE(Load(m.name, p)) << m.name;
        const double perScreenPixel = p.w / m.GameWidthPixels();
        const int r = static_cast<int>(std::floor(1.5 * perScreenPixel));
        const std::vector<double> d = Darkness(p);
        const auto idx = [&p](int x, int y) { return static_cast<std::size_t>(y) * p.w + x; };
        std::vector<char> dark(d.size()), eroded(d.size(), 0), opened(d.size(), 0);
        for (std::size_t i = 0; i < d.size(); ++i) dark[i] = d[i] >= 0.5;
        std::vector<std::pair<int, int>> disc;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r) disc.emplace_back(dx, dy);
        const auto isDark = [&](int x, int y) { return x >= 0 && y >= 0 && x < p.w && y < p.h && dark[idx(x, y)]; };
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                bool all = dark[idx(x, y)];
                for (std::size_t k = 0; all && k < disc.size(); ++k)
                    all = isDark(x + disc[k].first, y + disc[k].second);
                eroded[idx(x, y)] = all;
            }
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                if (!eroded[idx(x, y)]) continue;
                for (const auto& [dx, dy] : disc) {
                    const int X = x + dx, Y = y + dy;
                    if (X >= 0 && Y >= 0 && X < p.w && Y < p.h) opened[idx(X, Y)] = 1;
                }
            }
        // each dark shape (4-connected) of some size keeps at least half of itself
        std::vector<int> label(d.size(), 0);
        int next = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                if (!dark[idx(x, y)] || label[idx(x, y)]) continue;
                ++next;
                std::vector<std::pair<int, int>> stack{{x, y}};
                label[idx(x, y)] = next;
                int area = 0, kept = 0, x0 = x, x1 = x, y0 = y, y1 = y;
                while (!stack.empty()) {
                    auto [cx, cy] = stack.back();
                    stack.pop_back();
                    ++area;
                    kept += opened[idx(cx, cy)];
                    x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
                    const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
                    for (int k = 0; k < 4; ++k)
                        if (isDark(nx[k], ny[k]) && !label[idx(nx[k], ny[k])]) {
                            label[idx(nx[k], ny[k])] = next;
                            stack.emplace_back(nx[k], ny[k]);
                        }
                }
                if (area < 30) continue;  // edge specks of anti-aliasing
                EXPECT_GE(kept * 2, area)
                    << m.name << ": the dark shape at (" << x0 << ".." << x1 << ", " << y0 << ".." << y1
                    << ") is thinner than 3 screen pixels (" << 100 * kept / area << " % survives)";
            }
    }
}

// ---- hit sounds on a small speaker ----------------------------------------------------

// The energy (sum of squared samples) of a sound after the given sox effects.
double Energy(const std::string& file, const std::string& effects) {
    const std::string command = std::string("\"") + TAMVIK_SOX + "\" \"" + file + "\" -n " + effects + " stat 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) return -1;
    static const std::regex samples(R"(Samples read:\s+(\d+))"), rms(R"(RMS\s+amplitude:\s+([0-9.eE+-]+))");
    std::smatch s, r;
    if (!std::regex_search(out, s, samples) || !std::regex_search(out, r, rms)) return -1;
    const double a = std::stod(r[1]);
    return a * a * std::stod(s[1]);
}

std::string SoundFile(const std::string& name) { return kData + "/Sound/" + name + ".wav"; }

// A phone speaker plays little below 500 Hz: there every hit must carry at least the
// swing's energy, and in the 500 Hz - 5 kHz band it must be clearly louder (+3 dB).
TEST(StyleRules, HitsAreLouderThanTheSwingOnASmallSpeaker) {
    const double swingHigh = Energy(SoundFile("attack"), "sinc 500");
    const double swingBand = Energy(SoundFile("attack"), "sinc 500-5000");
    ASSERT_GT(swingHigh, 0) << "sox could not measure the swing";
    ASSERT_GT(swingBand, 0);
    int hits = 0;
    for (const auto& s : assetmanifest::Sounds(kSource)) {
        if (!s.hit) continue;
        ++hits;
        const double high = Energy(SoundFile(s.name), "sinc 500");
        const double band = Energy(SoundFile(s.name), "sinc 500-5000");
        EXPECT_GE(high, swingHigh) << s.name << ": above 500 Hz " << high << " against the swing's " << swingHigh;
        EXPECT_GE(band, 2 * swingBand) << s.name << ": in 500 Hz - 5 kHz " << 10 * std::log10(band / swingBand)
                                       << " dB against the swing";
    }
    EXPECT_GE(hits, 6) << "the five body hits and the heavy blow are marked 'hit' in assets/sounds.txt";
}

// The hit variants are different sounds, not one recipe at several pitches: with every
// number taken out, no two hit recipes are the same.
TEST(StyleRules, HitVariantsAreDistinctRecipes) {
    std::map<std::string, std::string> shapes;
    static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+)"), comment("#[^\n]*");
    for (const auto& s : assetmanifest::Sounds(kSource)) {
        if (!s.hit) continue;
        std::ifstream f(kSource + "/assets/sound/" + s.name + ".sfx");
        ASSERT_TRUE(f) << s.name;
        std::stringstream text;
        text << f.rdbuf();
        std::string shape = std::regex_replace(std::regex_replace(text.str(), comment, ""), number, "N");
        shape.erase(std::remove_if(shape.begin(), shape.end(), [](char c) { return c == ' ' || c == '\t'; }),
                    shape.end());
        for (const auto& [other, otherShape] : shapes)
            EXPECT_NE(shape, otherShape) << s.name << " is " << other << " with other numbers";
        shapes[s.name] = shape;
    }
}

}  // namespace
