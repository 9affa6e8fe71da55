/*
 * Looks an image up by name through the game context and wraps it in a new sprite.
 */
#include "scene/entities/SceneEntity.h"

#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

GameSprite* NewSceneSprite(const std::string& name) {
    GameImage* image =
        GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
    return new GameSprite(image);
}
