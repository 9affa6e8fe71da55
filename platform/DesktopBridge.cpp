#include "platform/DesktopBridge.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/FileUtils.h"
#include "platform/Image.h"

extern char** environ;

namespace platform {

namespace {

// Tries the program in each PATH directory in turn: "/usr/bin:/bin" gives /usr/bin/zenity, then
// /bin/zenity. Empty entries are skipped.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs(path);
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

DesktopBridge::DesktopBridge(DesktopBridgeOptions options) : options_(std::move(options)) {}

DesktopBridge::~DesktopBridge() {
    {
        // Set under the lock, or a worker between its test of stopping_ and its wait would miss
        // the notification and sleep out its full delay.
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A dialog ended by the signal closes its end of the pipe, which ends the read in RunDialog;
    // otherwise the join would wait for the player.
    if (int pid = dialogPid_.load()) ::kill(pid, SIGTERM);
    Reap(true);
}

void DesktopBridge::Rate() {}  // no store page on the desktop

bool DesktopBridge::IsRewardedVideoAvailable() { return options_.advertStandIn; }

bool DesktopBridge::IsInterstitialAvailable() { return options_.advertStandIn; }

void DesktopBridge::ShowInterstitial() {}

void DesktopBridge::ShowRewardedVideo() {
    if (!options_.advertStandIn) return;
    int delay = options_.advertDelayMs;
    Start([this, delay] {
        if (SleepUnlessStopped(delay)) ServiceUtils::DidQELVIXReward();
    });
}

void DesktopBridge::LoadImage() {
    // The exchange sets the flag and tells its old value in one step. Pick clears it on the
    // worker, whether or not a picture was found.
    if (picking_.exchange(true)) return;
    // The writable directory is resolved here: FileUtils' state belongs to the main thread.
    std::string dest = FileUtils::WritableFile(PICKED_IMAGE);
    Start([this, dest] { Pick(dest); });
}

void DesktopBridge::Pick(const std::string& dest) {
    std::string chosen = options_.pickImagePath;
    bool ok = !chosen.empty() || RunDialog(chosen);
    if (ok) ok = CopyPicture(chosen, dest);
    bool stopped;
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopped = stopping_;
    }
    // Cleared before the answer, so whoever handles DidLoadImage already finds IsPicking false.
    picking_.store(false);
    if (ok && !stopped) ServiceUtils::DidLoadImage();
}

// Starts the dialog with its standard output on a pipe, reads until the pipe closes, then collects
// the exit status. chosen is written only on success.
bool DesktopBridge::RunDialog(std::string& chosen) {
    std::vector<std::string> args;
    if (!options_.dialogProgram.empty()) {
        args = {options_.dialogProgram};
    } else if (OnPath("zenity")) {
        args = {"zenity", "--file-selection", "--title=Choose a picture",
                "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG", "--file-filter=All files | *"};
    } else if (OnPath("kdialog")) {
        args = {"kdialog",           "--title", "Choose a picture",
                "--getopenfilename", ".",       "*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG|Pictures"};
    } else {
        std::fprintf(stderr,
                     "tamvik: no file dialog (zenity or kdialog) is installed; start the game with "
                     "--pick-image FILE to choose the picture\n");
        return false;
    }
    int out[2];
    // Both ends close on exec, so the child keeps only the copy made as its standard output.
    if (::pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // posix_spawnp returns an error number and may leave pid unspecified on failure; 0 stands
        // for no dialog.
        if (stopping_ || posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
        dialogPid_.store(pid);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (pid == 0) {
        ::close(out[0]);
        return false;
    }
    std::string text;
    char buf[4096];
    // End of file comes only once every write end is closed, which is why the parent gave up its
    // own above.
    for (;;) {
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Output past the limit is still read but dropped, so a talkative program does not block
        // on a full pipe.
        if (text.size() < 65536) text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    dialogPid_.store(0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;  // cancelled
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return false;
    chosen = text;
    return true;
}

bool DesktopBridge::CopyPicture(const std::string& from, const std::string& dest) {
    std::string data;
    if (!FileUtils::ReadFile(from, data, MAX_PICTURE_BYTES) || data.empty()) return false;
    Image picture;
    // For a PNG the decoding is only a test: the bytes are written as they were read.
    if (picture.DecodePNG(data.data(), data.size())) return FileUtils::WriteFileAtomic(dest, data);
    // A photo: the game reads PNG pictures, so it is written as one.
    return picture.DecodeJPEG(data.data(), data.size()) && picture.SavePNG(dest);
}

// Returns early with false when the bridge is being destroyed. A negative time counts as 0, and
// the predicate ignores spurious wake-ups.
bool DesktopBridge::SleepUnlessStopped(int ms) {
    std::unique_lock<std::mutex> hold(lock_);
    wake_.wait_for(hold, std::chrono::milliseconds(ms < 0 ? 0 : ms), [this] { return stopping_; });
    return !stopping_;
}

// Joins finished workers first, so the list does not grow with every request. The flag is shared
// because the Worker holding it moves when the vector grows.
void DesktopBridge::Start(std::function<void()> work) {
    Reap(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    Worker w;
    w.done = done;
    w.thread = std::thread([work = std::move(work), done] {
        work();
        done->store(true);
    });
    workers_.push_back(std::move(w));
}

// With all set, waits for every worker; otherwise joins only those whose work is done. Going
// backwards keeps the indices still to be visited valid after an erase.
void DesktopBridge::Reap(bool all) {
    for (std::size_t i = workers_.size(); i-- > 0;) {
        if (all || workers_[i].done->load()) {
            workers_[i].thread.join();
            workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace platform
