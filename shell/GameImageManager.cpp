#include "shell/GameImageManager.h"

void GameImageManager::InitGameImageManager() {}

void GameImageManager::LoadALLResource() {}
