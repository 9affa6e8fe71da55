/*
 * Creates the platform services, updates them in a fixed order and deletes them in reverse order
 * of creation.
 */
#include "shell/GameService.h"

GameService* GAME_SERVICE = nullptr;

GameService::GameService() {
    playService = new PlayService();
    adsService = new AdsService();
}

GameService::~GameService() {
    delete adsService;
    delete playService;
}

void GameService::Update() {
    playService->Update();
    adsService->Update();
}
