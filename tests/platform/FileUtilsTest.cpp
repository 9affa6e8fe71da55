/*
 * Checks the file helpers against a real file system, then the key code table and the mapping from
 * window to design coordinates. A save goes through a temporary beside the target, named after it
 * with .tmp and the saver's process id, and a rename puts it in place, so a failed save leaves the
 * old content. The next save of the same target clears temporaries whose saver no longer runs. The
 * writable directory and asset root are static settings that stay changed after their test.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileUtils.h"
#include "platform/KeyCodes.h"
#include "platform/ViewportFit.h"
#include "tests/support/base/TestFiles.h"

namespace {

using platform::FileUtils;

TEST(FileUtils, AtomicWriteReplacesAndReadsBack) {
    std::string dir = FreshTestDir("files");
    std::string path = dir + "/record.dat";
    ASSERT_TRUE(FileUtils::WriteFileAtomic(path, "first"));
    // The length is given because the text holds a zero byte: 6 + 1 + 6 = 13. Without it the
    // string would stop after "second".
    ASSERT_TRUE(FileUtils::WriteFileAtomic(path, std::string("second\0binary", 13)));
    std::string back;
    ASSERT_TRUE(FileUtils::ReadFile(path, back));
    EXPECT_EQ(back, std::string("second\0binary", 13));
    EXPECT_TRUE(FileUtils::FileExists(path));
    EXPECT_FALSE(FileUtils::FileExists(dir));  // a directory is not a file
    std::string fifo = dir + "/pipe";
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(FileUtils::ReadFile(fifo, back));  // refused at once, no writer needed
    EXPECT_FALSE(FileUtils::ReadFile(dir, back));
    // The last argument is the largest size accepted. The 13 bytes exceed 3, and the buffer ends
    // up empty instead of holding a cut-off piece.
    EXPECT_FALSE(FileUtils::ReadFile(path, back, 3));  // over the limit
    EXPECT_TRUE(back.empty());
    EXPECT_TRUE(FileUtils::RemoveFile(path));
    EXPECT_FALSE(FileUtils::FileExists(path));
    EXPECT_FALSE(FileUtils::ReadFile(path, back));
}

TEST(FileUtils, FailedWriteLeavesTheOldFileAndNoTemporary) {
    std::string dir = FreshTestDir("files-fail");
    std::string path = dir + "/keep.dat";
    ASSERT_TRUE(FileUtils::WriteFileAtomic(path, "old"));
    // The target is a directory: the rename fails.
    std::string blocked = dir + "/blocked";
    ASSERT_TRUE(FileUtils::MakeDirectories(blocked + "/inside"));
    EXPECT_FALSE(FileUtils::WriteFileAtomic(blocked, "new"));
    // A save does not create missing parent directories.
    EXPECT_FALSE(FileUtils::WriteFileAtomic(dir + "/missing/dir/file", "new"));
    std::string back;
    ASSERT_TRUE(FileUtils::ReadFile(path, back));
    EXPECT_EQ(back, "old");
    struct stat st;
    // The failed rename must not leave the temporary behind, which would carry this process's id.
    EXPECT_NE(::stat((blocked + ".tmp" + std::to_string(getpid())).c_str(), &st), 0);
}

// A saver killed mid-write leaves its temporary; the next save clears those of dead savers only.
TEST(FileUtils, SaveRemovesTemporariesOfDeadSavers) {
    std::string dir = FreshTestDir("files-stale");
    std::string path = dir + "/keep.dat";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
    // which could print test output twice.
    if (child == 0) _exit(0);
    // Waiting also reaps the child. Until then its id would still belong to an existing process
    // and its temporary would look live.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);  // a pid that no longer runs
    const std::string dead = path + ".tmp" + std::to_string(child);
    const std::string kept[] = {
        path + ".tmp1",                                  // init: always running
        path + ".tmp" + std::to_string(getppid()),       // a live saver
        path + ".tmpabc",                                // not ours
        dir + "/other.dat.tmp" + std::to_string(child),  // another file's
    };
    ASSERT_TRUE(FileUtils::WriteFileAtomic(dead, "half"));
    // Each name is itself the target of a complete save here, which is a simple way to plant a
    // file that looks like a leftover.
    for (const std::string& k : kept) ASSERT_TRUE(FileUtils::WriteFileAtomic(k, "half"));
    ASSERT_TRUE(FileUtils::WriteFileAtomic(path, "whole"));
    EXPECT_FALSE(FileUtils::FileExists(dead));
    for (const std::string& k : kept) EXPECT_TRUE(FileUtils::FileExists(k)) << k;
    std::string back;
    ASSERT_TRUE(FileUtils::ReadFile(path, back));
    EXPECT_EQ(back, "whole");
}

TEST(FileUtils, WritableDirectoryIsCreatedOnFirstUse) {
    std::string dir = FreshTestDir("writable") + "/a/b";
    FileUtils::SetWritableDir(dir);
    EXPECT_EQ(FileUtils::WritablePath(), dir + "/");
    struct stat st;
    EXPECT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(FileUtils::WritableFile("setting.dat"), dir + "/setting.dat");
    // An absolute path is returned as it is, without the writable directory in front.
    EXPECT_EQ(FileUtils::WritableFile("/abs/x"), "/abs/x");
    FileUtils::SetAssetRoot("/data/");
    EXPECT_EQ(FileUtils::AssetPath("GameData/a.png"), "/data/GameData/a.png");
    // The root works with or without a trailing slash, and the joined path has exactly one.
    FileUtils::SetAssetRoot("/data");
    EXPECT_EQ(FileUtils::AssetPath("GameData/a.png"), "/data/GameData/a.png");
}

TEST(KeyCodes, EveryScancodeGetsItsOwnCodeBelow256) {
    std::set<int> seen;
    for (int sc = 0; sc < 512; ++sc) {
        // Scancodes up to 511 are squeezed into codes below 256, so the larger ones need
        // remapping. Those without a code are skipped, as they all share the same "none" value.
        int code = platform::KeyCodeFromScancode(sc);
        if (code == platform::KEY_CODE_NONE) continue;
        ASSERT_GE(code, 0);
        ASSERT_LT(code, 256);
        // 270 is left out of the set because scancode 41 has already put the same code there and
        // the insert below would report a clash.
        if (sc == 270) {  // the phone's back key is the desktop's Escape
            EXPECT_EQ(code, platform::KEY_CODE_BACK);
            continue;
        }
        EXPECT_TRUE(seen.insert(code).second) << "scancode " << sc << " shares code " << code;
    }
    EXPECT_EQ(platform::KeyCodeFromScancode(41), platform::KEY_CODE_BACK);
    EXPECT_EQ(platform::KeyCodeFromScancode(4), 4);  // A
    EXPECT_NE(platform::KeyCodeFromScancode(257), platform::KEY_CODE_NONE);
}

TEST(ViewportFit, NoBorderCoversTheWindowAndMapsTouchesBack) {
    // design 800 x 480 in a 1000 x 1000 window: scaled to cover the height, cropped left and right
    platform::ViewportFit f = platform::ViewportFit::NoBorder(800, 480, 1000, 1000);
    // The larger ratio wins: 1000 / 480 = 2.083 against 1000 / 800 = 1.25. The design is then
    // about 1667 wide, so some 333 is cut off on each side and offsetX is negative.
    EXPECT_FLOAT_EQ(f.scale, 1000.0f / 480);
    EXPECT_LT(f.offsetX, 0);
    EXPECT_NEAR(f.offsetY, 0, 1e-3);
    float x = 0, y = 0;
    f.WindowToDesign(500, 500, 1000, x, y);  // the window centre is the design centre
    EXPECT_NEAR(x, 400, 1e-3);
    EXPECT_NEAR(y, 240, 1e-3);
    // Window y grows downwards and design y upwards, so the height is needed to flip it: (1000 -
    // 500) / 2.083 = 240 at the centre and 0 at the bottom.
    f.WindowToDesign(500, 1000, 1000, x, y);  // the bottom edge is y 0
    EXPECT_NEAR(y, 0, 1e-3);
}

}  // namespace
