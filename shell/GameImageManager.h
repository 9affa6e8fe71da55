#pragma once

// The packaged images, found by asset name.
class GameImageManager {
public:
    // Reads the image name list.
    void InitGameImageManager();
    // Loads every listed image.
    void LoadALLResource();
};
