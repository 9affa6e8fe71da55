#pragma once
// Files for tests: fresh folders under the build tree, small pictures, sounds and fonts made
// on the spot, and where the build put the game's data. Any thread.
#include <cstdint>
#include <functional>
#include <string>

// A fresh, empty directory under the build tree for one test (its name and the process id).
std::string FreshTestDir(const std::string& name);

// A fresh asset root holding only "GameData/Font/Chalkduster.ttf" (a copy of Cabin Sketch Bold).
std::string FontAssetRoot(const std::string& name);

// The asset root of the built GameData tree (build/.../app), as the executable finds it.
std::string BuiltAssetRoot();

// Writes a 16-bit mono 22050 Hz WAV of the given length (a quiet tone); creates the folders.
bool WriteTestWav(const std::string& path, int milliseconds);

struct Px {
    std::uint8_t r, g, b, a;
};

// Writes a w x h RGBA PNG whose pixel (x, y from the top) is fill(x, y); returns its path.
std::string WriteTestPng(const std::string& path, int w, int h, const std::function<Px(int, int)>& fill);
