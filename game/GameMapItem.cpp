/*
 * Draws one map card and, at its upper edge, results taken from the settings' flat lists of map
 * and value pairs. Draw paints the card, then the lines whose flags are on; each line looks up its
 * value with GetModeScore, sizes itself from the card's width and turns grey when there is no
 * result.
 */
#include "game/GameMapItem.h"

#include <cstdio>

#include "shell/GameContext.h"
#include "shell/GameGraphic.h"
#include "shell/GameImageManager.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"
#include "shell/Setting.h"

namespace {

// Indexed by the map's enum value, so the order must follow that enum.
const char* const kCards[MAP_COUNT] = {
    "game_images/map/map_ship",     "game_images/map/map_ground", "game_images/map/map_room",
    "game_images/map/map_infinite", "game_images/map/map_grass",  "game_images/map/map_gate",
    "game_images/map/map_cave",     "game_images/map/map_forest", "game_images/map/map_ghost",
    "game_images/map/map_pirate",   "game_images/map/map_desert", "game_images/map/map_city",
};
const char* const BLANK_CARD = "framework_images/blank";
const char* const FONT = "Chalkduster.ttf";
constexpr int STARS = 5;

GameSprite* Sprite(const char* name) {
    // Without a context or an image manager the sprite is still built, around a null picture, so
    // the card has all three of its sprites.
    GameImage* image =
        GAME_CONTEXT && GAME_CONTEXT->imageManager ? GAME_CONTEXT->imageManager->GetImageByName(name) : nullptr;
    return new GameSprite(image);
}

// Null without a context or when its settings are of another class; the lines then show a result
// of 0.
const Setting* Settings() { return GAME_CONTEXT ? dynamic_cast<const Setting*>(GAME_CONTEXT->setting) : nullptr; }

// Scales the sprite to that width keeping its picture's aspect.
void ToWidth(GameSprite* sprite, float width) {
    // A 40 by 20 picture set to width 10 becomes 10 by 5. Without a base width the height is 0,
    // which avoids a division by zero.
    const float f = sprite->baseWidth > 0 ? width / sprite->baseWidth : 0;
    sprite->width = width;
    sprite->height = sprite->baseHeight * f;
}

void SetLit(GameGraphic* graphic, bool lit, float r, float g, float b, float a) {
    if (lit)
        graphic->SetColor(r, g, b, a);
    else
        graphic->SetColor(0.75f, 0.75f, 0.75f, a * 0.5f);
}

}  // namespace

const char* GameMapItem::CardImage(int t) { return t >= 0 && t < MAP_COUNT ? kCards[t] : BLANK_CARD; }

void GameMapItem::TimeText(int t, char* out, int size) {
    // 3725 seconds give 1, 62 % 60 = 2 and 5, so "1:2:5". Text longer than size is cut, and a size
    // of 0 or less leaves out untouched.
    if (size > 0) std::snprintf(out, static_cast<size_t>(size), "%d:%d:%d", t / 3600, (t / 60) % 60, t % 60);
}

GameMapItem::GameMapItem(SceneMapEnum t)
    : type(t),
      card(Sprite(CardImage(t))),
      star(Sprite("game_images/map/star")),
      killIcon(Sprite("game_images/info/defeat_face")) {}

GameMapItem::~GameMapItem() {
    delete card;
    delete star;
    delete killIcon;
}

bool GameMapItem::CheckPoint(const b2Vec2& point) const {
    if (GameUtility::Equal(card->alpha, 0)) return false;
    return card->CheckPoint(point);
}

int GameMapItem::GetModeScore(const std::vector<int>& list) const {
    // Testing i + 1 skips an unpaired last entry and holds for an empty list, where size() - 1
    // would wrap round. In {2, 40, 5, 7} map 5 matches at i = 2 and gives 7.
    for (size_t i = 0; i + 1 < list.size(); i += 2)
        if (list[i] == type) return list[i + 1];
    return 0;
}

float GameMapItem::Alpha(const GameGraphic* graphic) const { return card->alpha * graphic->color.a; }

void GameMapItem::Draw(GameGraphic* graphic) {
    if (!graphic) return;
    const float a = Alpha(graphic);
    graphic->BackupColor();
    graphic->SetColor(1, 1, 1, a);
    card->Draw(graphic);
    // Restored before the lines, because each multiplies the card's alpha with the drawing alpha
    // again: a card at 0.5 would otherwise get lines at 0.25.
    graphic->RestoreColor();
    if (showStars) DrawStar(graphic);
    if (showKills) DrawKillCount(graphic);
    if (showTime) DrawTime(graphic);
}

void GameMapItem::DrawStar(GameGraphic* graphic) {
    const Setting* setting = Settings();
    const int n = setting ? GetModeScore(setting->extremeStars) : 0;
    const float a = Alpha(graphic), u = card->width / 10, gap = card->width / 20;
    graphic->BackupColor();
    ToWidth(star, u);
    // Five stars of u and four gaps of u / 2 span 7u, so the first centre lies 3u left of the
    // card's centre and the last 3u right of it.
    b2Vec2 at(card->position.x - (4 * gap + STARS * u) / 2 + u / 2,
              card->position.y + card->height / 2 + star->height * 0.6f);
    for (int i = 0; i < STARS; ++i) {
        SetLit(graphic, i < n, 0.9f, 0.9f, 0.3f, a);
        star->position = at;
        star->Draw(graphic);
        at.x += u + gap;
    }
    graphic->RestoreColor();
}

void GameMapItem::DrawKillCount(GameGraphic* graphic) {
    const Setting* setting = Settings();
    const int k = setting ? GetModeScore(setting->shootingBest) : 0;
    const float a = Alpha(graphic), u = card->width / 10;
    graphic->BackupColor();
    ToWidth(killIcon, u * 0.9f);
    // The "x" is centred on p; the number ends 0.2u to its left and the icon begins 0.2u to its
    // right, so a longer number grows away from the icon.
    const b2Vec2 p(card->position.x, card->position.y + killIcon->height * 0.55f + card->height / 2);
    SetLit(graphic, k > 0, 0.3f, 0.7f, 0.3f, a);
    graphic->SetFont(FONT, u * 0.6f);
    graphic->DrawString("x", p, 0, TEXT_HALIGN_CENTER, TEXT_VALIGN_CENTER);
    char number[16];
    std::snprintf(number, sizeof(number), "%d", k);
    graphic->SetFont(FONT, u);
    graphic->DrawString(number, p + b2Vec2(-0.2f * u, 0), 0, TEXT_HALIGN_RIGHT, TEXT_VALIGN_CENTER);
    SetLit(graphic, k > 0, 1, 1, 1, a);
    killIcon->position = p + b2Vec2(0.2f * u + killIcon->width / 2, 0);
    killIcon->Draw(graphic);
    graphic->RestoreColor();
}

void GameMapItem::DrawTime(GameGraphic* graphic) {
    const Setting* setting = Settings();
    const int t = setting ? GetModeScore(setting->meteorBest) : 0;
    const float a = Alpha(graphic), u = card->width / 10;
    graphic->BackupColor();
    SetLit(graphic, t > 0, 0.3f, 0.7f, 0.3f, a);
    graphic->SetFont(FONT, u);
    char text[48];
    TimeText(t, text, sizeof(text));
    graphic->DrawString(text, b2Vec2(card->position.x, card->position.y + card->height / 2), 0, TEXT_HALIGN_CENTER,
                        TEXT_VALIGN_BOTTOM);
    graphic->RestoreColor();
}
