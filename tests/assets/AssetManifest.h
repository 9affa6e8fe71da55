#pragma once
// The two asset manifests as the asset tests read them: assets/images.txt (pictures with
// their flags) and assets/sounds.txt (effects, loops, music). Both use '#' comments.
#include <string>
#include <vector>

namespace assetmanifest {

struct Picture {
    std::string name, svg;
    int width = 0, height = 0;
    bool tile = false;   // repeated by the code: no margin, power-of-two size
    bool bleed = false;  // drawn edge to edge (backdrops, the mask): no margin
    float drawn = 0;     // width in world units as the game usually draws it; 0 when not given

    // A comic sound word: the pictures under sound_msg/ but the bubble's speech line, which
    // lives with them and is drawn tinted.
    bool IsSoundWord() const {
        return name.rfind("game_images/sound_msg/", 0) == 0 && name != "game_images/sound_msg/msg_line";
    }
    // The drawn width in world units: the given one, or the world-size rule (0.1 per pixel).
    float DrawnWorldWidth() const { return drawn > 0 ? drawn : width * 0.1f; }
    // The drawn width in pixels on a 1280 x 720 screen at zoom 1 (64 world units high).
    float GameWidthPixels() const { return DrawnWorldWidth() * 720.0f / 64.0f; }
};

struct Sound {
    std::string kind;  // "sound", "loop" or "music"
    std::string name;
    bool hit = false;  // a blow landing: checked against the swing
};

// The lines of the manifests under sourceDir/assets, in order; unreadable lines are skipped
// (the build refuses them).
std::vector<Picture> Pictures(const std::string& sourceDir);
std::vector<Sound> Sounds(const std::string& sourceDir);

}  // namespace assetmanifest
