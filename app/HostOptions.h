#pragma once
#include <string>
#include <vector>

// Command-line options of the desktop executable.
struct HostOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    int frames = 0;       // 0: run until the window closes
    std::string dataDir;  // holds GameData/; empty: found next to the executable
    std::string homeDir;  // the writable directory; empty: the default
    bool hasSeed = false;
    long seed = 0;
    bool paced = true;
    std::string pickImage;       // the picture the image picker takes without a dialog
    bool advertStandIn = false;  // adverts answer available and grant their reward
    std::string screenshot;      // with frames: the last frame is written here as a PNG
    bool help = false;
};

// Parses argv[1..]; false with a message in error on a bad or unknown option.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

const char* HostUsage();
