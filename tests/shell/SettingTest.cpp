/*
 * Checks how a Setting record becomes 32 lines of text, is scrambled for the disk and is read
 * back, including an older version, malformed values, garbage and interrupted saves. SaveText
 * gives a record's plain text, which most tests use to compare whole records. PlainFile builds
 * such a text with chosen lines replaced, WriteRaw stores it, and Load takes it without
 * scrambling. The SettingFile fixture gives each test a fresh writable folder, where Load and Save
 * use setting.dat when no name is passed. Line indexes count from zero.
 */
#include <sys/wait.h>
#include <unistd.h>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "shell/GameLoader.h"
#include "shell/Setting.h"
#include "tests/support/base/TestFiles.h"

namespace {

std::string SaveText(Setting& s) {
    // GetSaveData hands over an array that the caller must free. The text is copied into the
    // returned string before the pointer releases it.
    std::unique_ptr<char[]> text(s.GetSaveData());
    return text.get();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A final line feed adds no empty entry, so 32 terminated lines give exactly 32 strings.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string ReadRaw(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteRaw(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string Decoded(std::string raw) {
    // Decode works in place on zero-terminated text. The parameter is taken by value, so the
    // caller's bytes stay scrambled.
    GameSetting::Decode(raw.data());
    return raw;
}

// 32 plain lines, with some lines replaced.
std::string PlainFile(const std::vector<std::pair<int, std::string>>& changes) {
    Setting fresh;
    std::vector<std::string> lines = SplitLines(SaveText(fresh));
    // Indexes must be 0 to 31, as nothing checks them. A replacement containing a line feed would
    // push all later lines down by one.
    for (auto& c : changes) lines[static_cast<std::size_t>(c.first)] = c.second;
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

class SettingFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestDir("setting");
        // From here on, Save() and Load() without a name work on the file at path, so a test can
        // plant or inspect its bytes directly.
        platform::FileUtils::SetWritableDir(dir);
        path = dir + "/setting.dat";
    }
    std::string dir, path;
};

TEST(Setting, FreshRecordSavesAsTheThirtyTwoDefaultLines) {
    Setting s;
    std::vector<std::string> expected = {"3", "1", "1", "0", "0", "0", "0", "0", ",", ","};
    for (int i = 0; i < 12; ++i) expected.push_back("0");
    for (const char* l : {",", ",", "0", ",", "0", "0", "0", "0", ",", ","}) expected.push_back(l);
    std::string text = SaveText(s);
    EXPECT_EQ(SplitLines(text), expected);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(expected.size(), 32u);
}

TEST(Setting, WritesEveryFieldInItsLine) {
    Setting s;
    s.soundOn = false;
    s.gameSpeed = 1.125f;
    s.zoom = 1.1f;
    s.coins = -7;
    s.weaponStock = {3, 10, 4, 1000000000};
    s.customBots = {CustomBot(25, 12345, true), CustomBot(3, 0, false)};
    // The two ends of the int range must be written in full, without wrapping or losing the sign.
    s.shootingBest = {INT_MIN, INT_MAX};
    std::vector<std::string> lines = SplitLines(SaveText(s));
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[5], "1.125");
    EXPECT_EQ(lines[6], "1.1");
    EXPECT_EQ(lines[7], "-7");
    EXPECT_EQ(lines[8], "3,10,4,1000000000");
    EXPECT_EQ(lines[25], "25,12345,1,3,0,0");
    EXPECT_EQ(lines[31], "-2147483648,2147483647");
}

TEST_F(SettingFile, PlainFileLoadsAsWrittenAndSavesScrambled) {
    std::string plain = PlainFile({{3, "17"}, {5, "1.125"}, {7, "900"}, {9, "5,6"}, {25, "1,2,1,0,0,0"}});
    WriteRaw(path, plain);
    Setting s;
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.playPeriods, 17);
    EXPECT_EQ(s.gameSpeed, 1.125f);  // exactly
    EXPECT_EQ(s.coins, 900);
    EXPECT_EQ(s.bagWeapons, (std::vector<int>{5, 6}));
    EXPECT_EQ(s.customBots, (std::vector<CustomBot>{CustomBot(1, 2, true), CustomBot(0, 0, false)}));
    // Holds because the replaced lines are already in the form the writer uses; a value such as 01
    // would come back as 1.
    EXPECT_EQ(SaveText(s), plain);

    ASSERT_TRUE(s.Save());
    std::string raw = ReadRaw(path);
    ASSERT_EQ(raw.size(), plain.size());
    // Plain text ends in a line feed and the scrambled text must not. It must also hold no zero
    // byte, since Decode would take that for the end.
    EXPECT_NE(raw.back(), '\n');
    EXPECT_EQ(raw.find('\0'), std::string::npos);
    // The shift depends on the position: index 0 holds the digit 3 plus SHIFT_EVEN, index 1 the
    // line feed plus SHIFT_ODD. The cast keeps bytes above 127 from comparing as negative numbers.
    EXPECT_EQ(static_cast<unsigned char>(raw[0]), '3' + GameSetting::SHIFT_EVEN);
    EXPECT_EQ(static_cast<unsigned char>(raw[1]), '\n' + GameSetting::SHIFT_ODD);
    EXPECT_EQ(Decoded(raw), plain);

    Setting again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(SaveText(again), plain);
}

TEST(Setting, ScramblingIsUndoneAtBothParities) {
    std::string all;
    // Starts at 1, because a zero byte would end the text before the other values were tried.
    for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
    all += 'x';  // last byte not a line feed
    // The leading x moves each byte by one position, so a value that met the even shift in the
    // first text meets the odd one in the second.
    for (const std::string& original : {all, std::string("x") + all}) {
        std::string t = original;
        GameSetting::Encode(t.data());
        GameSetting::Decode(t.data());
        // Encoding can make a byte zero, which ends the text there; only the saved text,
        // made of printable bytes, must come back whole.
        EXPECT_EQ(std::string(t.c_str()), original.substr(0, std::strlen(t.c_str())));
    }
    std::string saved = "3\n1\n,\n-12.5e+06\n";
    std::string t = saved;
    GameSetting::Encode(t.data());
    EXPECT_EQ(std::strlen(t.c_str()), saved.size());
    GameSetting::Decode(t.data());
    EXPECT_EQ(t, saved);
}

TEST_F(SettingFile, VersionTwoConvertsColoursAndCustomBots) {
    // The old colour numbers tried here from 0 to 9 are mapped to new ones, with separate results
    // for body and eye: body 3 becomes 225, eye 0 becomes 24. Numbers outside that range, such as
    // 10, -1 or 12, stay as they are. The face takes the body's new colour.
    struct Case {
        int body, eye, newBody, newEye;
    } cases[] = {{3, 0, 225, 24}, {0, 9, 8, 143}, {9, 5, 271, 125}, {10, -1, 10, -1}, {-3, 12, -3, 12}};
    for (const Case& c : cases) {
        WriteRaw(path, PlainFile({{0, "2"},
                                  {17, std::to_string(c.body)},
                                  {18, std::to_string(c.eye)},
                                  {25, "7,7,1,8,8,0"},
                                  {28, "99"}}));
        Setting s;
        ASSERT_TRUE(s.Load());
        EXPECT_EQ(s.bodyColor, c.newBody) << c.body;
        EXPECT_EQ(s.faceColor, c.newBody) << c.body;
        EXPECT_EQ(s.eyeColor, c.newEye) << c.eye;
        EXPECT_EQ(s.customBots, (std::vector<CustomBot>{CustomBot(0, 0, true)}));
        EXPECT_EQ(SplitLines(SaveText(s))[0], "3");
    }
}

TEST_F(SettingFile, ReadingRulesLineByLine) {
    // Numbers are read up to the first character that does not fit, and values out of range stop
    // at the nearest limit. In a list, empty items are skipped and an unreadable item counts as 0,
    // so "a,,3," gives 0,3. A bot needs all three of its numbers, and its flag is on only for 1.
    struct Case {
        int line;
        const char* text;
        const char* saved;  // how the line reads back
    } cases[] = {
        {1, "2", "0"},  // only 1 is on
        {1, "1", "1"},
        {2, "01", "1"},
        {3, "12abc", "12"},
        {3, "abc", "0"},  // no number: keeps the built-in 0
        {7, " -42", "-42"},
        {7, "99999999999999999999", "2147483647"},
        {7, "-99999999999999999999", "-2147483648"},
        {5, "1e999", "3.40282e+38"},
        {5, "-1e999", "-3.40282e+38"},
        {5, "nan", "0"},
        {6, "2.5junk", "2.5"},
        {8, "a,,3,", "0,3"},
        {8, ",,,", ","},
        {22, "1,5,3", "5,3"},
        {30, "4", ","},
        {31, "1,2,3,4", "1,2,3,4"},
        {25, "1,2,1,3,4", "1,2,1"},  // an incomplete bot is dropped
        {25, "1,2,5", "1,2,0"},
        {23, "99999999999,-1", "2147483647,-1"},
    };
    for (const Case& c : cases) {
        // Just one line differs from the defaults, so a wrong result can come only from how that
        // line is read.
        WriteRaw(path, PlainFile({{c.line, c.text}}));
        Setting s;
        ASSERT_TRUE(s.Load());
        EXPECT_EQ(SplitLines(SaveText(s))[static_cast<std::size_t>(c.line)], c.saved)
            << "line " << c.line << " '" << c.text << "'";
    }
}

TEST_F(SettingFile, UnreadableFieldsKeepTheirValues) {
    Setting s;
    s.coins = 500;
    s.gameSpeed = 1.125f;
    s.level = 4;
    s.bagWeapons = {1, 2};
    WriteRaw(path, "3\n0\n1\n9\n0\nfast\n1.1\nmany\n");  // 8 lines
    ASSERT_TRUE(s.Load());
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(s.playPeriods, 9);
    EXPECT_EQ(s.gameSpeed, 1.125f);
    EXPECT_EQ(s.zoom, 1.1f);
    EXPECT_EQ(s.coins, 500);
    EXPECT_EQ(s.level, 4);
    EXPECT_EQ(s.bagWeapons, (std::vector<int>{1, 2}));

    WriteRaw(path, PlainFile({}) + "77\n88\n");  // lines after the last are ignored
    Setting t;
    ASSERT_TRUE(t.Load());
    EXPECT_EQ(SaveText(t), PlainFile({}));
}

TEST_F(SettingFile, GarbageNeverBreaksTheLoader) {
    // The fixed seed gives the same 200 inputs on each run, so a failing round can be repeated.
    std::mt19937 rng(7);
    Setting keep;
    keep.coins = 321;
    for (int round = 0; round < 200; ++round) {
        std::string data(static_cast<std::size_t>(rng() % 3000), '\0');
        // Odd rounds use all 256 byte values. Even rounds use 44 to 107, from the comma to the
        // letter k, which takes in the digits, the minus sign and the point and so reaches further
        // into number reading.
        for (char& c : data) c = static_cast<char>(rng() % (round % 2 ? 256 : 64) + (round % 2 ? 0 : ','));
        WriteRaw(path, data);
        Setting s;
        // The result is ignored, as garbage may load or be refused. Either way the record must
        // still write 32 lines.
        s.Load();
        std::string text = SaveText(s);
        EXPECT_EQ(SplitLines(text).size(), 32u);
    }
    // Too large to be a record: not read at all.
    WriteRaw(path, std::string(GameSetting::MAX_FILE_BYTES + 1, '7'));
    EXPECT_FALSE(keep.Load());
    EXPECT_EQ(keep.coins, 321);
    // Missing or empty.
    GameLoader::RemoveFile(path);
    EXPECT_FALSE(keep.Load());
    WriteRaw(path, "");
    EXPECT_FALSE(keep.Load());
    EXPECT_EQ(keep.coins, 321);
}

TEST_F(SettingFile, FailedSaveIsReportedAndChangesNothing) {
    Setting s;
    s.coins = 10;
    ASSERT_TRUE(s.Save());
    std::string before = ReadRaw(path);
    s.coins = 20;
    EXPECT_FALSE(s.Save("no-such-folder/setting.dat"));
    ASSERT_TRUE(platform::FileUtils::MakeDirectories(dir + "/taken.dat"));
    EXPECT_FALSE(s.Save("taken.dat"));  // a directory is in the way
    EXPECT_EQ(s.coins, 20);
    // Both failed saves went to other names, so the good file must be the same byte for byte.
    EXPECT_EQ(ReadRaw(path), before);
}

// A process killed at any moment of a save leaves the old record or the new one, never a
// mixture, an empty or a missing file.
TEST_F(SettingFile, KilledDuringSaveLeavesTheOldOrTheNewRecord) {
    Setting a, b;
    a.coins = 111;
    // The two records differ greatly in length, so a cut or mixed file would match neither text.
    a.weaponStock.assign(400, 1);
    b.coins = 222;
    b.weaponStock.assign(900, 2);
    b.customBots.assign(50, CustomBot(3, 4, true));
    const std::string textA = SaveText(a), textB = SaveText(b);
    // A complete record must exist before the first kill; otherwise an early kill could leave
    // nothing to load.
    ASSERT_TRUE(a.Save());
    std::mt19937 rng(12345);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 60; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves b and a in turn until it is killed, so it never leaves the loop to
            // run the rest of the test.
            for (int i = 0;; ++i) (i % 2 ? a : b).Save();
        }
        // A wait of 0 to 3999 microseconds lets the kill land at different points of a save.
        usleep(static_cast<useconds_t>(rng() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child has ended makes sure it no longer writes while the file is
        // loaded.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        Setting loaded;
        ASSERT_TRUE(loaded.Load()) << "round " << round;
        std::string text = SaveText(loaded);
        ASSERT_TRUE(text == textA || text == textB) << "round " << round;
        (text == textA ? sawA : sawB)++;
    }
    // Which record survives depends on timing, so neither count is required on its own.
    EXPECT_GT(sawA + sawB, 0);
}

}  // namespace

namespace {

// The fuzzer's committed seeds load as records that save and load back unchanged.
TEST_F(SettingFile, FuzzSeedsLoadAndRoundTrip) {
    std::string seeds = std::string(TAMVIK_SOURCE_DIR) + "/fuzz/seeds/settings";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        // The seed is copied to path, so the Save below overwrites the copy and leaves the seed
        // alone.
        WriteRaw(path, ReadRaw(entry.path().string()));
        Setting s;
        ASSERT_TRUE(s.Load()) << entry.path();
        std::string text = SaveText(s);
        EXPECT_EQ(SplitLines(text).size(), 32u) << entry.path();
        ASSERT_TRUE(s.Save());
        Setting again;
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(SaveText(again), text) << entry.path();
        ++count;
    }
    // Without a minimum, an empty seed folder would pass with nothing tested.
    EXPECT_GE(count, 5);
}

}  // namespace
