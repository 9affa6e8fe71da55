#include "shell/GameSoundManager.h"

void GameSoundManager::InitGameSoundManager() {}

void GameSoundManager::LoadALLResource() {}

void GameSoundManager::PauseAll() {}

void GameSoundManager::ResumeAll() {}
