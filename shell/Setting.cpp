/*
 * Turns the settings into text lines and back. A value is known by its line position alone, so the
 * order of the writes in GetSaveData and the case numbers in ParseSaveData must stay in step. The
 * helpers fix one text form for each kind of value, and a reader that finds no number leaves its
 * target as it was. A version-2 file runs through the same cases except for its bot line, and its
 * colours are converted once all lines are in.
 */
#include "shell/Setting.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The C library's decimal conversions, without their undefined cases: false when the
// text holds no number; values beyond the type are clamped.
bool ReadInt(const char* text, int& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    // strtol leaves end at the start when it finds no digits. Trailing text is ignored, so "12abc"
    // reads as 12.
    if (end == text) return false;
    // A long can be wider than an int: 3000000000 becomes 2147483647 instead of wrapping in the
    // cast.
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    out = static_cast<int>(v);
    return true;
}

bool ReadFloat(const char* text, float& out) {
    char* end = nullptr;
    // Read as a double so that the range can be checked before narrowing. strtod also accepts
    // "inf", which is clamped to FLT_MAX, and "nan", which is refused because it would slip past
    // both comparisons.
    double v = std::strtod(text, &end);
    if (end == text || std::isnan(v)) return false;
    if (v > FLT_MAX) v = FLT_MAX;
    if (v < -FLT_MAX) v = -FLT_MAX;
    out = static_cast<float>(v);
    return true;
}

bool ReadFlag(const char* text, bool& out) {
    int v = 0;
    if (!ReadInt(text, v)) return false;
    // Only 1 means true; 0, 2 and -1 all read as false.
    out = v == 1;
    return true;
}

// Splits at ',' and converts every non-empty piece (no number reads as 0).
void ReadIntList(const char* text, std::vector<int>& out) {
    out.clear();
    std::string piece;
    for (const char* p = text;; ++p) {
        // The terminator closes a piece just as a comma does, so the last number is stored too.
        // "5,,x,7" gives 5, 0, 7, and a lone "," gives an empty list.
        if (*p == ',' || *p == '\0') {
            if (!piece.empty()) {
                int v = 0;
                ReadInt(piece.c_str(), v);
                out.push_back(v);
                piece.clear();
            }
            if (*p == '\0') break;
        } else {
            piece += *p;
        }
    }
}

void ReadPairList(const char* text, std::vector<int>& out) {
    ReadIntList(text, out);
    // Callers get an even count. The first entry is the one dropped, so 9,1,3 becomes the pair (1,
    // 3).
    if (out.size() % 2 != 0) out.erase(out.begin());
}

void WriteInt(std::string& s, int v) {
    // A 32-bit int takes at most 11 characters with its sign, so to_chars cannot run out of room.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
    s += '\n';
}

void WriteFlag(std::string& s, bool v) { s += v ? "1\n" : "0\n"; }

// As a standard stream writes a float by default.
void WriteFloat(std::string& s, float v) {
    char buf[32];
    // Six significant digits, with an exponent where that is shorter: 0.25 stays 0.25 and 1234567
    // becomes 1.23457e+06. A value can therefore come back slightly rounded.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    s.append(buf, r.ptr);
    s += '\n';
}

void WriteIntList(std::string& s, const std::vector<int>& list) {
    if (list.empty()) {
        s += ",\n";
        return;
    }
    char buf[16];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) s += ',';
        auto r = std::to_chars(buf, buf + sizeof buf, list[i]);
        s.append(buf, r.ptr);
    }
    s += '\n';
}

// Indexed by the old colour number: body colour 3 becomes 225 and eye colour 3 becomes 108.
const int BODY_COLORS[10] = {8, 245, 229, 225, 91, 0, 234, 241, 287, 271};
const int EYE_COLORS[10] = {24, 145, 104, 108, 163, 125, 127, 124, 253, 143};

}  // namespace

