#include "shell/GameImageManager.h"

#include <memory>

#include "shell/GameImage.h"
#include "shell/GameLoader.h"

GameImageManager::~GameImageManager() {
    for (GameImage* i : images) delete i;
    for (GameImage* i : replaced_) delete i;
}

void GameImageManager::InitGameImageManager() { LoadAllImageName(); }

void GameImageManager::LoadAllImageName() {
    std::unique_ptr<char[]> raw(GameLoader::ReadFullContentOfFile(kListFile));
    if (!raw) return;
    const std::string text(raw.get());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) names.emplace_back(text, start, end - start);
        start = end + 1;
    }
}

void GameImageManager::LoadALLResource() {
    for (const std::string& n : names) {
        if (GameImage* img = LoadImage(n)) images.push_back(img);
    }
}

GameImage* GameImageManager::LoadImage(const std::string& name) {
    const std::string path = "GameData/Graphic/" + name + ".png";
    if (!GameLoader::IsFileExist(path)) return nullptr;
    auto* img = new GameImage(path, name, false);
    if (!img->IsLoaded()) {
        delete img;
        return nullptr;
    }
    return img;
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
        delete img;
        return;
    }
    for (std::size_t i = images.size(); i-- > 0;) {
        if (images[i]->name == name) {
            replaced_.push_back(images[i]);
            images[i] = img;
            return;
        }
    }
    images.push_back(img);
}
