/*
 * Turns the argument list into HostOptions in one pass from left to right. Options that take a
 * value read it through two small helpers, which advance the loop's own index past it. The first
 * bad argument ends the parse with a message, leaving the fields set so far; a repeated option
 * keeps its last value. The rule that ties two options together is checked after the loop, so
 * their order does not matter.
 */
#include "app/HostOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

bool ParseLong(const std::string& text, long min, long max, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so a stale value would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "12px" stops at 'p' and fails. On failure out keeps its old
    // value.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

const char* HostUsage() {
    // The default size is written out here and must be kept in step with the initial values in
    // HostOptions.
    return "usage: tamvik [options]\n"
           "  --width W, --height H   window size in pixels (default 1280 x 720)\n"
           "  --fullscreen            start in fullscreen (F11 toggles)\n"
           "  --headless              run without a window or display\n"
           "  --frames N              stop after N frames and print a summary line\n"
           "  --data DIR              folder holding GameData/ (default: next to the program)\n"
           "  --home DIR              writable folder for the player's files\n"
           "  --seed N                reseed the random source after start-up\n"
           "  --unpaced               run frames back to back with a fixed 1/60 s step\n"
           "  --pick-image FILE       the picture the image picker takes (no file dialog)\n"
           "  --advert-stand-in       adverts are available and a rewarded video grants its\n"
           "                          reward after a moment (the desktop has no adverts)\n"
           "  --screenshot FILE       with --frames: write the last frame as a PNG\n"
           "  --help                  this text\n";
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--seed -5" works. The reference a
        // still names the option after the index moves, which the messages rely on.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        auto number = [&](long min, long max, long& n) {
            std::string v;
            if (!value(v)) return false;
            if (!ParseLong(v, min, max, n)) {
                error = a + ": '" + v + "' is not a number from " + std::to_string(min) + " to " + std::to_string(max);
                return false;
            }
            return true;
        };
        long n = 0;
        if (a == "--width") {
            if (!number(64, 16384, n)) return false;
            out.width = static_cast<int>(n);
        } else if (a == "--height") {
            if (!number(64, 16384, n)) return false;
            out.height = static_cast<int>(n);
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames") {
            // Starts at 1 because 0 means no limit, which also lets the check after the loop read
            // 0 as not given.
            if (!number(1, INT_MAX, n)) return false;
            out.frames = static_cast<int>(n);
        } else if (a == "--data") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--home") {
            if (!value(out.homeDir)) return false;
        } else if (a == "--seed") {
            // Every long is a valid seed, so a separate flag records that one was given.
            if (!number(LONG_MIN, LONG_MAX, n)) return false;
            out.hasSeed = true;
            out.seed = n;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
            // An empty name elsewhere means no screenshot was asked for, so accepting it would
            // silently drop the request.
            if (out.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else if (a == "--unpaced") {
            out.paced = false;
        } else if (a == "--pick-image") {
            if (!value(out.pickImage)) return false;
        } else if (a == "--advert-stand-in") {
            out.advertStandIn = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad option after this one still fails.
            out.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames N";
        return false;
    }
    return true;
}
