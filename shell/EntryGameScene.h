#pragma once
#include "platform/Layer.h"
#include "platform/Touch.h"

class GameController;

// The root layer of the one running scene. Its update callback measures the frame-rate
// factor; its draw callback runs the whole game frame. Owns the game controller; its
// destructor tears the game down (controller, GAME_SERVICE, GAME_CONTEXT).
class EntryGameScene : public platform::Layer {
public:
    // A new scene holding a new root layer (none when the layer's set-up fails).
    static platform::Scene* CreateScene();
    // Allocates and sets up a root layer; null (and nothing left behind) on failure.
    static EntryGameScene* Create();

    EntryGameScene() = default;
    ~EntryGameScene() override;

    bool InitLayer() override;
    void Update(float dt) override;
    void Draw() override;

    void TouchesBegan(const platform::TouchList& touches);
    void TouchesMoved(const platform::TouchList& touches);
    void TouchesEnded(const platform::TouchList& touches);
    void TouchesCancelled(const platform::TouchList& touches);
    void KeyPressed(int keyCode);
    void KeyReleased(int keyCode);

    float secondTimer = 0;
    int frameCount = 0;
    GameController* controller = nullptr;
};
