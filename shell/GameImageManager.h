#pragma once
#include <string>
#include <unordered_set>
#include <vector>

class GameImage;

// The packaged images, found by asset name. The list "GameData/Graphic/image_data.dat"
// names them, one per line (Unix line ends: a carriage return stays part of the name);
// a name stands for "GameData/Graphic/" + name + ".png". Owns the registered images and
// deletes them with itself. Main thread only.
class GameImageManager {
public:
    GameImageManager() = default;
    GameImageManager(const GameImageManager&) = delete;
    GameImageManager& operator=(const GameImageManager&) = delete;
    ~GameImageManager();

    static constexpr const char* kListFile = "GameData/Graphic/image_data.dat";

    // Reads the image name list (LoadAllImageName): at most GameLoader::kMaxListBytes and
    // kMaxListNames, names that would leave GameData left out (reported, a failed load).
    void InitGameImageManager();
    void LoadAllImageName();
    // Loads and registers every listed image that exists, in list order; a name listed
    // again is loaded once (its first entry answers lookups anyway). Stops early when a
    // stop signal came (platform::StopSignal).
    void LoadALLResource();
    // A new, unregistered image of a packaged name (the caller owns it), or null when its
    // file is missing or is not a readable PNG, or the name would leave GameData. Each
    // such failure is reported once per name (GameLoader::ReportLoadFailure) and counted.
    GameImage* LoadImage(const std::string& name);
    // Listed pictures, and the list itself, that did not load: GameData is not whole.
    int FailedLoadCount() const { return failedLoads_; }
    // The first registered image of that name; else the first registered image; null only
    // when none is registered. A lookup that finds no image of its name is counted.
    GameImage* GetImageByName(const std::string& name) const;
    // Lookups so far that found no image of their name (and fell back to the first image,
    // or to null): every one is a picture the game meant to draw and could not.
    int FallbackCount() const { return fallbacks_; }
    // Registers name + ".png" from the writable directory (a custom face), replacing a
    // registration of the same name (the old image stays alive for the sprites holding it,
    // and is kept until the manager is deleted). Nothing happens when the file is missing.
    void LoadExImage(const std::string& name);

    std::vector<std::string> names;
    std::vector<GameImage*> images;

private:
    void Failed(const std::string& name, const std::string& path, const std::string& reason);

    std::vector<GameImage*> replaced_;  // replaced by LoadExImage, still owned
    std::unordered_set<std::string> failed_;
    mutable int fallbacks_ = 0;
    int failedLoads_ = 0;
};
