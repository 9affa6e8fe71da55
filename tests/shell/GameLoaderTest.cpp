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
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

TEST(GameLoader, ReadsWholeFileUpToFirstZeroByte) {
    std::string dir = FreshTestDir("loader");
    std::string path = dir + "/f.txt";
    {
        std::ofstream f(path, std::ios::binary);
        f.write("abc\0def", 7);
    }
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(path));
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "abc");

    std::ofstream(dir + "/empty.txt").close();
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(dir + "/empty.txt"), nullptr);
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(dir + "/missing.txt"), nullptr);
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(path, 3), nullptr);  // larger than allowed
    EXPECT_EQ(GameLoader::ReadFullContentOfFile(dir), nullptr);      // a directory
}

TEST(GameLoader, SavesReplacesAndRemoves) {
    std::string dir = FreshTestDir("loader-save");
    std::string path = dir + "/s.dat";
    ASSERT_TRUE(GameLoader::SaveDataToFile("one\n", path));
    ASSERT_TRUE(GameLoader::SaveDataToFile("two\n", path));
    std::unique_ptr<char[]> text(GameLoader::ReadFullContentOfFile(path));
    ASSERT_TRUE(text);
    EXPECT_STREQ(text.get(), "two\n");
    EXPECT_TRUE(GameLoader::IsFileExist(path));
    EXPECT_FALSE(GameLoader::SaveDataToFile("x", dir + "/no/such/dir/s.dat"));
    EXPECT_TRUE(GameLoader::RemoveFile(path));
    EXPECT_FALSE(GameLoader::IsFileExist(path));
    EXPECT_FALSE(GameLoader::RemoveFile(path));
}

TEST(GameLoader, WritablePathEndsWithSeparator) {
    std::string dir = FreshTestDir("loader-home");
    platform::FileUtils::SetWritableDir(dir);
    EXPECT_EQ(GameLoader::GetWritablePath(), dir + "/");
}

}  // namespace