char* Setting::GetSaveData() {
    std::string s;
    s.reserve(256);
    // The constant is written, not the version field, so data converted from version 2 is not
    // converted again at the next load.
    WriteInt(s, VERSION);
    WriteFlag(s, soundOn);
    WriteFlag(s, musicOn);
    WriteInt(s, playPeriods);
    WriteInt(s, extra4);
    WriteFloat(s, gameSpeed);
    WriteFloat(s, zoom);
    WriteInt(s, coins);
    WriteIntList(s, weaponStock);
    WriteIntList(s, bagWeapons);
    WriteInt(s, selectedMode);
    WriteInt(s, skinType);
    WriteInt(s, currentMap);
    WriteInt(s, level);
    WriteInt(s, experience);
    WriteInt(s, nextLevelScore);
    WriteInt(s, killCount);
    WriteInt(s, bodyColor);
    WriteInt(s, eyeColor);
    WriteInt(s, demoHighScore);
    WriteInt(s, bestWave);
    WriteInt(s, extra21);
    WriteIntList(s, extremeStars);
    WriteIntList(s, customSkinCodes);
    WriteInt(s, skinCode);
    // Flattened to three numbers a bot: (4, 7, on) and (5, 0, off) are written as 4,7,1,5,0,0.
    std::vector<int> bots;
    bots.reserve(customBots.size() * 3);
    for (const CustomBot& b : customBots) {
        bots.push_back(b.skinType);
        bots.push_back(b.skinCode);
        bots.push_back(b.enabled ? 1 : 0);
    }
    WriteIntList(s, bots);
    WriteInt(s, clothes);
    WriteInt(s, extra27);
    WriteInt(s, faceColor);
    WriteInt(s, background);
    WriteIntList(s, meteorBest);
    WriteIntList(s, shootingBest);

    // The copy includes the terminating null. It comes from new[] and no pointer to it is kept
    // here, so releasing it with delete[] falls to the caller.
    char* text = new char[s.size() + 1];
    std::memcpy(text, s.c_str(), s.size() + 1);
    return text;
}

void Setting::ParseSaveData(std::vector<char*>& lines) {
    int fileVersion = VERSION;  // other versions than 2 read as 3
    int n = static_cast<int>(lines.size());
    if (n > LINE_COUNT) n = LINE_COUNT;
    for (int i = 0; i < n; ++i) {
        const char* line = lines[static_cast<std::size_t>(i)];
        switch (i) {
            case 0:
                // This line has to be read before the others, since case 25 and the colour
                // conversion depend on it.
                ReadInt(line, fileVersion);
                break;
            case 1:
                ReadFlag(line, soundOn);
                break;
            case 2:
                ReadFlag(line, musicOn);
                break;
            case 3:
                ReadInt(line, playPeriods);
                break;
            case 4:
                ReadInt(line, extra4);
                break;
            case 5:
                ReadFloat(line, gameSpeed);
                break;
            case 6:
                ReadFloat(line, zoom);
                break;
            case 7:
                ReadInt(line, coins);
                break;
            case 8:
                ReadIntList(line, weaponStock);
                break;
            case 9:
                ReadIntList(line, bagWeapons);
                break;
            case 10:
                ReadInt(line, selectedMode);
                break;
            case 11:
                ReadInt(line, skinType);
                break;
            case 12:
                ReadInt(line, currentMap);
                break;
            case 13:
                ReadInt(line, level);
                break;
            case 14:
                ReadInt(line, experience);
                break;
            case 15:
                ReadInt(line, nextLevelScore);
                break;
            case 16:
                ReadInt(line, killCount);
                break;
            case 17:
                ReadInt(line, bodyColor);
                break;
            case 18:
                ReadInt(line, eyeColor);
                break;
            case 19:
                ReadInt(line, demoHighScore);
                break;
            case 20:
                ReadInt(line, bestWave);
                break;
            case 21:
                ReadInt(line, extra21);
                break;
            case 22:
                ReadPairList(line, extremeStars);
                break;
            case 23:
                ReadIntList(line, customSkinCodes);
                break;
            case 24:
                ReadInt(line, skinCode);
                break;
            case 25:
                // The text of a version-2 line is not parsed; its presence adds one enabled bot
                // with type 0 and code 0.
                if (fileVersion == 2) {
                    customBots.emplace_back(0, 0, true);
                } else {
                    std::vector<int> fields;
                    ReadIntList(line, fields);
                    customBots.clear();
                    // Takes whole triples only: seven fields give two bots and the seventh is
                    // dropped.
                    for (std::size_t f = 0; f + 2 < fields.size(); f += 3)
                        customBots.emplace_back(fields[f], fields[f + 1], fields[f + 2] == 1);
                }
                break;
            case 26:
                ReadInt(line, clothes);
                break;
            case 27:
                ReadInt(line, extra27);
                break;
            case 28:
                ReadInt(line, faceColor);
                break;
            case 29:
                ReadInt(line, background);
                break;
            case 30:
                ReadPairList(line, meteorBest);
                break;
            case 31:
                ReadPairList(line, shootingBest);
                break;
            default:
                break;
        }
    }
    if (fileVersion == 2) ConvertColor();
}

// Colours outside 0..9 are kept as they are. Must run only once per load, because a result can
// itself lie in 0..9: body colour 5 becomes 0, and a second run would make that 8.
void Setting::ConvertColor() {
    if (bodyColor >= 0 && bodyColor <= 9) bodyColor = BODY_COLORS[bodyColor];
    faceColor = bodyColor;
    if (eyeColor >= 0 && eyeColor <= 9) eyeColor = EYE_COLORS[eyeColor];
}
