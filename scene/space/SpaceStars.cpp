/*
 * Keeps a moving band of twinkling stars around the camera: as t grows, new stars are added beyond
 * the newest one and the oldest are dropped behind. A star takes its place and size from one of
 * six shared pictures, then keeps its own copy, because another star may write to the same picture
 * next. Its opacity follows a size that a tween on the collection's manager changes between draws,
 * so the stars twinkle only while that manager is being advanced.
 */
#include "scene/space/SpaceStars.h"

#include <string>

#include "scene/space/SpaceCommon.h"
#include "shell/GameActionManager.h"
#include "shell/GameGraphic.h"
#include "shell/GameSprite.h"
#include "shell/GameUtility.h"

SpaceStar::SpaceStar(GameSprite* s, GameActionManager* manager)
    : sprite(s),
      actionManager(manager),
      position(s->position),
      size(s->width),
      angle(s->angle),
      currentSize(s->width),
      color(SpaceStarTint(GameUtility::RandomInt(0, 9))) {
    ActionItemDef def;
    def.type = EASE_LINEAR;
    def.from = size;
    def.to = size * 1.5f;
    def.duration = GameUtility::RandomFloat(40, 60);
    def.delay = GameUtility::RandomFloat(0, 30);
    def.repeat = 0;
    def.pingPong = true;
    // The tween writes through a reference to currentSize, so the star must stay at one address
    // until its tag is removed.
    twinkleTag = actionManager->AddAction(currentSize, def, nullptr);
}

SpaceStar::~SpaceStar() { actionManager->RemoveActionWithTag(twinkleTag); }

void SpaceStar::Draw(GameGraphic* graphic) {
    // A star of size 2 that has grown to 2.5 gives 2.5 / 2 - 1 = 0.25; the peak size of 3 gives
    // 0.5.
    const float alpha = size > 0 ? currentSize / size - 1 : 0;
    if (!(alpha > 0)) return;  // at its base size a star is fully transparent
    graphic->BackupColor();
    graphic->SetColor(color.r, color.g, color.b, alpha);
    sprite->Update(position, angle);
    ScaleSpriteToWidth(sprite, currentSize);
    sprite->Draw(graphic);
    graphic->RestoreColor();
}

SpaceStars::SpaceStars(float width, float height)
    : actionManager(new GameActionManager()), areaWidth(width), areaHeight(height) {
    for (int i = 0; i < 6; ++i) images.push_back(NewSpaceSprite("game_images/scene/star" + std::to_string(i)));
}

SpaceStars::~SpaceStars() {
    for (GameSprite* s : images) delete s;
    // The stars go before the manager, since their destructors still call it to stop their tweens.
    for (SpaceStar* s : stars) delete s;
    delete actionManager;
}

void SpaceStars::Update(float t) {
    if (stars.empty() || stars.back()->position.y < t + areaHeight) {
        GameSprite* sprite = images[static_cast<std::size_t>(GameUtility::RandomInt(0, 5))];
        const float x = SpaceCameraX() + GameUtility::RandomFloat(-areaWidth / 2, areaWidth / 2);
        const float y = stars.empty() ? -areaHeight / 2 : stars.back()->position.y + GameUtility::RandomFloat(2, 5);
        const float angle = GameUtility::RandomFloat(0, 3.1416f);
        const float size = GameUtility::RandomFloat(1.2f, 2.5f);
        sprite->Update(b2Vec2(x, y), angle);
        sprite->width = sprite->height = size;
        stars.push_back(new SpaceStar(sprite, actionManager));
    }
    // Testing the front is enough because the stars stand in rising y; at most one leaves per
    // call.
    if (!stars.empty() && stars.front()->position.y < t - areaHeight) {
        delete stars.front();
        stars.erase(stars.begin());
    }
    FlipChecking();
}

void SpaceStars::Draw(GameGraphic* graphic) {
    for (SpaceStar* s : stars) s->Draw(graphic);
}

void SpaceStars::FlipChecking() {
    const float cx = SpaceCameraX();
    for (SpaceStar* s : stars) s->position.x = WrapAroundCamera(s->position.x, s->size, cx, areaWidth);
}
