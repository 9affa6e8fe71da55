/*
 * Turns a custom bot's type and code into a new sprite by looking up an image name in the global
 * image manager.
 */
#include "game/BotPicker.h"

#include <string>

#include "shell/GameContext.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

GameSprite* BotPicker::GetSkin(int skinType, int code) {
    if (!GAME_CONTEXT || !GAME_CONTEXT->imageManager) return nullptr;
    switch (skinType) {
        case SKIN_CAT:
            return new GameSprite(GAME_CONTEXT->imageManager->GetImageByName("game_images/skin/stick/meme/mycat"));
        case SKIN_PHOTO:
            // Code 3, for example, looks up "CustomSkin3".
            return new GameSprite(GAME_CONTEXT->imageManager->GetImageByName("CustomSkin" + std::to_string(code)));
        default:
            return nullptr;
    }
}
