/*
 * Pairs a mode with a sprite of its picture, looked up once when the card is built. The carousel
 * changes the sprite from outside, and Draw combines the sprite's alpha with the colour it finds
 * set, so a card fades with the whole menu.
 */
#include "game/menus/GameModeItem.h"

#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"

const char* GameModeItem::CardImage(int type) {
    switch (type) {
        case PLAY_TRAIN:
            return "game_images/map/mode_train";
        case PLAY_VS99:
            return "game_images/map/mode_vs99";
        case PLAY_VS_INFINITE:
            return "game_images/map/mode_vsInfinite";
        case PLAY_GUNFIRE:
            return "game_images/map/mode_gunfire";
        case PLAY_PROTECTOR:
            return "game_images/map/mode_protector";
        case PLAY_COOP:
            return "game_images/map/mode_coop";
        case PLAY_DEMO:
            return "game_images/map/mode_demo";
        default:
            return "framework_images/blank";
    }
}

GameModeItem::GameModeItem(GamePlayMode t) : type(t) {
    sprite = new GameSprite(GAME_CONTEXT->imageManager->GetImageByName(CardImage(type)));
}

GameModeItem::~GameModeItem() { delete sprite; }

void GameModeItem::Draw(GameGraphic* graphic) {
    // Written as a negated test so that a NaN alpha is skipped along with zero and negative ones.
    if (!(sprite->alpha > 0)) return;
    // Copied before SetColor replaces it. With a menu alpha of 0.5 and a card alpha of 0.5 the
    // card is drawn at 0.25.
    const GameColor c = graphic->color;
    graphic->BackupColor();
    graphic->SetColor(c.r, c.g, c.b, c.a * sprite->alpha);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}
