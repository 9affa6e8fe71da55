/*
 * Checks the file layer under the game's data: splitting text into lines, reading and saving whole
 * files, judging asset names and loading name lists. The tests work on real files in fresh
 * directories, and the name list test points the asset root at its own folder. Failures are
 * expected as null or false results, with name lists also reporting on stderr.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "shell/GameLoader.h"
#include "tests/support/base/TestFiles.h"

namespace {

// ParseLines works on a writable, zero-terminated buffer and hands back char pointers, so the text
// is copied in first and the lines are copied out into strings before the buffer goes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    std::vector<char*> lines;
    GameLoader::ParseLines(buf.data(), lines);
    return std::vector<std::string>(lines.begin(), lines.end());
}

TEST(GameLoader, ParseLinesSkipsRunsOfLineFeedsAndCutsOneCarriageReturn) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\n\n\n", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"\n\na\n\n\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"x\ry\n", {"x\ry"}},
    };
    // Only the one carriage return right before a line feed goes: "a\r\r\nb" gives "a\r" and "b",
    // and the one inside "x\ry" stays.
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

TEST(GameLoader, ReadsWholeFileUpToFirstZeroByte) {
    std::string dir = FreshTestDir("loader");
    std::string path = dir + "/f.txt";
    {
        std::ofstream f(path, std::ios::binary);
        // The length is given because the text holds a zero byte. The surrounding block closes the
        // stream, so all 7 bytes are on disk before the read.
        f.write("abc\0def", 7);
    }
    // The caller owns the returned array and must free it with delete[], which this pointer type
    // does.
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(path));
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "abc");

    std::ofstream(dir + "/empty.txt").close();
    // An empty file gives null just like a missing one, so a caller cannot tell them apart by the
    // result.
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(dir + "/empty.txt"), nullptr);
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(dir + "/missing.txt"), nullptr);
    // The limit counts the bytes of the file, not the text before the zero: 7 is over 3, although
    // "abc" would fit.
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(path, 3), nullptr);  // larger than allowed
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(dir), nullptr);      // a directory
}

TEST(GameLoader, SavesReplacesAndRemoves) {
    std::string dir = FreshTestDir("loader-save");
    std::string path = dir + "/s.dat";
    ASSERT_TRUE(GameLoader::SaveDataToFile("one\n", path));
    // The second save replaces the content instead of adding to it.
    ASSERT_TRUE(GameLoader::SaveDataToFile("two\n", path));
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(path));
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "two\n");
    EXPECT_TRUE(GameLoader::IsFileExist(path));
    // Saving does not create missing directories.
    EXPECT_FALSE(GameLoader::SaveDataToFile("x", dir + "/no/such/dir/s.dat"));
    EXPECT_TRUE(GameLoader::RemoveFile(path));
    EXPECT_FALSE(GameLoader::IsFileExist(path));
    EXPECT_FALSE(GameLoader::RemoveFile(path));
}

TEST(GameLoader, AssetNamesStayInsideGameData) {
    struct Case {
        std::string name;
        bool safe;
    } const cases[] = {
        {"game_images/menu/btn_play", true},
        {"a..b", true},
        {"..a/b", true},
        {"./a", true},
        {"win\r", true},
        {"..", false},
        {"../../outside", false},
        {"a/../../b", false},
        {"a/..", false},
        {"/etc/passwd", false},
        {std::string("a\0b", 3), false},
        {"", false},
    };
    // Two dots are refused only as a whole path part, so "a..b" and "..a/b" pass. "a/.." fails
    // even though it climbs no higher than its start.
    for (const Case& c : cases) EXPECT_EQ(GameLoader::IsSafeAssetName(c.name), c.safe) << c.name;
}

// A name list is bounded (bytes and names) and keeps its names inside GameData; anything
// else is reported on one line naming the list, and the list is not whole.
TEST(GameLoader, NameListsAreBoundedAndKeepTheirNamesInside) {
    const std::string oldRoot = platform::FileUtils::AssetRoot();
    const std::string root = FreshTestDir("loader-lists");
    platform::FileUtils::SetAssetRoot(root);
    platform::FileUtils::MakeDirectories(root + "/GameData");
    auto list = [&](const std::string& text, std::vector<std::string>& names) {
        platform::FileUtils::WriteFileAtomic(root + "/GameData/list.dat", text);
        // Cleared before each read, so names left from the previous list cannot pass for results.
        names.clear();
        ::testing::internal::CaptureStderr();
        const bool whole = GameLoader::ReadNameList("GameData/list.dat", names);
        return std::make_pair(whole, ::testing::internal::GetCapturedStderr());
    };
    std::vector<std::string> names;
    auto r = list("a\n\n\nb/c\nwin\r\n", names);
    EXPECT_TRUE(r.first);
    EXPECT_EQ(r.second, "");
    // Unlike ParseLines, a name list keeps the carriage return, so "win\r" stays a name of its
    // own.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b/c", "win\r"}));
    EXPECT_TRUE(list("", names).first);  // empty: whole, no names

    // The length 27 carries the text past its zero byte. Three names are refused, "../../outside",
    // "/abs" and the one holding the zero, while "a" and "d" around them are kept.
    r = list(std::string("a\n../../outside\n/abs\nb\0c\nd\n", 27), names);
    EXPECT_FALSE(r.first);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(std::count(r.second.begin(), r.second.end(), '\n'), 1) << r.second;
    EXPECT_NE(r.second.find(root + "/GameData/list.dat"), std::string::npos) << r.second;
    EXPECT_NE(r.second.find("3 name(s)"), std::string::npos) << r.second;
    EXPECT_NE(r.second.find("../../outside"), std::string::npos) << r.second;

    std::string many;
    // The <= makes this one name more than the limit. Too long a list yields no names at all,
    // whereas a list with bad names keeps its good ones.
    for (std::size_t i = 0; i <= GameLoader::kMaxListNames; ++i) many += "n\n";
    r = list(many, names);
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(names.empty());
    EXPECT_NE(r.second.find("more than"), std::string::npos) << r.second;

    r = list(std::string(GameLoader::kMaxListBytes + 1, 'x'), names);
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(names.empty());

    names.clear();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(GameLoader::ReadNameList("GameData/none.dat", names));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("none.dat: missing"), std::string::npos);
    // The test uses only EXPECT checks, which do not leave early, so this restore is reached even
    // after a failed one.
    platform::FileUtils::SetAssetRoot(oldRoot);
}

TEST(GameLoader, WritablePathEndsWithSeparator) {
    std::string dir = FreshTestDir("loader-home");
    platform::FileUtils::SetWritableDir(dir);
    // The directory was set without a trailing slash; the getter adds it, so a file name can be
    // appended directly.
    EXPECT_EQ(GameLoader::GetWritablePath(), dir + "/");
}

}  // namespace
