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
