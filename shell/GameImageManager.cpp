/*
 * Loads the listed PNGs into a registry that is searched by name from the front. The name list has
 * to be read before LoadALLResource, which walks it and registers what LoadImage returns. Failed
 * packaged images go through Failed, which keeps the count, while LoadExImage swaps in a picture
 * from the writable directory without touching that count.
 */
#include "shell/GameImageManager.h"

#include <unordered_set>

#include "platform/StopSignal.h"
#include "shell/GameImage.h"
#include "shell/GameLoader.h"

GameImageManager::~GameImageManager() {
    for (GameImage* i : images) delete i;
    for (GameImage* i : replaced_) delete i;
}

void GameImageManager::InitGameImageManager() { LoadAllImageName(); }

void GameImageManager::LoadAllImageName() {
    if (!GameLoader::ReadNameList(kListFile, names)) ++failedLoads_;
}

void GameImageManager::LoadALLResource() {
    std::unordered_set<std::string> loaded;
    for (const std::string& n : names) {
        if (platform::StopSignal::Received()) return;
        // The name is marked before loading, so a repeated entry is skipped even when its first
        // load failed.
        if (!loaded.insert(n).second) continue;
        if (GameImage* img = LoadImage(n)) images.push_back(img);
    }
}

GameImage* GameImageManager::LoadImage(const std::string& name) {
    const std::string path = "GameData/Graphic/" + name + ".png";
    // Tested before any file access, so a name with a ".." part never reaches the file system.
    if (!GameLoader::IsSafeAssetName(name)) {
        Failed(name, path, "the name leaves GameData");
        return nullptr;
    }
    if (!GameLoader::IsFileExist(path)) {
        Failed(name, path, "missing");
        return nullptr;
    }
    auto* img = new GameImage(path, name, false);
    if (!img->IsLoaded()) {
        Failed(name, path, img->LoadError());
        delete img;
        return nullptr;
    }
    return img;
}

void GameImageManager::Failed(const std::string& name, const std::string& path, const std::string& reason) {
    // insert gives false for a name that failed before, so a retry is neither printed nor counted
    // again.
    if (!failed_.insert(name).second) return;
    GameLoader::ReportLoadFailure(path, reason);
    ++failedLoads_;
}

GameImage* GameImageManager::GetImageByName(const std::string& name) const {
    for (GameImage* i : images)
        if (i->name == name) return i;
    ++fallbacks_;
    return images.empty() ? nullptr : images.front();
}

void GameImageManager::LoadExImage(const std::string& name) {
    const std::string path = GameLoader::GetWritablePath() + name + ".png";
    if (!GameLoader::IsFileExist(path)) return;
    auto* img = new GameImage(path, name, false);
    if (!img->IsLoaded()) {
        GameLoader::ReportLoadFailure(path, img->LoadError());  // the player's file: GameData is whole
        delete img;
        return;
    }
    // The test comes before the decrement, so the unsigned index ends at 0 and an empty registry
    // skips the loop.
    for (std::size_t i = images.size(); i-- > 0;) {
        if (images[i]->name == name) {
            replaced_.push_back(images[i]);
            // The new image takes over the same slot, so replacing the first image also changes
            // the fallback of GetImageByName.
            images[i] = img;
            return;
        }
    }
    images.push_back(img);
}
