/*
 * Parses the command line, runs the game once and passes its status on. Bad options end with 2 and
 * help with 0, both before any game set-up.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/HostOptions.h"
#include "platform/StopSignal.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(args, options, error)) {
        std::fprintf(stderr, "tamvik: %s\n%s", error.c_str(), HostUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(HostUsage(), stdout);
        return 0;
    }
    platform::StopSignal::Install();  // SIGINT and SIGTERM end the game even while it loads
    std::string summary;
    int status = RunGame(options, summary, error);
    // Errors go to stderr and the summary to stdout; one run can print both.
    if (!error.empty()) std::fprintf(stderr, "tamvik: %s\n", error.c_str());
    if (!summary.empty()) std::printf("%s\n", summary.c_str());
    return status;
}
