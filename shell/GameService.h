#pragma once

// Per-frame hooks for platform services; both do nothing on the desktop.
class AdsService {
public:
    void Update() {}
};

class PlayService {
public:
    void Update() {}
};

// Holds the platform services; updated once per frame by the root layer.
class GameService {
public:
    GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;
    ~GameService();  // the ads service first, then the play service
    void Update();   // the play service, then the ads service

    AdsService* adsService = nullptr;
    PlayService* playService = nullptr;
};

extern GameService* GAME_SERVICE;
