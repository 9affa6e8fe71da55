/*
 * Resolves asset and writable paths and reads, writes and removes files through POSIX calls,
 * reporting failure by return value. The path functions share globals without a lock, so they
 * belong to one thread; the file functions work only on the paths they are given. WriteFileAtomic
 * fills a temporary beside the target and renames it over, so a reader opening the path finds the
 * old content or the new, not a part. It then clears leftovers of dead processes.
 */
#include "platform/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

std::string g_assetRoot = ".";
std::string g_writableDir;  // empty until set or first used
// Stays false after a failed creation, so the next WritablePath tries again.
bool g_writableMade = false;

bool IsAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// Takes XDG_DATA_HOME, then HOME, then the user database, and last a folder in /tmp named by user
// id; relative values are ignored. HOME=/home/player gives /home/player/.local/share/tamvik/.
// Every result ends in a slash because WritableFile appends names directly.
std::string DefaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && IsAbsolute(xdg)) return std::string(xdg) + "/tamvik/";
    const char* home = std::getenv("HOME");
    std::string h = (home && IsAbsolute(home)) ? std::string(home) : std::string();
    if (h.empty()) {
        if (passwd* pw = getpwuid(getuid())) {
            if (pw->pw_dir && IsAbsolute(pw->pw_dir)) h = pw->pw_dir;
        }
    }
    if (h.empty()) return "/tmp/tamvik-" + std::to_string(getuid()) + "/";
    return h + "/.local/share/tamvik/";
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Temporaries "<name>.tmp<pid>" left by a saver that was killed mid-write. Only those of
// processes that no longer run are removed: a live saver's rename must still find its file.
void RemoveStaleTemporaries(const std::string& dir, const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* entry = ::readdir(d)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        const char* digits = name + prefix.size();
        if (!std::isdigit(static_cast<unsigned char>(*digits))) continue;
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(digits, &end, 10);
        // The whole rest of the name must be a number, so "save.tmp12x" stays. Zero and negative
        // values are refused because kill would take them as process groups.
        if (*end != '\0' || errno != 0 || pid <= 0 || pid > 0x3fffffff) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH,
        // such as EPERM for another user's process, leaves the file alone.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(d), name, 0);
    }
    ::closedir(d);
}

// write may take fewer bytes than asked, so the loop moves on by what was accepted; an interrupted
// call is repeated.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void FileUtils::SetAssetRoot(const std::string& dir) { g_assetRoot = dir.empty() ? "." : dir; }

const std::string& FileUtils::AssetRoot() { return g_assetRoot; }

// The roots "data" and "data/" both turn "a.png" into "data/a.png".
std::string FileUtils::AssetPath(const std::string& relative) {
    if (IsAbsolute(relative)) return relative;
    if (!g_assetRoot.empty() && g_assetRoot.back() == '/') return g_assetRoot + relative;
    return g_assetRoot + "/" + relative;
}

// An empty dir brings the default back at the next WritablePath, which also creates the newly set
// folder.
void FileUtils::SetWritableDir(const std::string& dir) {
    g_writableDir = dir;
    if (!g_writableDir.empty() && g_writableDir.back() != '/') g_writableDir += '/';
    g_writableMade = false;
}

std::string FileUtils::WritablePath() {
    if (g_writableDir.empty()) g_writableDir = DefaultWritableDir();
    if (!g_writableMade) g_writableMade = MakeDirectories(g_writableDir);
    return g_writableDir;
}

std::string FileUtils::WritableFile(const std::string& relative) {
    if (IsAbsolute(relative)) return relative;
    return WritablePath() + relative;
}

// On failure out is empty, but an empty file also gives an empty out, with true. A file of exactly
// maxBytes is accepted.
bool FileUtils::ReadFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    // Non-blocking open: a FIFO or device given as a path must not hang the reader.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {  // grew while reading
            ::close(fd);
            out.clear();
            return false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool FileUtils::FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// Creates each level in turn: "/a/b/" makes "/a/", then "/a/b/". The test i > 0 skips the root,
// and levels that exist are passed over.
bool FileUtils::MakeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    partial.reserve(dir.size());
    for (std::size_t i = 0; i < dir.size(); ++i) {
        partial += dir[i];
        if ((dir[i] == '/' && i > 0) || i + 1 == dir.size()) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    // EEXIST is also reported when a plain file has the name, so the final path is checked to be a
    // directory.
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::WriteFileAtomic(const std::string& path, const std::string& data) {
    std::string dir = DirectoryOf(path);
    // The temporary lies in the target's folder because rename cannot cross file systems; the pid
    // keeps processes from sharing one.
    std::string tmp = path + ".tmp" + std::to_string(getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Synced before the rename, or a crash could leave the final name on content that never
    // reached the disk.
    bool ok = WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The new file is already in place, so failing to open or sync the directory does not change
    // the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // the rename itself is durable once the directory is
        ::close(dfd);
    }
    RemoveStaleTemporaries(dir, path);
    return true;
}

}  // namespace platform
