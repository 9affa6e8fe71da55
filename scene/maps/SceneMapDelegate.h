#pragma once

class GameSprite;

// What a map asks of the scene that shows it: the backdrop sprite, which every map draws
// faded over its scenery so that the map sits in the same sky. The scene keeps the
// sprite; null by default.
class SceneMapDelegate {
public:
    virtual ~SceneMapDelegate() = default;
    virtual GameSprite* GetSceneBackground() { return nullptr; }
};
