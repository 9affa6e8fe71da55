#pragma once

class GameInput;
class GameGraphic;
class GameCamera;
class GameSoundManager;
class GameImageManager;
class GameNotification;
class GameSetting;

// The service record of the game, reached through GAME_CONTEXT. Owns the services and the
// settings record and deletes them in its destructor.
class GameContext {
public:
    // Creates the input, graphic, camera, sound manager, image manager and notification
    // bus, in this order, and registers the bus as receiver of native callbacks.
    GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    ~GameContext();

    // Reads the asset lists and sets up the drawing layer and camera; after
    // InitEnvironmentVariable.
    void InitContext();

    // The frame factor of a context; 1 without one (a world stepped without a game).
    static float FrameFactorOf(const GameContext* context) { return context ? context->frameFactor : 1.0f; }
    // The running game's (GAME_CONTEXT's) frame factor.
    static float FrameFactor();
    // One tick of the game's clock in frames: the running game's frame factor x
    // WORLD_SPEED_RATIO (game speed and slow motion). A physics world's own speed is in
    // PhysicWorld::GetWorldTick.
    static float GameTick();

    GameInput* input = nullptr;
    GameGraphic* graphic = nullptr;
    GameCamera* camera = nullptr;
    GameSoundManager* soundManager = nullptr;
    GameImageManager* imageManager = nullptr;
    GameNotification* notification = nullptr;
    GameSetting* setting = nullptr;  // owned; created by the game controller
    float frameTime = 0;             // seconds of the last frame
    float frameFactor = 1;           // min(1, 60 / frames counted in the last second)
    bool paused = false;
};

extern GameContext* GAME_CONTEXT;

inline float GameContext::FrameFactor() { return FrameFactorOf(GAME_CONTEXT); }
